#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/base/BaseService.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/ui/UIFormLogic.h"
#include "game/autopilot/AutopilotHud.h"
#include "game/enemies/Monster.h"
#include "game/entities/TargetableObject.h"
#include "game/entry/Constant.h"
#include "game/modes/AttackFreeManEventArgs.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "game/modes/SimpleGame.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/support/LevelRunFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Quorvane;
using FrameworkTests::EventRecorder;
using GameTests::LevelRunFixture;

// A level run of the real game, looked at and touched the way a player does it: through what the
// forms show and taps on their buttons (the autopilot's eyes and finger, without the autopilot).
struct LevelRun : LevelRunFixture
{
    using LevelRunFixture::LevelRunFixture;

    void Frame()
    {
        LevelRunFixture::Frame();
        Clock += Dt;
        Hud.Refresh(Clock);
    }
    template <typename TDone> bool RunUntil(TDone done, float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / Dt + 0.5f); ++frame)
        {
            if (done())
            {
                return true;
            }
            Frame();
        }
        return done();
    }
    void Seconds(float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / Dt + 0.5f); ++frame)
        {
            Frame();
        }
    }
    // Up to the HUD of a run whose level has started, its timer on screen.
    bool UntilPlaying()
    {
        return RunUntil(
            [&]
            {
                const auto* game =
                    Main() != nullptr ? dynamic_cast<SimpleGame*>(Main()->CurrentGame()) : nullptr;
                float left = 0.0f;
                return game != nullptr && game->IsLevelStarted() && Hud.IsReady(AutopilotScreen::Hud) &&
                       Hud.ReadTimeLeft(left);
            },
            20.0f);
    }
    SimpleGame* Game() const
    {
        return Main() != nullptr ? dynamic_cast<SimpleGame*>(Main()->CurrentGame()) : nullptr;
    }
    float Speed() const { return Root->Base().GameSpeed(); }
    TargetableObject* Fighter() const
    {
        Engine::GameObject* fighter = App->FindWithTag(Constant::Tag::Player);
        return fighter != nullptr ? fighter->GetComponent<TargetableObject>() : nullptr;
    }
    std::vector<Engine::Vec3> MonsterPlaces() const
    {
        std::vector<Monster*> monsters;
        App->FindObjectsOfType<Monster>(monsters);
        std::vector<Engine::Vec3> places;
        for (const Monster* monster : monsters)
        {
            places.push_back(monster->GetTransform().Position());
        }
        return places;
    }

    AutopilotHud Hud{*App};
    float Clock = 0.0f;
};

// Level 9001 gives three minutes; with this seed its three monsters never come upon a fighter that
// stands where it appeared.
constexpr int Level = 9001;
constexpr std::uint64_t IdleSeed = 1;

TEST(LevelRunScenario, AnIdleFighterLosesWhenTheTimeRunsOutAndARestartStartsAFreshRunOnTheGroundButtons)
{
    LevelRun run(Level, IdleSeed);
    ASSERT_TRUE(run.Started);
    ASSERT_TRUE(run.UntilPlaying());
    EventRecorder<GameOverEventArgs> overs(run.Root->Event());
    EventRecorder<GameSuccessEventArgs> successes(run.Root->Event());
    SimpleGame* game = run.Game();
    ASSERT_NE(game, nullptr);
    EXPECT_GT(game->GameLevelTime, 178.0f);

    // The fast form, so the HUD shows the flight set when the run ends.
    ASSERT_EQ(run.Hud.Press(HudControl::Fly1), Engine::UIClickResult::Delivered);
    run.Seconds(1.0f);
    ASSERT_TRUE(run.Hud.ShowsFastFormSet());

    // Nothing more is touched until the result form is up.
    float played = 0.0f;
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            played += run.Speed() * LevelRun::Dt;
            return run.Hud.IsReady(AutopilotScreen::Result) && !run.Hud.ResultHeadline().empty();
        },
        190.0f));
    EXPECT_EQ(run.Hud.ResultHeadline(), "游戏失败！");
    EXPECT_FALSE(run.Hud.IsShown(HudControl::ResultContinue));
    EXPECT_FALSE(run.Hud.IsShown(AutopilotScreen::Hud)) << "game over closes the HUD";
    EXPECT_GT(played, 178.0f) << "it was the time that ran out";
    ASSERT_EQ(overs.Events.size(), 1u);
    EXPECT_EQ(overs.Events[0].Sender, game) << "the level game's time-out";
    EXPECT_TRUE(successes.Events.empty());
    ASSERT_NE(run.Fighter(), nullptr);
    EXPECT_FALSE(run.Fighter()->IsDead());
    EXPECT_LE(game->GameLevelTime, 0.0f);

    // Restart, as a finger does it: no new run within 0.2 s of game time, one right after.
    EventRecorder<RestartGameEventArgs> restarts(run.Root->Event());
    ASSERT_EQ(run.Hud.Press(HudControl::ResultRestart), Engine::UIClickResult::Delivered);
    ASSERT_TRUE(run.RunUntil([&] { return !restarts.Events.empty(); }, 1.0f));
    int frames = 0;
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            ++frames;
            return run.Hud.IsShown(AutopilotScreen::Hud);
        },
        2.0f));
    EXPECT_GT(static_cast<float>(frames) * LevelRun::Dt, 0.2f);
    EXPECT_LT(static_cast<float>(frames) * LevelRun::Dt, 0.4f);
    ASSERT_TRUE(run.UntilPlaying());
    EXPECT_EQ(run.Game(), game);
    EXPECT_GT(game->GameLevelTime, 178.0f);
    EXPECT_FALSE(game->GameOver());
    EXPECT_EQ(run.Root->DataNode().GetInt(Constant::DataNode::EnemyCount), 3);
    EXPECT_TRUE(run.Hud.ShowsGroundSet());
    EXPECT_FALSE(run.Hud.ShowsFastFormSet());
    EXPECT_TRUE(run.Hud.IsShown(HudControl::Jump));
    EXPECT_FALSE(run.Hud.IsShown(AutopilotScreen::Result));
    int health = 0;
    int maxHealth = 0;
    ASSERT_TRUE(run.Hud.ReadHealth(health, maxHealth));
    EXPECT_EQ(health, maxHealth);
    EXPECT_EQ(overs.Events.size(), 1u);
    // The fresh run counts down.
    float before = 0.0f;
    ASSERT_TRUE(run.Hud.ReadTimeLeft(before));
    run.Seconds(2.0f);
    float after = 0.0f;
    ASSERT_TRUE(run.Hud.ReadTimeLeft(after));
    EXPECT_LT(after, before);
}

TEST(LevelRunScenario, APauseFreezesTheGameOneSecondAfterTheResultFormOpensAndContinueRestoresSpeedOne)
{
    LevelRun run(Level, IdleSeed);
    ASSERT_TRUE(run.Started);
    ASSERT_TRUE(run.UntilPlaying());
    run.Seconds(3.0f);
    ASSERT_EQ(run.Hud.Press(HudControl::Pause), Engine::UIClickResult::Delivered);
    // From the frame the result form is on screen (the HUD reader looks for new forms only now and
    // then, so its own first sight of it may come later).
    const auto resultOpen = [&]
    {
        const Framework::UIFormLogic* result = run.Main()->ResultFormLogic();
        return result != nullptr && result->GetGameObject().ActiveInHierarchy();
    };
    ASSERT_TRUE(run.RunUntil(resultOpen, 1.0f));

    // The first second: the game still runs, under the pause texts.
    float lowest = run.Speed();
    for (int frame = 0; frame < static_cast<int>(0.9f / LevelRun::Dt); ++frame)
    {
        run.Frame();
        lowest = std::min(lowest, run.Speed());
    }
    EXPECT_EQ(lowest, 1.0f);
    EXPECT_EQ(run.Hud.ResultHeadline(), "游戏暂停中...");
    run.Seconds(0.2f);
    EXPECT_EQ(run.Speed(), 0.0f);

    // Frozen: neither the level's time nor the monsters move.
    SimpleGame* game = run.Game();
    ASSERT_NE(game, nullptr);
    const float time = game->GameLevelTime;
    const std::vector<Engine::Vec3> places = run.MonsterPlaces();
    ASSERT_EQ(places.size(), 3u);
    run.Seconds(3.0f);
    EXPECT_EQ(game->GameLevelTime, time);
    EXPECT_EQ(run.MonsterPlaces(), places);
    EXPECT_EQ(run.Speed(), 0.0f);

    ASSERT_EQ(run.Hud.Press(HudControl::ResultContinue), Engine::UIClickResult::Delivered);
    EXPECT_EQ(run.Speed(), 1.0f);
    EXPECT_FALSE(run.Main()->IsGamePause);
    ASSERT_TRUE(run.RunUntil([&] { return run.Hud.IsReady(AutopilotScreen::Hud); }, 1.0f));
    EXPECT_FALSE(run.Hud.IsShown(AutopilotScreen::Result));
    run.Seconds(2.0f);
    EXPECT_EQ(run.Speed(), 1.0f);
    // The clock runs again: the two seconds, and the frames it took the HUD to come back.
    EXPECT_LT(game->GameLevelTime, time - 2.0f + 0.05f);
    EXPECT_GT(game->GameLevelTime, time - 2.6f);
}

TEST(LevelRunScenario, CivilianPenaltiesThatUseTheTimeUpBetweenTwoTicksEndTheRunOnceAsATimeOut)
{
    LevelRun run(Level, IdleSeed);
    ASSERT_TRUE(run.Started);
    ASSERT_TRUE(run.UntilPlaying());
    EventRecorder<GameOverEventArgs> overs(run.Root->Event());
    SimpleGame* game = run.Game();
    ASSERT_NE(game, nullptr);
    // Five seconds for every civilian killed, all within one frame: more than the time left.
    const int killed = static_cast<int>(game->GameLevelTime / 5.0f) + 1;
    for (int i = 0; i < killed; ++i)
    {
        auto* penalty = Framework::ReferencePool::Acquire<AttackFreeManEventArgs>();
        penalty->Fill(5.0f);
        run.Root->Event().Fire(nullptr, penalty);
    }
    run.Frame();
    EXPECT_LE(game->GameLevelTime, 0.0f);
    EXPECT_FALSE(game->GameOver()) << "ended by the next tick";
    ASSERT_TRUE(run.RunUntil(
        [&] { return run.Hud.IsReady(AutopilotScreen::Result) && !run.Hud.ResultHeadline().empty(); }, 3.0f));
    EXPECT_TRUE(game->GameOver());
    EXPECT_FALSE(game->GameSucceed());
    ASSERT_EQ(overs.Events.size(), 1u);
    EXPECT_EQ(overs.Events[0].Sender, game);
    EXPECT_EQ(run.Hud.ResultHeadline(), "游戏失败！");
    run.Seconds(1.0f);
    EXPECT_EQ(overs.Events.size(), 1u);
}
} // namespace
