/*
 * Runs the real game with a RunMonitor beside it and checks the printed log, the counters and the
 * summary. WatchedRun launches a level and calls the monitor after each game frame. A test reaches
 * the run first, then changes game state directly and steps at least one more frame before it
 * reads the monitor.
 */
#include "app/RunMonitor.h"

#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/economy/CoinComponent.h"
#include "game/entities/AIUtility.h"
#include "game/entities/CarBoomEffectData.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureMain.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "tests/game/entry/StartupFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{
using namespace Quorvane;

// A level run of the real game, watched as the app watches it.
struct WatchedRun
{
    WatchedRun()
    {
        // The game has to be created first, since the monitor is built on its application and
        // root.
        GameLaunchDesc desc;
        desc.StartMode = GameMode::Simple;
        desc.StartLevel = 9002;
        EXPECT_TRUE(game.Create(desc));
        monitor = std::make_unique<App::RunMonitor>(game.App, game.Root, App::RunDesc{"level", 9002}, out);
    }
    // The monitor goes first, while the game and the stream it was given still exist.
    ~WatchedRun() { monitor.reset(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            game.Frame();
            monitor->AfterFrame();
        }
    }
    void RunUntilTheRun()
    {
        // Gives up after 1200 frames, so a launch that never reaches the run fails with the log so
        // far instead of looping forever.
        for (int i = 0; i < 1200 && !monitor->InRun(); ++i)
        {
            Frames(1);
        }
        ASSERT_TRUE(monitor->InRun()) << out.str();
    }

    GameTests::StartupFixture game;
    std::ostringstream out;
    std::unique_ptr<App::RunMonitor> monitor;
};

TEST(RunMonitor, PrintsEveryProcedureAsItIsEnteredAndTheLoadingProgress)
{
    WatchedRun run;
    run.RunUntilTheRun();
    const std::string text = run.out.str();
    std::size_t at = 0;
    for (const char* line :
         {"ProcedureLaunch", "ProcedureSplash", "ProcedureCheckVersion", "ProcedurePreload",
          "ProcedureChangeScene", "loading Assets/GameMain/Scenes/Menu.scene.json: 0%",
          "loading Assets/GameMain/Scenes/Menu.scene.json: 100%", "ProcedureMenu", "ProcedureChangeScene",
          "loading Assets/GameMain/Scenes/Main.scene.json: 100%", "ProcedureMain"})
    {
        // Each search starts at the previous match, which enforces the order: the second
        // ProcedureChangeScene has to be found after ProcedureMenu.
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " is missing or out of order in:\n" << text;
    }
}

TEST(RunMonitor, CountsKillsAndTheCoinsOfTheRunAndTakesTheOutcomeFromTheSuccessEvent)
{
    WatchedRun run;
    run.RunUntilTheRun();
    run.Frames(5);
    Framework::DataNodeManager& nodes = GameEntry::DataNode();
    const int enemies = nodes.GetInt(Constant::DataNode::EnemyCount).value_or(0);
    // The count is lowered twice below, so the level must have at least two enemies.
    ASSERT_GE(enemies, 2);
    // No enemy is fought here: the monitor takes a drop in this node as a kill. Two drops of one,
    // with a frame after each, make 2.
    nodes.SetInt(Constant::DataNode::EnemyCount, enemies - 1);
    run.Frames(1);
    nodes.SetInt(Constant::DataNode::EnemyCount, enemies - 2);
    GameEntry::Coin().AddCoin(60);
    run.Frames(1);
    EXPECT_EQ(run.monitor->Kills(), 2);
    EXPECT_NE(run.monitor->RunStatus().find("fighter hp 500/500"), std::string::npos)
        << run.monitor->RunStatus();
    EXPECT_EQ(run.monitor->Outcome(), "running");

    // The level isn't actually won; the event alone turns the outcome from "running" to "success",
    // and it is given a frame before the outcome is read.
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<GameSuccessEventArgs>());
    run.Frames(1);
    EXPECT_TRUE(run.monitor->RunEnded());
    const nlohmann::json summary = run.monitor->Summary();
    EXPECT_EQ(summary["outcome"], "success");
    EXPECT_EQ(summary["mode"], "level");
    EXPECT_EQ(summary["level"], 9002);
    EXPECT_EQ(summary["kills"], 2);
    EXPECT_EQ(summary["coins"], 60);
    EXPECT_EQ(summary["playerHp"], 500);
    EXPECT_GT(summary["gameSeconds"].get<double>(), 0.0);
}

TEST(RunMonitor, CountsTheCiviliansThePenaltyWasPaidForAndTheSkyMonstersThatExploded)
{
    WatchedRun run;
    run.RunUntilTheRun();
    run.Frames(5);
    // The counts come from what the game announces, not from real hits: two penalty events make
    // two civilians, and one car effect shown below makes one sky monster.
    AIUtility::SendAttackFreeManEvent(nullptr, 5.0f);
    AIUtility::SendAttackFreeManEvent(nullptr, 5.0f);
    Framework::EntityManager& entities = GameEntry::Entity();
    EntityExtension::ShowCarEffect(
        entities, std::make_shared<CarBoomEffectData>(EntityExtension::GenerateSerialId(entities), 27));
    run.Frames(10);
    const nlohmann::json summary = run.monitor->Summary();
    EXPECT_EQ(summary["civiliansHit"], 2);
    EXPECT_EQ(summary["skyMonstersKilled"], 1);
}
} // namespace
