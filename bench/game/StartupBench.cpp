#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMenu.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>

namespace
{
using namespace Quorvane;

// From nothing to the open menu, headless, as a player starts the game: a fresh application on the
// content folder, the framework root on the asset store, the launch scene's entry object, then
// frames of 1/60 s through launch, splash, resource check, the preload of the config and the
// fourteen tables, and the change to the menu scene with its music, until the menu procedure is
// current. Nothing is cached between iterations except what the operating system keeps of the files.
void BM_StartToMenu(benchmark::State& state)
{
    const std::filesystem::path settings = std::filesystem::temp_directory_path() / "quorvane-bench-startup";
    Engine::Log::SetConsoleEnabled(false);
    int frames = 0;
    double slowest = 0.0;
    for (auto _ : state)
    {
        std::filesystem::remove_all(settings);
        auto owned =
            std::make_unique<Engine::Application>(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR, 1, 8});
        Engine::Application& app = *owned;
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = settings;
        desc.Environment = [](const char* name) -> const char*
        { return std::string_view(name) == "LANG" ? "en_US.UTF-8" : nullptr; };
        auto& root = app.AddSubsystem<Framework::FrameworkRoot>(app, desc);
        if (!GameSetup::CreateGame(app, root))
        {
            state.SkipWithError("the game did not start");
            break;
        }
        Framework::ProcedureManager& procedures = root.Procedure();
        const Framework::ProcedureBase* menu = procedures.GetProcedure<ProcedureMenu>();
        frames = 0;
        while (procedures.CurrentProcedure() != menu && frames < 600)
        {
            const auto start = std::chrono::steady_clock::now();
            app.Tick(1.0f / 60.0f);
            slowest = std::max(
                slowest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        }
        if (procedures.CurrentProcedure() != menu)
        {
            state.SkipWithError("the menu was not reached in 600 frames");
            break;
        }
        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
    Engine::Log::SetConsoleEnabled(true);
    state.counters["frames"] = frames;
    state.counters["slowestFrameMs"] = slowest;
}
// Wall time: the worker thread's reads and decodes (the menu music's mp3 among them) are waited for
// by the frame after each request. Process CPU counts both threads.
BENCHMARK(BM_StartToMenu)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
} // namespace
