#include "app/ImGuiHost.h"
#include "render/GLContext.h"
#include "render/OffscreenTarget.h"

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <memory>
#include <string>

namespace
{
// The ImGui host as a windowed start makes it (on a hidden context): what start-up pays for the
// help and debug overlay, which loads no CJK font.
void BM_ImGuiHostStart(benchmark::State& state)
{
    std::string error;
    auto context = Render::GLContext::CreateHidden(64, 64, error);
    if (!context)
    {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    for (auto _ : state)
    {
        auto host = App::ImGuiHost::Create(context->Window(), context->NativeContext(), error);
        if (!host)
        {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_ImGuiHostStart)->Unit(benchmark::kMillisecond);

// The first frame of the rewarded video's overlay in Korean: the overlay font made with the texts'
// glyphs from the font file, uploaded, and the frame drawn. Paid once, when the first video shows.
void BM_VideoOverlayFirstFrame(benchmark::State& state)
{
    std::string error;
    auto context = Render::GLContext::CreateHidden(64, 64, error);
    auto target = context ? Render::OffscreenTarget::Create(1280, 720, error) : nullptr;
    if (!target)
    {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    const std::string texts[] = {"보상형 동영상", "잠금 해제: 천둥 베기", "5초 후 보상 지급",
                                 "Esc: 보상 없이 동영상 닫기", "닫고 보상 받기"};
    for (auto _ : state)
    {
        state.PauseTiming();
        auto host = App::ImGuiHost::Create(context->Window(), context->NativeContext(), error);
        host->SetOverlay(
            [&texts]
            {
                ImGui::Begin("video");
                for (const std::string& text : texts)
                    ImGui::TextUnformatted(text.c_str());
                ImGui::End();
            },
            [] { return true; });
        target->Bind();
        state.ResumeTiming();
        for (const std::string& text : texts)
        {
            host->UseOverlayGlyphs(text);
        }
        host->Frame();
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VideoOverlayFirstFrame)->Unit(benchmark::kMillisecond);
} // namespace
