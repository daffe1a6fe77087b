/*
 * Runs the main procedure over a test mode together with the real game and result forms, to check
 * that they work with each other. The constructor registers the procedures, starts the main one
 * and steps the frames until the HUD is open, so each test begins in a running game. From there,
 * the mode's time goes through the procedure to the HUD's timer, a pause press on the HUD brings
 * up the result form, and a game-over event replaces the HUD with it. Nothing moves on unless a
 * test steps frames itself.
 */
#include "engine/ui/UIText.h"
#include "framework/base/BaseService.h"
#include "framework/config/ConfigManager.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/entry/Constant.h"
#include "game/entry/ProcedureMain.h"
#include "game/forms/ResultForm.h"
#include "game/hud/GameForm.h"
#include "game/modes/GameOverEventArgs.h"
#include "tests/game/forms/GameFormsFixture.h"
#include "tests/game/support/RunTestDoubles.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
using namespace Quorvane;

// A run of the main procedure (over a test mode) with the real game and result forms.
class GameFormRunTest : public ::testing::Test, protected FormTests::GameFormsFixture
{
  protected:
    GameFormRunTest()
    {
        GameEntry::Config().AddConfig("Scene.Menu", "1");
        ProcedureMain::Desc desc;
        // The procedure gets a factory and owns the mode it makes; the raw pointer is noted before
        // ownership passes on, so the tests can still set the mode's fields.
        desc.Games.emplace_back(GameMode::Simple,
                                [this]
                                {
                                    auto made = std::make_unique<GameTests::TestGame>();
                                    simple = made.get();
                                    return made;
                                });
        desc.ChangeSceneProcedure = typeid(GameTests::TestChangeScene);
        std::vector<std::unique_ptr<Framework::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureMain>(std::move(desc)));
        procedures.push_back(std::make_unique<GameTests::TestChangeScene>());
        GameEntry::Procedure().Initialize(std::move(procedures));
        main = GameEntry::Procedure().GetProcedure<ProcedureMain>();
        // The mode is written before the procedure starts, so it is already there when the run
        // begins.
        GameEntry::DataNode().SetInt(Constant::DataNode::GameMode, ToValue(GameMode::Simple));
        GameEntry::Procedure().StartProcedure<ProcedureMain>();
        // Opening a form takes a load and further frames; without them GameFormLogic would have no
        // form to give the tests.
        LoadAndFrame();
        Frame();
    }
    const std::string& Text(const UGuiForm& form, const char* path)
    {
        return Child(form, path).GetComponent<Engine::UIText>()->Text();
    }

    // Not owned, and null until the procedure has called the factory.
    GameTests::TestGame* simple = nullptr;
    ProcedureMain* main = nullptr;
};

TEST_F(GameFormRunTest, TheProcedureCapturesTheHudAndWritesItsTimer)
{
    auto* form = dynamic_cast<GameForm*>(main->GameFormLogic());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ProcedureMain(), main);
    // Fractions of a second are cut off and seconds padded to two digits: 125.7 becomes 125, which
    // is 2 minutes and 05; rounding would show 2:06.
    simple->GameLevelTime = 125.7f;
    Frame();
    EXPECT_EQ(form->TimeText->Text(), "2:05");
}

TEST_F(GameFormRunTest, PausingFromTheHudShowsThePauseTextsAndStopsTheGame)
{
    auto* form = dynamic_cast<GameForm*>(main->GameFormLogic());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Press(*form, "PauseBtn"), Engine::UIClickResult::Delivered);
    LoadAndFrame();
    Frame();
    auto* result = dynamic_cast<ResultForm*>(main->ResultFormLogic());
    ASSERT_NE(result, nullptr);
    Seconds(0.5f);
    EXPECT_EQ(Text(*result, "Panel/TooltipText"), "游戏暂停中...");
    // The speed is read only after about 1.1 seconds on the result form, not straight after the
    // press. Going on, by contrast, restores speed 1 with no frame in between.
    Seconds(0.6f);
    EXPECT_EQ(GameEntry::Base().GameSpeed(), 0.0f);
    EXPECT_EQ(Press(*result, "Panel/GoOnBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(GameEntry::Base().GameSpeed(), 1.0f);
    EXPECT_FALSE(main->IsGamePause);
}

TEST_F(GameFormRunTest, GameOverClosesTheHudAndTheResultFormReadsLost)
{
    auto* form = dynamic_cast<GameForm*>(main->GameFormLogic());
    ASSERT_NE(form, nullptr);
    // Fire queues the event, so the HUD closes only in the following frame.
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<GameOverEventArgs>());
    Frame();
    EXPECT_FALSE(form->Available());
    LoadAndFrame();
    Frame();
    auto* result = dynamic_cast<ResultForm*>(main->ResultFormLogic());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Text(*result, "Panel/TooltipText"), "游戏失败！");
    // A lost game cannot be continued, so the button used after a pause is hidden.
    EXPECT_FALSE(Child(*result, "Panel/GoOnBtn").ActiveSelf());
}
} // namespace
