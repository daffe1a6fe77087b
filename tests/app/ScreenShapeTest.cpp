#include "app/SandboxScene.h"
#include "engine/app/Application.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISelectable.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMain.h"
#include "game/hud/GameForm.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Engine::Vec2;

struct Shape
{
    const char* Name;
    Vec2 Screen;
    float Dpi; // of a typical device of that shape
};

// 16:9, a 19.5:9 phone and a 4:3 tablet. The phone's camera cutout is outside the window already
// (Android keeps a landscape window out of it unless asked); what is left to keep clear are the
// rounded corners and the thumb's grip on the bezel, the layouts' margin of 48 reference pixels.
const Shape Shapes[] = {
    {"16:9", Vec2(1920, 1080), 400.0f},   // a 5.5 inch phone
    {"19.5:9", Vec2(2340, 1080), 400.0f}, // a 6.4 inch phone
    {"4:3", Vec2(2048, 1536), 264.0f},    // a 9.7 inch tablet
};
constexpr float SafeMargin = 48.0f;
// The smallest side a control may have for a thumb to hit it without looking.
constexpr float ThumbMillimetres = 7.0f;

// Every control a finger can reach on the live canvases (buttons, toggles, sliders, the touch
// buttons and the joystick), active, with its screen rect.
struct Control
{
    std::string Path;
    Engine::UIRect Rect;
    Engine::GameObject* Object = nullptr;
};

void CollectControls(Engine::GameObject& go, const Vec2& screen, std::vector<Control>& out,
                     const std::string& path)
{
    if (!go.ActiveInHierarchy())
    {
        return;
    }
    const std::string here = path.empty() ? go.Name() : path + "/" + go.Name();
    const bool control = go.GetComponent<Engine::UISelectable>() || go.GetComponent<Engine::TouchButton>() ||
                         go.GetComponent<Engine::TouchJoystick>();
    if (control)
    {
        if (const auto* rect = go.GetComponent<Engine::RectTransform>())
        {
            out.push_back(Control{here, rect->ScreenRect(screen), &go});
        }
    }
    for (Engine::Transform* child : go.GetTransform().Children())
    {
        CollectControls(child->GetGameObject(), screen, out, here);
    }
}

// The real game from its launch scene; StartMode set goes straight into a run.
struct ScreenShapeTest : ::testing::Test
{
    std::unique_ptr<Engine::Application> app;

    void Start(bool run)
    {
        const fs::path folder =
            fs::temp_directory_path() / ("quorvane-app-tests-" + std::to_string(::getpid())) / "shapes";
        fs::remove_all(folder);
        fs::create_directories(folder);
        app = std::make_unique<Engine::Application>(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR});
        Framework::FrameworkRootDesc rootDesc;
        rootDesc.UseAssetStore = true;
        rootDesc.SettingsFolder = folder;
        auto& root = app->AddSubsystem<Framework::FrameworkRoot>(*app, rootDesc);
        Quorvane::GameLaunchDesc launch;
        if (run)
        {
            launch.StartMode = Quorvane::GameMode::Simple;
        }
        ASSERT_TRUE(Quorvane::GameSetup::CreateGame(*app, root, launch));
        App::SandboxScene::InstallSpriteResolver(*app);
    }

    void TearDown() override { app.reset(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            app->Tick(1.0f / 60.0f);
        }
    }

    Engine::UIEventSystem& Ui() { return *app->GetSubsystem<Engine::UIEventSystem>(); }

    Engine::GameObject* FindControl(const std::string& suffix)
    {
        for (Engine::Canvas* canvas : Ui().SortedCanvases())
        {
            std::vector<Control> found;
            CollectControls(canvas->GetGameObject(), Vec2(1920, 1080), found, "");
            for (const Control& c : found)
            {
                if (c.Path.size() >= suffix.size() &&
                    c.Path.compare(c.Path.size() - suffix.size(), suffix.size(), suffix) == 0)
                {
                    return c.Object;
                }
            }
        }
        return nullptr;
    }

    // Every control outside the shape's safe area or too small for a thumb, one line each.
    std::string Misplaced(const char* screenName)
    {
        std::string report;
        int controls = 0;
        for (const Shape& shape : Shapes)
        {
            Ui().SetScreenSize(shape.Screen);
            const float thumb = ThumbMillimetres / 25.4f * shape.Dpi - 0.5f;
            std::vector<const Engine::GameObject*> seen;
            for (Engine::Canvas* canvas : Ui().SortedCanvases())
            {
                const float margin = SafeMargin * canvas->ScaleFor(shape.Screen) - 0.5f;
                const Engine::UIRect safe{Vec2(margin), shape.Screen - Vec2(margin)};
                std::vector<Control> found;
                CollectControls(canvas->GetGameObject(), shape.Screen, found, "");
                for (const Control& c : found)
                {
                    if (std::find(seen.begin(), seen.end(), c.Object) != seen.end())
                    {
                        continue; // under a nested canvas, visited from the outer one already
                    }
                    seen.push_back(c.Object);
                    const Engine::UIRect& r = c.Rect;
                    const std::string& path = c.Path;
                    ++controls;
                    if (r.Min.x < safe.Min.x || r.Min.y < safe.Min.y || r.Max.x > safe.Max.x ||
                        r.Max.y > safe.Max.y)
                    {
                        report += fmt::format(
                            "{0} {1}: {2} at ({3:.0f}, {4:.0f})-({5:.0f}, {6:.0f}) leaves the safe area\n",
                            screenName, shape.Name, path, r.Min.x, r.Min.y, r.Max.x, r.Max.y);
                    }
                    else if (std::min(r.Width(), r.Height()) < thumb)
                    {
                        report += fmt::format("{0} {1}: {2} is {3:.0f} x {4:.0f}, under a thumb's {5:.0f}\n",
                                              screenName, shape.Name, path, r.Width(), r.Height(), thumb);
                    }
                }
            }
        }
        Ui().SetScreenSize(Vec2(1920, 1080));
        EXPECT_GT(controls, 0) << screenName << " has no controls";
        return report;
    }
};
} // namespace

TEST_F(ScreenShapeTest, TheMenuAndTheLevelSelectKeepEveryControlInsideTheSafeArea)
{
    Start(false);
    for (int i = 0; i < 600 && !FindControl("StartBtn"); ++i)
    {
        Frames(1);
    }
    Frames(30);
    ASSERT_NE(FindControl("StartBtn"), nullptr) << "no menu";
    EXPECT_EQ(Misplaced("menu"), "");
    ASSERT_EQ(Ui().Click(*FindControl("StartBtn")), Engine::UIClickResult::Delivered);
    Frames(60);
    ASSERT_NE(FindControl("EnterBtn"), nullptr) << "no level select";
    EXPECT_EQ(Misplaced("level select"), "");
}

TEST_F(ScreenShapeTest, TheHudAndThePausePromptKeepEveryControlInsideTheSafeArea)
{
    Start(true);
    auto procedure = []
    {
        return Quorvane::GameEntry::IsReady() ? dynamic_cast<Quorvane::ProcedureMain*>(
                                                    Quorvane::GameEntry::Procedure().CurrentProcedure())
                                              : nullptr;
    };
    for (int i = 0; i < 600 && !(procedure() && procedure()->GameFormLogic()); ++i)
    {
        Frames(1);
    }
    ASSERT_TRUE(procedure() && procedure()->GameFormLogic()) << "no run";
    Frames(30);
    EXPECT_EQ(Misplaced("HUD"), "");
    dynamic_cast<GameForm*>(procedure()->GameFormLogic())->OnPauseBgnClick();
    Frames(90);
    ASSERT_NE(procedure()->ResultFormLogic(), nullptr);
    EXPECT_EQ(Misplaced("pause prompt"), "");
}
