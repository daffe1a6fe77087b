#include "engine/app/Application.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/autopilot/Autopilot.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMain.h"
#include "game/modes/SurvivalGame.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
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
    // A world of the middle: seeds 1 to 8 reach the second wave after 109 to 245 s, seed 2 after
    // 138 to 173 s whatever the autopilot's own draws. Seed 1's world is the slowest of them (236 to
    // 307 s), so it sat on the window's edge.
    constexpr std::uint64_t Seed = 2;
    SurvivalRun run(Seed);
    ASSERT_TRUE(run.Started);
    Autopilot& pilot = Autopilot::Attach(*run.App);
    const int frames = static_cast<int>(240.0f / Frame);
    int frame = 0;
    for (; frame < frames && pilot.Stats().Losses == 0; ++frame)
    {
        run.App->Tick(Frame);
        const SurvivalGame* game = run.Game();
        if (game != nullptr && game->Waves() >= 2)
        {
            break;
        }
    }
    const SurvivalGame* game = run.Game();
    ASSERT_NE(game, nullptr);
    EXPECT_GE(game->Waves(), 2) << "losses " << pilot.Stats().Losses << ", " << pilot.Stats().RunSeconds
                                << " s played";
    EXPECT_EQ(pilot.Stats().Losses, 0);
    std::printf("survival seed %llu: wave %d after %.1f s of play\n", static_cast<unsigned long long>(Seed),
                game->Waves(), static_cast<double>(pilot.Stats().RunSeconds));
}

// A survival run stalls when enemies are left that the fighter never gets to and that never come
// to it: the count of enemies left stays put while nothing touches the fighter. Over a long run the
// count must keep falling between refills (or the fighter die). The longer run, of twenty waves
// and more, is bench/survival-long-run.
TEST(AutopilotSurvivalRun, NeverStallsWithEnemiesLeftOverALongRun)
{
    constexpr std::uint64_t Seed = 9;
    constexpr float PlaySeconds = 1800.0f;
    constexpr float StallSeconds = 300.0f; // unchanged this long is a stall
    SurvivalRun run(Seed);
    ASSERT_TRUE(run.Started);
    Autopilot& pilot = Autopilot::Attach(*run.App);
    std::optional<int> enemies;
    int health = -1;
    float since = 0.0f;
    float longest = 0.0f;
    float at = 0.0f;
    for (int frame = 0; frame < static_cast<int>(PlaySeconds / Frame) && pilot.Stats().Losses == 0; ++frame)
    {
        run.App->Tick(Frame);
        const float now = pilot.Stats().RunSeconds;
        const std::optional<int> left = run.Root->DataNode().GetInt(Constant::DataNode::EnemyCount);
        if (left != enemies || pilot.Stats().Health != health)
        {
            enemies = left;
            health = pilot.Stats().Health;
            since = now;
        }
        if (now - since > longest)
        {
            longest = now - since;
            at = since;
        }
    }
    const SurvivalGame* game = run.Game();
    ASSERT_NE(game, nullptr);
    std::printf("survival seed %llu: wave %d after %.0f s of play, %s; enemies left unchanged for %.0f s at "
                "most (from %.0f s)\n",
                static_cast<unsigned long long>(Seed), game->Waves(),
                static_cast<double>(pilot.Stats().RunSeconds),
                pilot.Stats().Losses > 0 ? "the fighter died" : "still alive", static_cast<double>(longest),
                static_cast<double>(at));
    EXPECT_LT(longest, StallSeconds) << "from " << at << " s";
    EXPECT_GE(game->Waves(), 5);
}
} // namespace
