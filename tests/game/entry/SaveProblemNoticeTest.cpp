/*
 * Checks the prompt that tells the player when progress can not be saved, by giving the game a
 * data path that is taken by a plain file. One test starts without a mode, dismisses the prompt,
 * lets more saves fail and then frees the path to see the recovery message. The other starts in a
 * level and expects the prompt together with the game form. The folder object is declared before
 * the game in both, so it is cleaned up only after the game has gone.
 */
#include "game/entry/SaveProblemNotice.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIText.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/GameEntry.h"
#include "game/forms/TipsSmallForm.h"
#include "game/forms/UIExtension.h"
#include "tests/game/support/GameOnFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace
{
using namespace Quorvane;
using GameTests::GameOnFolder;
namespace fs = std::filesystem;

// Null when the form is not open and also when the open form has another type.
TipsSmallForm* Prompt()
{
    return dynamic_cast<TipsSmallForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::TipsSmallForm));
}

std::string PromptText()
{
    TipsSmallForm* prompt = Prompt();
    return prompt == nullptr
               ? std::string()
               : prompt->GetGameObject().Find("Panel/TipsText")->GetComponent<Engine::UIText>()->Text();
}

// Matches only the start of the message, so the count does not depend on the path that follows.
int SaveErrors(const Engine::LogCapture& log)
{
    int count = 0;
    for (const Engine::LogLine& line : log.Lines())
    {
        count += line.Level == Engine::LogLevel::Error && line.Text.starts_with("Can not save settings to")
                     ? 1
                     : 0;
    }
    return count;
}

// A data folder that can not be written: a file stands where it should be.
struct UnwritableFolder
{
    // The members below are initialised before this body runs, Parent first because Folder is
    // built from it. With a file at Folder no directory can be made there, while Parent stays
    // writable, so removing that one file is enough to let saves work.
    UnwritableFolder()
    {
        fs::remove_all(Parent);
        fs::create_directories(Parent);
        std::ofstream(Folder) << "not a folder";
    }
    ~UnwritableFolder() { fs::remove_all(Parent); }
    fs::path Parent = fs::path(::testing::TempDir()) / ("quorvane-unwritable-" + std::to_string(::getpid()));
    fs::path Folder = Parent / "data";
};

TEST(SaveProblemNotice, ThePlayerInTheMenuIsToldOnceWhereProgressCanNotBeSavedAndOnceWhenItIsAgain)
{
    UnwritableFolder data;
    Engine::LogCapture log;
    GameOnFolder game(data.Folder, std::nullopt);
    ASSERT_TRUE(game.Started);
    ASSERT_TRUE(game.RunUntil([] { return Prompt() != nullptr && !PromptText().empty(); }, 20.0f));
    const std::string told = PromptText();
    EXPECT_NE(told.find("进度无法保存到 " + data.Folder.string()), std::string::npos) << told;
    Prompt()->OnSureBtnClick();

    // More saves fail (a level unlocked, the sound set): no second prompt, no second error.
    GameEntry::Setting().SetBool("Setting.Level9002", true);
    GameEntry::Setting().Save();
    // The condition is never true, so this simply runs three seconds of frames, time enough for an
    // unwanted second prompt to show.
    game.RunUntil([] { return false; }, 3.0f);
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_EQ(SaveErrors(log), 1);
    // A failed save must not drop the value from memory.
    EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.Level9002"));

    // Room again: the next save works and says so, once.
    fs::remove(data.Folder);
    EXPECT_TRUE(GameEntry::Setting().Save());
    ASSERT_TRUE(game.RunUntil([] { return Prompt() != nullptr && !PromptText().empty(); }, 5.0f));
    EXPECT_EQ(PromptText(), SaveProblemNotice::RecoveredText);
    // The value was set while saves were failing, so finding it on disk shows that the later save
    // wrote what had piled up.
    Framework::SettingManager reread(data.Folder);
    reread.Load();
    EXPECT_TRUE(reread.GetBool("Setting.Level9002"));
}

TEST(SaveProblemNotice, ThePlayerInARunIsToldOverTheHud)
{
    UnwritableFolder data;
    GameOnFolder game(data.Folder, GameMode::Simple, 9001);
    ASSERT_TRUE(game.Started);
    ASSERT_TRUE(game.RunUntil([] { return Prompt() != nullptr && !PromptText().empty(); }, 20.0f));
    EXPECT_TRUE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::GameForm));
    EXPECT_NE(PromptText().find(data.Folder.string()), std::string::npos);
}
} // namespace
