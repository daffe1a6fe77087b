/*
 * Plays a survival run on the real content with the autopilot and checks that it gets to the
 * second wave without losing. SurvivalRun boots the game into that mode and owns the app and a
 * temporary settings folder. The test ticks in fixed steps and asks for the current game after
 * each one, because the game exists only once the main procedure has started it.
 */
#include "engine/app/Application.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/autopilot/Autopilot.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMain.h"
#include "game/modes/SurvivalGame.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
using namespace Quorvane;

constexpr float Frame = 1.0f / 60.0f;

// The real game from its launch procedure on the content, straight into a survival run as the
// app's "--mode survival" starts it, with the autopilot at the controls.
struct SurvivalRun
{
    explicit SurvivalRun(std::uint64_t seed)
        : App(std::make_unique<Engine::Application>(
              Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), seed}))
    {
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = Folder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Root = &App->AddSubsystem<Framework::FrameworkRoot>(*App, desc);
        GameLaunchDesc launch;
        launch.StartMode = GameMode::Survival;
        Started = GameSetup::CreateGame(*App, *Root, launch);
    }
    ~SurvivalRun()
    {
        // The app must be gone before its settings folder is removed; left to the member
        // destructors, it would outlive the folder.
        App.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // Null while the main procedure has no current game, or has one of another mode, so callers
    // must check it.
    const SurvivalGame* Game() const
    {
        const auto* main = Root->Procedure().GetProcedure<ProcedureMain>();
        return main == nullptr ? nullptr : dynamic_cast<const SurvivalGame*>(main->CurrentGame());
    }

    // Only the process id tells folders apart, so two runs alive in one process would share their
    // settings.
    std::filesystem::path Folder =
        std::filesystem::path(::testing::TempDir()) / ("quorvane-survival-" + std::to_string(::getpid()));
    std::unique_ptr<Engine::Application> App;
    Framework::FrameworkRoot* Root = nullptr;
    bool Started = false;
};

TEST(AutopilotSurvivalRun, ReachesTheSecondWave)
{
    SurvivalRun run(1);
    ASSERT_TRUE(run.Started);
    Autopilot& pilot = Autopilot::Attach(*run.App);
    const int frames = static_cast<int>(240.0f / Frame);
    int frame = 0;
    // Ends at a loss, at the second wave, or after about 14,400 frames (240 s at 60 per second).
    for (; frame < frames && pilot.Stats().Losses == 0; ++frame)
    {
        run.App->Tick(Frame);
        const SurvivalGame* game = run.Game();
        if (game != nullptr && game->Waves() >= 2)
        {
            break;
        }
    }
    // Fetched again because the pointer in the loop is gone, and asserted before use since the
    // game may never have started.
    const SurvivalGame* game = run.Game();
    ASSERT_NE(game, nullptr);
    EXPECT_GE(game->Waves(), 2) << "losses " << pilot.Stats().Losses << ", " << pilot.Stats().RunSeconds
                                << " s played";
    EXPECT_EQ(pilot.Stats().Losses, 0);
    std::printf("survival seed 1: wave %d after %.1f s of play\n", game->Waves(),
                static_cast<double>(pilot.Stats().RunSeconds));
}
} // namespace
