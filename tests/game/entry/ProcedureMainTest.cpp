/*
 * Drives ProcedureMain, the procedure that runs a level, through its start, ticks, pause, restart,
 * success, failure and return to the menu. The fixture gives it two test modes that count their
 * calls and two test forms that record what they are told, so each test can fire an event, advance
 * frames and read the effect. Timing matters throughout: Fire queues an event until the end of a
 * frame while FireNow delivers it inside the call, and a form exists only after its layout has
 * loaded. The time text and level unlock rules are checked with tables of cases.
 */
#include "game/entry/ProcedureMain.h"

#include "engine/core/Log.h"
#include "framework/base/BaseService.h"
#include "framework/config/ConfigManager.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/setting/SettingManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRUIForm.h"
#include "game/entry/Constant.h"
#include "game/modes/AttackFreeManEventArgs.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/PlayerHpChangeEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "game/modes/ReturnToMenuEventArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/RunTestDoubles.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
using namespace Quorvane;
using namespace GameTests;

struct TimeCase
{
    float GameTime;
    const char* Text;
};

class GetTimeStringTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(GetTimeStringTest, WritesTruncatedMinutesAndTwoDigitSeconds)
{
    EXPECT_EQ(ProcedureMain::GetTimeString(GetParam().GameTime), GetParam().Text);
}

// Fractions are cut off, not rounded: 125.7 becomes 125 seconds, which is 2 minutes and 5 seconds,
// written 2:05. The upper limit is the largest 32-bit int, 2147483647 seconds, or 35791394 minutes
// and 7 seconds. Clamping before the conversion matters because casting an out-of-range float or a
// NaN to int is undefined in C++.
INSTANTIATE_TEST_SUITE_P(ProcedureMain, GetTimeStringTest,
                         ::testing::Values(TimeCase{125.7f, "2:05"}, TimeCase{600.0f, "10:00"},
                                           TimeCase{59.99f, "0:59"}, TimeCase{0.0f, "0:00"},
                                           TimeCase{70.0f, "1:10"}, TimeCase{9.5f, "0:09"},
                                           // a civilian penalty can push the time below zero for a tick
                                           TimeCase{-3.4f, "0:00"}, TimeCase{-75.0f, "0:00"},
                                           // a level time at the edge of the table's range stops there
                                           TimeCase{3.0e9f, "35791394:07"},
                                           TimeCase{std::numeric_limits<float>::infinity(), "35791394:07"},
                                           TimeCase{-std::numeric_limits<float>::infinity(), "0:00"},
                                           TimeCase{std::numeric_limits<float>::quiet_NaN(), "0:00"}));

// A main scene: the procedure over a simple and a survival test mode, the authored form table, and
// layouts of the game and result forms carrying the test forms.
class ProcedureMainFixture : public ::testing::Test
{
  protected:
    // By the end of the constructor the procedure exists but has not started, so a test can still
    // subscribe to events or change data first. The form types are registered before the layouts
    // that refer to them by name.
    ProcedureMainFixture()
    {
        game.App.Components().Register<TestGameForm>("TestGameForm");
        game.App.Components().Register<TestResultForm>("TestResultForm");
        game.AddAuthoredTable<DRUIForm>("UIForm");
        game.Assets.SetTemplate(AssetUtility::GetUIFormAsset("GameForm"),
                                R"({"name": "GameForm", "components": [{"type": "TestGameForm"}]})");
        game.Assets.SetTemplate(AssetUtility::GetUIFormAsset("ResultForm"),
                                R"({"name": "ResultForm", "components": [{"type": "TestResultForm"}]})");
        // This is the menu scene's id, which the return to the menu later stores as NextSceneId.
        GameEntry::Config().AddConfig("Scene.Menu", "1");

        ProcedureMain::Desc desc;
        // Each mode comes with a factory that also stores the made object's address in a fixture
        // member. The lambdas capture this, so they must not be run after the fixture is gone.
        desc.Games.emplace_back(GameMode::Survival, [this] { return Make(survival); });
        desc.Games.emplace_back(GameMode::Simple, [this] { return Make(simple); });
        // The procedure knows its successor only by type, so a procedure of that type must also be
        // in the list passed to Initialize below.
        desc.ChangeSceneProcedure = typeid(TestChangeScene);
        std::vector<std::unique_ptr<Framework::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureMain>(std::move(desc)));
        procedures.push_back(std::make_unique<TestChangeScene>());
        GameEntry::Procedure().Initialize(std::move(procedures));
        // The procedure manager took over ownership with the list, so this is only a borrowed
        // pointer.
        main = GameEntry::Procedure().GetProcedure<ProcedureMain>();
    }

    void Start(GameMode mode = GameMode::Simple)
    {
        // The mode must be in the data node before the procedure starts, because the start picks
        // its game from there.
        GameEntry::DataNode().SetInt(Constant::DataNode::GameMode, ToValue(mode));
        GameEntry::Procedure().StartProcedure<ProcedureMain>();
    }

    // Starts a run and lets its game form open.
    void StartWithForm(GameMode mode = GameMode::Simple)
    {
        Start(mode);
        // Finishes the pending layout load and runs one frame. The form's success event arrives at
        // the end of that frame, so the mode has not been ticked yet and Updates is still 0 when
        // the test goes on.
        game.LoadAndFrame();
        ASSERT_NE(GameForm(), nullptr);
    }

    template <typename T> void Fire()
    {
        // The event is only queued here. A test has to run a frame before it can see the effect.
        GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<T>());
    }

    // Gives null both when no form is open and when the form is of another type.
    TestGameForm* GameForm() const { return dynamic_cast<TestGameForm*>(main->GameFormLogic()); }
    TestResultForm* ResultForm() const { return dynamic_cast<TestResultForm*>(main->ResultFormLogic()); }

    std::unique_ptr<GameBase> Make(TestGame*& slot)
    {
        auto made = std::make_unique<TestGame>();
        // The address is kept before ownership moves to the caller, and it stays good only while
        // the procedure keeps the mode.
        slot = made.get();
        return made;
    }

    GameFixture game;
    TestGame* simple = nullptr;
    TestGame* survival = nullptr;
    ProcedureMain* main = nullptr;
};

TEST_F(ProcedureMainFixture, CreatingTheProcedureMakesEveryModeOnce)
{
    ASSERT_NE(simple, nullptr);
    ASSERT_NE(survival, nullptr);
    EXPECT_EQ(main->GetGame(GameMode::Simple), simple);
    EXPECT_EQ(main->GetGame(GameMode::Survival), survival);
}

TEST_F(ProcedureMainFixture, ARunStartFiresFullHealthAtOnceWithTheProcedureAsSender)
{
    // The recorder has to subscribe before Start, since the health event is delivered during the
    // start itself and would otherwise be missed.
    FrameworkTests::EventRecorder<PlayerHpChangeEventArgs> health(GameEntry::Event());
    Start();
    ASSERT_EQ(health.Events.size(), 1u) << "delivered inside the start, before any frame";
    EXPECT_EQ(health.Events[0].Sender, main);
    EXPECT_EQ(health.Events[0].Copy.MaxHp, 500);
    EXPECT_EQ(health.Events[0].Copy.CurrentHp, 500);
    EXPECT_FLOAT_EQ(health.Events[0].Copy.HpPercent, 1.0f);
    EXPECT_EQ(simple->Initializes, 1);
    EXPECT_EQ(main->CurrentGame(), simple);
}

TEST_F(ProcedureMainFixture, TheModeTicksOnlyOnceTheGameFormIsOpen)
{
    Start();
    game.Frame(); // the form's layout is still loading
    EXPECT_EQ(simple->Updates, 0);
    game.LoadAndFrame(); // opened; the success event arrives at the end of this frame
    ASSERT_NE(GameForm(), nullptr);
    simple->GameLevelTime = 125.7f;
    game.Frame();
    EXPECT_EQ(simple->Updates, 1);
    ASSERT_FALSE(GameForm()->TimeTexts.empty());
    EXPECT_EQ(GameForm()->TimeTexts.back(), "2:05");
}

TEST_F(ProcedureMainFixture, TheSurvivalTimeTextReadsInfinityOnEveryTick)
{
    StartWithForm(GameMode::Survival);
    game.Frame(3);
    // Three frames must give exactly three texts, so the text is sent again on each tick and not
    // just once at the start.
    ASSERT_EQ(GameForm()->TimeTexts.size(), 3u);
    for (const std::string& text : GameForm()->TimeTexts)
    {
        EXPECT_EQ(text, "∞");
    }
}

TEST_F(ProcedureMainFixture, AnEndedRunIsNotTicked)
{
    StartWithForm();
    // The run ends after the form has opened but before the first tick, so a count of 0 shows that
    // the ended state, and not a missing form, holds the ticks back.
    simple->Succeed();
    game.Frame(2);
    EXPECT_EQ(simple->Updates, 0);
}

TEST_F(ProcedureMainFixture, ARestartComesWithTheFirstUpdateAfterMoreThanAFifthOfASecond)
{
    StartWithForm();
    Fire<RestartGameEventArgs>();
    game.Frame(); // delivered at the end of this frame
    EXPECT_TRUE(main->IsRestartGame());
    // The request was delivered after the previous update, so the delay is still at 0 here. This
    // frame brings it to 0.2, which a strict comparison does not accept, and the next one to 0.21,
    // which it does.
    game.FrameOf(0.2f);
    EXPECT_EQ(simple->Initializes, 1) << "0.2 s is not more than 0.2 s";
    game.FrameOf(0.01f);
    EXPECT_EQ(simple->Initializes, 2);
    EXPECT_EQ(simple->Shutdowns, 1);
    EXPECT_FALSE(main->IsRestartGame());
    EXPECT_FLOAT_EQ(main->RestartGameTimer(), 0.0f);
}

TEST_F(ProcedureMainFixture, TwoRestartRequestsWithinTheDelayGiveOneRestart)
{
    StartWithForm();
    Fire<RestartGameEventArgs>();
    game.Frame();
    game.FrameOf(0.1f);
    // The second request arrives at the end of the 0.05 s frame, with 0.15 s already counted. The
    // next 0.1 s makes 0.25 s and restarts the run, so the second request did not set the delay
    // back to 0.
    Fire<RestartGameEventArgs>();
    game.FrameOf(0.05f);
    game.FrameOf(0.1f);
    EXPECT_EQ(simple->Initializes, 2);
    // Two more frames, each longer than the delay, would bring out a second restart if one were
    // still waiting.
    game.FrameOf(0.3f);
    game.FrameOf(0.3f);
    EXPECT_EQ(simple->Initializes, 2);
}

TEST_F(ProcedureMainFixture, ARestartWhilePausedRestoresGameSpeedSoTheDelayElapses)
{
    StartWithForm();
    GameEntry::Base().PauseGame();
    Fire<RestartGameEventArgs>();
    // Handling the request lifts the pause. At game speed 0 no game time passes, so the delay
    // would otherwise never run out.
    game.Frame();
    EXPECT_FALSE(GameEntry::Base().IsGamePaused());
    game.Frame(20);
    EXPECT_EQ(simple->Initializes, 2);
}

struct UnlockCase
{
    int Level;
    const char* UnlockedKey; // null: nothing is written
};

class LevelUnlockTest : public ProcedureMainFixture, public ::testing::WithParamInterface<UnlockCase>
{
};

TEST_P(LevelUnlockTest, ASuccessUnlocksTheNextLevelUpToTheLast)
{
    StartWithForm();
    simple->SetLevel(GetParam().Level);
    // Counting the stored settings shows that exactly one key is added, or none after the last
    // level, which a look at a single key could not tell.
    const int before = GameEntry::Setting().Count();
    Fire<GameSuccessEventArgs>();
    game.Frame();
    if (GetParam().UnlockedKey != nullptr)
    {
        EXPECT_TRUE(GameEntry::Setting().GetBool(GetParam().UnlockedKey));
        EXPECT_EQ(GameEntry::Setting().Count(), before + 1);
    }
    else
    {
        EXPECT_EQ(GameEntry::Setting().Count(), before);
    }
}

// Level 9003 unlocks 9004, and 9009 still unlocks 9010. Level 9010 is the last one, so it must not
// write a key for a level 9011.
INSTANTIATE_TEST_SUITE_P(ProcedureMain, LevelUnlockTest,
                         ::testing::Values(UnlockCase{9003, "Setting.Level9004"},
                                           UnlockCase{9009, "Setting.Level9010"}, UnlockCase{9010, nullptr}));

TEST_F(ProcedureMainFixture, AGameOverOpensTheResultFormInItsFailureState)
{
    StartWithForm();
    Fire<GameOverEventArgs>();
    game.Frame();
    // The failure is noted as soon as the event is delivered, while the result form appears only
    // after its layout has loaded in the step below.
    EXPECT_TRUE(main->IsGameFailer());
    EXPECT_TRUE(simple->GameOver());
    game.LoadAndFrame();
    ASSERT_NE(ResultForm(), nullptr);
    EXPECT_EQ(ResultForm()->Outcomes, std::vector<std::string>{"over"});
}

TEST_F(ProcedureMainFixture, ASuccessOpensTheResultFormInItsSuccessState)
{
    StartWithForm();
    // The success handler works out the next level from the mode's current one, so the mode needs
    // a level before the event is fired.
    simple->SetLevel(9001);
    Fire<GameSuccessEventArgs>();
    game.Frame();
    game.LoadAndFrame();
    ASSERT_NE(ResultForm(), nullptr);
    EXPECT_EQ(ResultForm()->Outcomes, std::vector<std::string>{"succeed"});
}

TEST_F(ProcedureMainFixture, FormsOpenedForOthersAreIgnored)
{
    StartWithForm();
    Fire<GameOverEventArgs>();
    game.Frame();
    game.LoadAndFrame();
    // The pointer is kept across the close because the pool hands the same object out again. A
    // second entry in Outcomes would mean that the procedure took the foreign opening for its own.
    TestResultForm* result = ResultForm();
    ASSERT_NE(result, nullptr);
    GameEntry::UI().CloseUIForm(*result);
    GameEntry::UI().OpenUIForm(AssetUtility::GetUIFormAsset("ResultForm"), "Default");
    game.Frame(); // reopened from the pool; its success event carries no user data
    EXPECT_EQ(result->Outcomes.size(), 1u);
}

TEST_F(ProcedureMainFixture, ReturningToTheMenuClosesTheGameFormAndChangesScene)
{
    StartWithForm();
    // Fetched while the form is still open, so that its count of closes can be read after the
    // procedure has let go of it.
    TestGameForm* form = GameForm();
    Fire<ReturnToMenuEventArgs>();
    game.Frame();
    // The flag is set by hand once the event has been delivered, and the next update acts on it by
    // changing the procedure.
    main->IsReturnToMenu = true;
    game.Frame();
    EXPECT_EQ(form->Closes, 1);
    EXPECT_EQ(GameEntry::Procedure().GetProcedure<TestChangeScene>()->Enters, 1);
    EXPECT_EQ(main->GetData<int>(Constant::ProcedureData::NextSceneId), 1);
    EXPECT_EQ(simple->Shutdowns, 1) << "leaving shuts the mode down";
    EXPECT_EQ(GameEntry::Event().Count(RestartGameEventArgs::EventId), 0) << "leaving unsubscribes";
}

TEST_F(ProcedureMainFixture, GoingOnStartsTheNextRunOnTheNextUpdate)
{
    StartWithForm();
    // The run is first marked as succeeded, so the checks below also show that starting the next
    // run clears the old result.
    simple->Succeed();
    main->IsGoOnGame = true;
    game.Frame();
    EXPECT_EQ(simple->Initializes, 2);
    EXPECT_FALSE(main->IsGoOnGame);
    EXPECT_FALSE(simple->GameSucceed());
}

TEST_F(ProcedureMainFixture, AKilledCivilianTakesItsSecondsOffAndShowsTheNewTimeAtOnce)
{
    StartWithForm();
    simple->GameLevelTime = 65.0f;
    auto* e = Framework::ReferencePool::Acquire<AttackFreeManEventArgs>();
    e->Fill(5.0f);
    // Delivered inside the call, with no frame in between. The 65 seconds drop to 60 and the form
    // shows 1:00 without waiting for a tick.
    GameEntry::Event().FireNow(nullptr, e);
    EXPECT_FLOAT_EQ(simple->GameLevelTime, 60.0f);
    EXPECT_EQ(GameForm()->TimeTexts.back(), "1:00");
}

TEST_F(ProcedureMainFixture, AModeWithoutAGameIsAnErrorAndStartsNothing)
{
    // The capture must exist before the start, because the error is logged during it.
    Engine::LogCapture log;
    // The number is written directly, since 7 matches neither of the two modes the fixture
    // registered. The start then reports the error and leaves the current game null, so callers of
    // CurrentGame must allow for null.
    GameEntry::DataNode().SetInt(Constant::DataNode::GameMode, 7);
    GameEntry::Procedure().StartProcedure<ProcedureMain>();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Can not start a game: game mode '7' has no game."), 1);
    EXPECT_EQ(main->CurrentGame(), nullptr);
}
} // namespace
