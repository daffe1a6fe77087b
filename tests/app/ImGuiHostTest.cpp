#include "app/ImGuiHost.h"

#include "framework/debugger/DebuggerManager.h"
#include "render/GLContext.h"
#include "render/OffscreenTarget.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace
{
int LitPixels(const Engine::Texture& image)
{
    int lit = 0;
    for (std::size_t i = 0; i + 3 < image.Pixels.size(); i += 4)
    {
        lit += (image.Pixels[i] + image.Pixels[i + 1] + image.Pixels[i + 2]) > 60 ? 1 : 0;
    }
    return lit;
}

TEST(ImGuiHost, DrawsTheHelpAndTheRegisteredDebugWindows)
{
    std::string error;
    auto context = Render::GLContext::CreateHidden(640, 360, error);
    if (!context)
    {
        GTEST_SKIP() << "no OpenGL here: " << error;
    }
    auto host = App::ImGuiHost::Create(context->Window(), context->NativeContext(), error);
    ASSERT_TRUE(host) << error;
    auto target = Render::OffscreenTarget::Create(640, 360, error);
    ASSERT_TRUE(target) << error;
    int drawn = 0;
    host->AddWindow("Procedures", [&drawn] { ++drawn; });
    host->AddWindow("Procedures", [&drawn] { drawn += 10; }); // the same name replaces
    EXPECT_EQ(host->WindowCount(), 1u);
    host->SetHelp({{"Space / A", "Jump"}});

    auto frame = [&]()
    {
        target->Clear(Engine::Color(0, 0, 0, 1));
        host->Frame();
        Engine::Texture image;
        EXPECT_TRUE(target->Read(image));
        return LitPixels(image);
    };
    EXPECT_EQ(frame(), 0); // nothing shown, nothing drawn
    EXPECT_EQ(drawn, 0);

    host->ToggleHelp();
    EXPECT_GT(frame(), 500); // in the frame it was asked for, though ImGui sizes a new window first
    host->ToggleHelp();
    host->ToggleDebug();
    frame();
    EXPECT_EQ(drawn, 10);
    host->RemoveWindow("Procedures");
    frame();
    EXPECT_EQ(drawn, 10);

    // The framework's debugger service: F2 follows its flag and its selected window is drawn.
    Framework::DebuggerManager debugger;
    int profiler = 0;
    ASSERT_TRUE(debugger.RegisterDebuggerWindow("Profiler/Memory", [&profiler] { ++profiler; }));
    ASSERT_TRUE(debugger.SelectDebuggerWindow("Profiler/Memory"));
    host->AttachDebugger(&debugger);
    EXPECT_TRUE(host->DebugShown()); // still shown from before
    host->ToggleDebug();
    EXPECT_FALSE(debugger.ActiveWindow());
    debugger.SetActiveWindow(true); // the game may open it itself
    EXPECT_TRUE(host->DebugShown());
    frame();
    EXPECT_EQ(profiler, 1);
    host->ToggleDebug();
    EXPECT_FALSE(debugger.ActiveWindow());
    frame();
    EXPECT_EQ(profiler, 1);
    host->AttachDebugger(nullptr);
    target.reset();
    host.reset();
}

TEST(ImGuiHost, TheOverlaysFontGetsTheGlyphsOfItsTextsBeforeTheyAreDrawn)
{
    std::string error;
    auto context = Render::GLContext::CreateHidden(640, 360, error);
    if (!context)
    {
        GTEST_SKIP() << "no OpenGL here: " << error;
    }
    auto host = App::ImGuiHost::Create(context->Window(), context->NativeContext(), error);
    ASSERT_TRUE(host) << error;
    auto target = Render::OffscreenTarget::Create(640, 360, error);
    ASSERT_TRUE(target) << error;
    std::string shown = "보상형 동영상";
    host->SetOverlay([&shown] { ImGui::TextUnformatted(shown.c_str()); }, [] { return true; });
    host->UseOverlayGlyphs(shown);
    EXPECT_FALSE(host->OverlayFontHas(U'보')); // nothing is made before a frame needs it
    host->Frame();
    EXPECT_TRUE(host->OverlayFontHas(U'보'));
    EXPECT_TRUE(host->OverlayFontHas(U'A'));
    EXPECT_FALSE(host->OverlayFontHas(U'激'));      // only what was asked for
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 2); // ImGui's own for the debug windows, and this

    // A new language's text: made again with its glyphs, the earlier ones kept.
    shown = "激勵影片";
    host->UseOverlayGlyphs(shown);
    target->Clear(Engine::Color(0, 0, 0, 1));
    host->Frame();
    EXPECT_TRUE(host->OverlayFontHas(U'激'));
    EXPECT_TRUE(host->OverlayFontHas(U'보'));
    Engine::Texture image;
    ASSERT_TRUE(target->Read(image));
    EXPECT_GT(LitPixels(image), 100);
    target.reset();
    host.reset();
}
} // namespace
