#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
using namespace Quorvane;

constexpr float Frame = 1.0f / 60.0f;

// The real game from its launch procedure on the content, straight into a level run as the app's
// "--mode level" starts it, with the autopilot at the controls.
struct LevelRun
{
    explicit LevelRun(int level, std::uint64_t seed)
        : App(std::make_unique<Engine::Application>(
              Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), seed}))
    {
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = Folder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Root = &App->AddSubsystem<Framework::FrameworkRoot>(*App, desc);
        GameLaunchDesc launch;
        launch.StartMode = GameMode::Simple;
        launch.StartLevel = level;
        Started = GameSetup::CreateGame(*App, *Root, launch);
    }
    ~LevelRun()
    {
        App.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    static std::filesystem::path MakeFolder()
    {
        static int s_Next = 0;
        return std::filesystem::path(::testing::TempDir()) /
               ("quorvane-autopilot-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Next));
    }

    std::filesystem::path Folder = MakeFolder();
    std::unique_ptr<Engine::Application> App;
    Framework::FrameworkRoot* Root = nullptr;
    bool Started = false;
};

TEST(AutopilotLevelRun, WinsTheFirstLevelWithinItsTimeLimit)
{
    const char* seedText = std::getenv("QUORVANE_AUTOPILOT_SEED");
    LevelRun run(9001, seedText ? std::strtoull(seedText, nullptr, 10) : 1);
    ASSERT_TRUE(run.Started);
    AutopilotOptions options;
    options.OnWin = ResultChoice::Wait; // stay on the result form to read it
    Autopilot& pilot = Autopilot::Attach(*run.App, options);

    const bool trace = std::getenv("QUORVANE_AUTOPILOT_TRACE") != nullptr;
    const int frames = static_cast<int>(200.0f / Frame);
    int frame = 0;
    for (; frame < frames && pilot.Stats().Wins + pilot.Stats().Losses == 0; ++frame)
    {
        run.App->Tick(Frame);
        if (trace && frame % (std::getenv("QUORVANE_AUTOPILOT_TRACE")[0] == 'f' ? 15 : 120) == 0)
        {
            std::printf("t=%.0f mode=%d timeLeft=%.0f markers=%zu seen=%zu stucks=%d presses=%d\n",
                        static_cast<double>(frame) * Frame, static_cast<int>(pilot.CurrentMode()),
                        static_cast<double>(pilot.Stats().TimeLeft), pilot.Sight().Markers().size(),
                        pilot.Sight().Monsters().size(), pilot.Stats().Stucks, pilot.Hud().TotalPresses());
            if (Engine::GameObject* f = run.App->FindWithTag("Player"))
            {
                auto p = f->GetTransform().Position();
                auto fw = f->GetTransform().Forward();
                int hp = 0, mx = 0;
                pilot.Hud().ReadHealth(hp, mx);
                std::printf(
                    "   fighter (%.1f %.1f %.1f) fwd (%.2f %.2f) hp %d stick (%.2f %.2f) ground=%d fast=%d\n",
                    p.x, p.y, p.z, fw.x, fw.z, hp, pilot.Hud().Stick().x, pilot.Hud().Stick().y,
                    pilot.Hud().ShowsGroundSet(), pilot.Hud().ShowsFastFormSet());
                auto& in = pilot.LastIntent();
                std::printf("   goal (%.1f %.1f) heading (%.2f %.2f) avoid=%d detour=%d\n", in.Goal.x,
                            in.Goal.z, in.Heading.x, in.Heading.z, in.Avoiding, in.Detouring);
                for (auto& m : pilot.Sight().Markers())
                    std::printf("   marker (%.1f %.1f %.1f) d=%.1f edge=%d\n", m.Position.x, m.Position.y,
                                m.Position.z, m.Distance, m.AtEdge);
            }
        }
    }
    ASSERT_EQ(pilot.Stats().Wins, 1) << "lost or ran out of frames after " << frame * Frame << " s";
    EXPECT_EQ(pilot.Stats().LastHeadline, Autopilot::WonHeadline);
    EXPECT_TRUE(run.Root->Setting().GetBool(Constant::Setting::LevelKey(9002)));
    std::printf("level 9001 won after %.1f s of play, %.0f s left on the timer\n",
                static_cast<double>(pilot.Stats().RunSecondsAtEnd),
                static_cast<double>(pilot.Stats().TimeLeftAtEnd));
}
} // namespace
