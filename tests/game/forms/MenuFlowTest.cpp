/*
 * Runs the whole game from its real start instead of a single form. One test goes from preloading
 * through the menu and the level select into the main scene, then checks the level and mode left
 * in the data nodes. The other feeds a broken config file and checks that the loading form stays
 * and names it. Layouts load over several frames, so frames must pass after a press before the
 * next form is looked up.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIText.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/ui/UIManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureChangeScene.h"
#include "game/entry/ProcedureMain.h"
#include "game/entry/ProcedureMenu.h"
#include "game/entry/ProcedurePreload.h"
#include "game/forms/LevelForm.h"
#include "game/forms/LoadForm.h"
#include "game/forms/MenuForm.h"
#include "game/forms/UIExtension.h"
#include "tests/game/entry/StartupFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using namespace GameTests;

template <typename TForm> TForm* OpenForm(UIFormId id)
{
    // Null when the form is not open or its logic has another type; the tests also use this to
    // show that a form has gone.
    return dynamic_cast<TForm*>(UIExtension::GetUIForm(GameEntry::UI(), id));
}

Engine::UIClickResult Press(StartupFixture& game, const UGuiForm& form, const char* path)
{
    Engine::GameObject* button = form.GetGameObject().Find(path);
    EXPECT_NE(button, nullptr) << path;
    // A wrong path fails the check above and ends as NotFound, so the null button is never
    // dereferenced.
    return button != nullptr ? Engine::UIDriver::Press(game.App, *button) : Engine::UIClickResult::NotFound;
}

TEST(MenuFlow, TheRealStartShowsTheMenuAndTheFirstLevelGoesFromTheLevelSelectIntoTheMainScene)
{
    Engine::LogCapture log;
    StartupFixture game;
    ASSERT_TRUE(game.Create());
    ASSERT_TRUE(game.RunUntil<ProcedureMenu>());
    game.Frame(3); // the menu's layout loads
    // The loading screen went away once the menu scene was in.
    EXPECT_EQ(OpenForm<LoadForm>(UIFormId::LoadForm), nullptr);

    auto* menu = OpenForm<MenuForm>(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    auto* procedure = GameEntry::Procedure().GetProcedure<ProcedureMenu>();
    // The menu and the level select must hold the same procedure, because EnterBtn flags the start
    // on the one the level select was given.
    EXPECT_EQ(menu->Procedure(), procedure);
    EXPECT_EQ(Press(game, *menu, "StartBtn"), Engine::UIClickResult::Delivered);
    game.Frame(3);
    auto* levels = OpenForm<LevelForm>(UIFormId::LevelForm);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Procedure(), procedure);

    EXPECT_EQ(Press(game, *levels, "EnterBtn"), Engine::UIClickResult::Delivered);
    // Leaves up to 1200 frames for the change to the main scene.
    ASSERT_TRUE(game.RunUntil<ProcedureMain>(1200));
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::CurrentLevel), 9001);
    // StartBtn chose this mode in the menu; it has to survive the change of scene.
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::GameMode), ToValue(GameMode::Simple));
    EXPECT_EQ(OpenForm<LevelForm>(UIFormId::LevelForm), nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "has no widget"));
}

TEST(MenuFlow, AStartUpThatStopsShowsTheFileThatFailedOnTheLoadingScreen)
{
    StartupOptions options;
    // This content replaces the real config and makes preloading fail.
    options.Files["Assets/GameMain/Configs/DefaultConfig.txt"] = "\tScene.Menu\tmenu\t1\textra\n";
    StartupFixture game(options);
    ASSERT_TRUE(game.Create());
    // The run has to use up its 240 frames: reaching the scene change would mean the broken file
    // was let through.
    EXPECT_FALSE(game.RunUntil<ProcedureChangeScene>(240));

    auto* loading = OpenForm<LoadForm>(UIFormId::LoadForm);
    ASSERT_NE(loading, nullptr);
    // The form watches the very procedure that preloads, so the failure and the file name come
    // from the real load.
    EXPECT_EQ(loading->LoadingStatus(), GameEntry::Procedure().GetProcedure<ProcedurePreload>());
    Engine::GameObject* failure = loading->GetGameObject().Find("FailureText");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->ActiveInHierarchy());
    const std::string& text = failure->GetComponent<Engine::UIText>()->Text();
    // The path must appear unchanged both here and in the translated text below; only the words
    // around it differ.
    EXPECT_NE(text.find("Assets/GameMain/Configs/DefaultConfig.txt"), std::string::npos) << text;
    // Drawn in the desktop's language (English here), in words of its own.
    EXPECT_EQ(failure->GetComponent<Engine::UIText>()->ShownPlainText(
                  &game.App.GetSubsystem<Engine::UIEventSystem>()->Translator()),
              "Loading failed: Assets/GameMain/Configs/DefaultConfig.txt");
}
} // namespace
