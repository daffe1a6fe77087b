/*
 * Checks the result form in its three roles: pause, lost run and won run. The forms get the test's
 * procedure as user data, and the tests read its flags to see what a button did. The pause cases
 * step through time, because the game speed drops to 0 only a little after one second. The other
 * cases rely on events being queued: whatever a fired event causes can be checked only after the
 * next frame.
 */
#include "game/forms/ResultForm.h"

#include "engine/core/Log.h"
#include "engine/ui/UIText.h"
#include "framework/base/BaseService.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/sound/SoundManager.h"
#include "game/entry/Constant.h"
#include "game/entry/ProcedureMain.h"
#include "game/hud/GameForm.h"
#include "game/modes/EventGotoNextLevelArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "game/modes/ReturnToMenuEventArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/forms/GameFormsFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Quorvane;
using Engine::LogLevel;
using FrameworkTests::EventRecorder;

// Adds to the game's forms a procedure that isn't running and a log capture. Tests set the
// procedure's flags by hand and hand its address to each form they open, so the form and the test
// see the same state.
class ResultFormTest : public ::testing::Test, protected FormTests::GameFormsFixture
{
  protected:
    const std::string& Text(const UGuiForm& form, const char* path)
    {
        return Child(form, path).GetComponent<Engine::UIText>()->Text();
    }
    // The lowest game speed seen over that many seconds.
    float LowestSpeedOver(float seconds)
    {
        // Starts from the current speed, so a game that is already stopped counts even before the
        // first frame.
        float lowest = Root.Base().GameSpeed();
        // Adding 0.5 rounds to the nearest whole number of frames. With a Dt of 0.02, 0.6 seconds
        // gives about 30.5 and so 30 frames, where a quotient of 29.999 would otherwise be cut to
        // 29.
        for (int i = 0; i < static_cast<int>(seconds / Dt + 0.5f); ++i)
        {
            Frame();
            lowest = std::min(lowest, Root.Base().GameSpeed());
        }
        return lowest;
    }

    ProcedureMain procedure{ProcedureMain::Desc{}};
    Engine::LogCapture log;
};

TEST_F(ResultFormTest, ContinuingWithinTheFirstSecondOfAPauseNeverStopsTheGame)
{
    // The flag is set before the form opens, so the form comes up as a pause and its delay starts
    // right away.
    procedure.IsGamePause = true;
    auto* result = Open<ResultForm>(UIFormId::ResultForm, Engine::UserData(&procedure));
    ASSERT_NE(result, nullptr);
    // 0.6 seconds is still inside the delay, so the game must run at full speed although the pause
    // is already shown.
    EXPECT_EQ(LowestSpeedOver(0.6f), 1.0f);
    EXPECT_EQ(Text(*result, "Panel/TooltipText"), "游戏暂停中...");
    EXPECT_EQ(Text(*result, "Panel/GoOnBtn/Text"), "继续游戏");

    EXPECT_EQ(Press(*result, "Panel/GoOnBtn"), Engine::UIClickResult::Delivered);
    EXPECT_FALSE(procedure.IsGamePause);
    EXPECT_FALSE(result->IsGamePause());
    EXPECT_FALSE(result->Available());
    // Together with the 0.6 seconds before, this passes the one second mark. A stop left pending
    // by the closed form would show here as a speed of 0.
    EXPECT_EQ(LowestSpeedOver(1.0f), 1.0f);
}

TEST_F(ResultFormTest, ThePauseButtonStopsTheGameALittleAfterOneSecondAndContinueRestartsIt)
{
    auto* game = Open<GameForm>(UIFormId::GameForm, Engine::UserData(&procedure));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Press(*game, "PauseBtn"), Engine::UIClickResult::Delivered);
    EXPECT_TRUE(procedure.IsGamePause);
    // The pause button sets the flag at once, but the result form has to load before it can be
    // found.
    LoadAndFrame();
    auto* result = Find<ResultForm>(UIFormId::ResultForm);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Procedure(), &procedure);
    EXPECT_FALSE(game->GetGameObject().ActiveSelf()); // paused below the result form

    // The two waits bracket the stop: at 0.95 seconds the speed is still 1, and 0.1 seconds later
    // it is 0.
    Seconds(0.95f);
    EXPECT_EQ(Root.Base().GameSpeed(), 1.0f);
    Seconds(0.1f);
    EXPECT_EQ(Root.Base().GameSpeed(), 0.0f);
    EXPECT_TRUE(result->IsGamePause());
    EXPECT_EQ(Text(*result, "Panel/TooltipText"), "游戏暂停中...");
    EXPECT_EQ(Text(*result, "Panel/GoOnBtn/Text"), "继续游戏");
    EXPECT_EQ(UI().UIFormCount(), 2); // the single game form stays the only one
    // While stopped the pause button does nothing more.
    game->OnPauseBgnClick();
    LoadAndFrame();
    EXPECT_EQ(UI().UIFormCount(), 2);

    EXPECT_EQ(Press(*result, "Panel/GoOnBtn"), Engine::UIClickResult::Delivered);
    // No frame runs after the press, so continuing must restore the speed itself and not wait for
    // an update.
    EXPECT_EQ(Root.Base().GameSpeed(), 1.0f);
    EXPECT_FALSE(procedure.IsGamePause);
    EXPECT_FALSE(result->Available());
    EXPECT_TRUE(game->GetGameObject().ActiveSelf());
}

TEST_F(ResultFormTest, TheOutcomeSetsTheHeadlineAndTheContinueButton)
{
    auto* result = Open<ResultForm>(UIFormId::ResultForm, Engine::UserData(&procedure));
    ASSERT_NE(result, nullptr);
    // The outcome handlers are called directly, without a run that is lost or won.
    result->OnGameOver();
    EXPECT_EQ(Text(*result, "Panel/TooltipText"), "游戏失败！");
    EXPECT_FALSE(Child(*result, "Panel/GoOnBtn").ActiveSelf());
    // Reuses the form whose continue button the loss has just hidden, so a win must show the
    // button again and not rely on its state in the layout.
    result->OnGameSucceed();
    EXPECT_EQ(Text(*result, "Panel/TooltipText"), "游戏成功啦！");
    EXPECT_EQ(Text(*result, "Panel/GoOnBtn/Text"), "继续下一关");
    EXPECT_TRUE(Child(*result, "Panel/GoOnBtn").ActiveSelf());
    EXPECT_EQ(ErrorCount(log), 0);
}

TEST_F(ResultFormTest, AfterAWinContinueOnlyAsksForTheVideoAndTheRewardAdvancesTheLevelByOne)
{
    // The level is set before the win, because whether there is a next level depends on it.
    Root.DataNode().SetInt(Constant::DataNode::CurrentLevel, 9003);
    auto* result = Open<ResultForm>(UIFormId::ResultForm, Engine::UserData(&procedure));
    ASSERT_NE(result, nullptr);
    result->OnGameSucceed();
    EXPECT_EQ(Press(*result, "Panel/GoOnBtn"), Engine::UIClickResult::Delivered);
    Frame();
    // The press alone must change nothing, even after a frame: the form stays open, the level
    // stays 9003 and the flag stays unset.
    EXPECT_TRUE(result->Available());
    EXPECT_EQ(Root.DataNode().GetInt(Constant::DataNode::CurrentLevel), 9003);
    EXPECT_FALSE(procedure.IsGoOnGame);

    // Stands in for the reward of the watched video. Once the frame delivers it, the level goes
    // from 9003 to 9004 and the form closes.
    Root.Event().Fire(nullptr, Framework::ReferencePool::Acquire<EventGotoNextLevelArgs>());
    Frame();
    EXPECT_EQ(Root.DataNode().GetInt(Constant::DataNode::CurrentLevel), 9004);
    EXPECT_TRUE(procedure.IsGoOnGame);
    EXPECT_FALSE(result->Available());
}

TEST_F(ResultFormTest, AfterTheLastLevelThereIsNoContinueAndAStrayRewardGoesNowhere)
{
    // 9010 is the last level, so the win keeps its headline but hides the continue button.
    Root.DataNode().SetInt(Constant::DataNode::CurrentLevel, 9010);
    auto* result = Open<ResultForm>(UIFormId::ResultForm, Engine::UserData(&procedure));
    ASSERT_NE(result, nullptr);
    result->OnGameSucceed();
    EXPECT_EQ(Text(*result, "Panel/TooltipText"), "游戏成功啦！");
    EXPECT_FALSE(Child(*result, "Panel/GoOnBtn").ActiveSelf());

    // The reward can arrive though no button asked for it. It must not move the level to 9011 or
    // close the form; it only leaves a warning.
    Root.Event().Fire(nullptr, Framework::ReferencePool::Acquire<EventGotoNextLevelArgs>());
    Frame();
    EXPECT_EQ(Root.DataNode().GetInt(Constant::DataNode::CurrentLevel), 9010);
    EXPECT_FALSE(procedure.IsGoOnGame);
    EXPECT_TRUE(result->Available());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Level 9010 is the last level; there is no next level to go on to."));
}

TEST_F(ResultFormTest, RestartAndReturnFireTheirEventsAndCloseAtOnce)
{
    // Both recorders listen before the first press, so they would also catch an event sent too
    // early.
    EventRecorder<RestartGameEventArgs> restarts(Root.Event());
    EventRecorder<ReturnToMenuEventArgs> returns(Root.Event());
    auto* result = Open<ResultForm>(UIFormId::ResultForm, Engine::UserData(&procedure));
    ASSERT_NE(result, nullptr);
    ASSERT_NE(Root.Sound(), nullptr);
    EXPECT_EQ(Press(*result, "Panel/RestartBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(Root.Sound()->LoadingSoundCount(), 1); // the click, bound in the layout
    EXPECT_FALSE(result->Available());
    EXPECT_TRUE(restarts.Events.empty()); // queued
    Frame();
    ASSERT_EQ(restarts.Events.size(), 1u);
    // The sender is the form itself, unlike the events fired by the tests, which have none.
    EXPECT_EQ(restarts.Events[0].Sender, result);

    // The restart closed the form, so each further part opens it anew.
    result = Open<ResultForm>(UIFormId::ResultForm, Engine::UserData(&procedure));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Press(*result, "Panel/ReturnBtn"), Engine::UIClickResult::Delivered);
    // The flag is set by the press itself, while the event that goes with it arrives a frame
    // later.
    EXPECT_TRUE(procedure.IsReturnToMenu);
    EXPECT_FALSE(result->Available());
    Frame();
    EXPECT_EQ(returns.Events.size(), 1u);

    // The host's restart reward closes an open result form.
    result = Open<ResultForm>(UIFormId::ResultForm, Engine::UserData(&procedure));
    ASSERT_NE(result, nullptr);
    // Fired without a sender, so the form must close on the event alone and not because its own
    // button was pressed.
    Root.Event().Fire(nullptr, Framework::ReferencePool::Acquire<RestartGameEventArgs>());
    Frame();
    EXPECT_FALSE(result->Available());
}
} // namespace
