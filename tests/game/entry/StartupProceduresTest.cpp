/*
 * Runs the real startup through StartupFixture and checks which procedures it passes, what it
 * leaves in the settings, sound and scene services, and where it stops when content is wrong. The
 * options replace content files, stored settings and the locale before the game is created. Create
 * enters the launch, and RunUntil then ticks frames while the fixture notes the procedure at the
 * end of each one. Tests on failures attach their event recorders before Create, so no request for
 * the loading screen is missed.
 */
#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "framework/base/BaseService.h"
#include "framework/config/ConfigManager.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/data/QualitySettings.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureChangeScene.h"
#include "game/entry/ProcedureCheckVersion.h"
#include "game/entry/ProcedureLaunch.h"
#include "game/entry/ProcedureMain.h"
#include "game/entry/ProcedureMenu.h"
#include "game/entry/ProcedurePreload.h"
#include "game/entry/ProcedureSplash.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/entry/StartupFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using namespace GameTests;
using Engine::LogLevel;
using Framework::Language;

constexpr const char* MenuScene = "Assets/GameMain/Scenes/Menu.scene.json";
constexpr const char* MainScene = "Assets/GameMain/Scenes/Main.scene.json";
// This path and the next are used as keys for replacement files, so they must equal the paths the
// game loads; otherwise the real content would be read and the failure tests would test nothing.
constexpr const char* ConfigAsset = "Assets/GameMain/Configs/DefaultConfig.txt";
constexpr const char* SceneTableAsset = "Assets/GameMain/DataTables/Scene.txt";

// Dereferences without a check, so it may be called only while a game with sound and its Music
// group exists.
const Framework::SoundGroup& MusicGroup()
{
    return *GameEntry::Sound()->GetSoundGroup("Music");
}

// Whether the loading screen was asked for with this procedure as user data (it opened, or its
// layout had no form logic to open with; either way the request was made).
struct LoadingScreenRequests
{
    // The recorders hear only events fired after this point, so build this before the game is
    // created.
    explicit LoadingScreenRequests(Framework::EventManager& events) : Opened(events), Failed(events) {}

    // Compares the user data by identity, so a form opened for another procedure does not count. A
    // success is accepted for whichever form it was, while a failure must also name the LoadForm
    // asset.
    bool AskedFor(const Engine::Object* procedure) const
    {
        for (const auto& seen : Opened.Events)
        {
            if (seen.Copy.UserData.Refers(procedure))
                return true;
        }
        for (const auto& seen : Failed.Events)
        {
            if (seen.Copy.UserData.Refers(procedure) &&
                seen.Copy.UIFormAssetName.find("LoadForm") != std::string::npos)
                return true;
        }
        return false;
    }

    FrameworkTests::EventRecorder<Framework::OpenUIFormSuccessEventArgs> Opened;
    FrameworkTests::EventRecorder<Framework::OpenUIFormFailureEventArgs> Failed;
};

TEST(Startup, GoesFromTheLaunchThroughPreloadAndTheSceneChangeToTheMenuWithItsMusicAtSixTenths)
{
    Engine::LogCapture log;
    StartupFixture game;
    ASSERT_TRUE(game.Create());
    ASSERT_TRUE(game.RunUntil<ProcedureMenu>());

    // The launch is not in the list: Create has already run it, and the fixture notes a procedure
    // only after a tick, when the splash is current.
    const std::vector<std::type_index> expected{typeid(ProcedureSplash), typeid(ProcedureCheckVersion),
                                                typeid(ProcedurePreload), typeid(ProcedureChangeScene),
                                                typeid(ProcedureMenu)};
    EXPECT_EQ(game.Visited, expected);

    // Every preload key came in: the config and the fourteen tables.
    const auto& flags = GameEntry::Procedure().GetProcedure<ProcedurePreload>()->LoadedFlags();
    // One config and fourteen tables give 15. The size is checked because the loop below would
    // pass on an empty map.
    EXPECT_EQ(flags.size(), 15u);
    for (const auto& [key, loaded] : flags)
    {
        EXPECT_TRUE(loaded) << key;
    }
    // The id of the scene last changed to stays in the procedure data; 1 is the row of the menu
    // scene.
    EXPECT_EQ(GameEntry::Procedure().GetProcedure<ProcedureMenu>()->GetData<int>(
                  Constant::ProcedureData::NextSceneId),
              1);
    EXPECT_TRUE(GameEntry::Scene()->SceneIsLoaded(MenuScene));
    EXPECT_EQ(GameEntry::Procedure().GetProcedure<ProcedureChangeScene>()->LoadProgress(), 1.0f);

    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Init language settings complete, current language is 'English'."));
    // Counted, not just searched for, so that a step run twice fails the test.
    EXPECT_EQ(log.Count(LogLevel::Info, "Init current variant complete."), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Init quality settings complete."), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Init sound settings complete."), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Init resource complete."), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Load scene 'Assets/GameMain/Scenes/Menu.scene.json' OK."), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "当前运行平台是："));

    // The build info and the built-in dictionary of the current language.
    EXPECT_EQ(GameEntry::Base().GameVersion(), Engine::Version());
    EXPECT_GT(GameEntry::Base().InternalApplicationVersion(), 0);
    EXPECT_EQ(GameEntry::Localization().GetRawString("Menu.StartGame"), "Start Game");
    EXPECT_EQ(GameEntry::Resource()->CurrentVariant(), "en-us");

    // The launch applied the stored 0.3, then the menu raised it.
    EXPECT_FLOAT_EQ(MusicGroup().Volume(), ProcedureMenu::MenuMusicVolume);
    // The menu must have changed the stored value as well as the volume of the group.
    EXPECT_FLOAT_EQ(GameEntry::Setting().GetFloat(Constant::Setting::MusicVolume), 0.6f);
    // Gives the music a few frames to load before it is counted as playing.
    game.Frame(3);
    EXPECT_EQ(MusicGroup().PlayingSoundCount(), 1);
}

TEST(Startup, TheDesktopStartsAtTheQualityOfItsDeviceModelUnlessOneIsStored)
{
    {
        StartupFixture game;
        ASSERT_TRUE(game.Create());
        EXPECT_EQ(QualitySettings::Of(game.App)->QualityLevel(), QualityLevelType::Fantastic);
    }
    {
        // In a scope of its own, as the one above, so two games never exist at once.
        StartupFixture game;
        GameLaunchDesc desc;
        // A model the game does not know falls to the lowest level, which also halves the render
        // scale, while the default description above gives Fantastic.
        desc.DeviceModel = "Unknown Gadget";
        ASSERT_TRUE(game.Create(desc));
        EXPECT_EQ(QualitySettings::Of(game.App)->QualityLevel(), QualityLevelType::Fastest);
        EXPECT_FLOAT_EQ(QualitySettings::Of(game.App)->RenderScale(), 0.5f);
    }
}

// One start of the game. Locale goes in as LANG and Stored as a setting from an earlier run; the
// rest is what must hold after the launch.
struct LanguageCase
{
    const char* Locale;
    const char* Stored; // empty: nothing stored
    Language Expected;
    // Empty when the launch must write nothing. It differs from Stored only where English was
    // chosen as the fallback: "German" becomes "English", but "Klingon" is left as it was.
    const char* StoredAfter;
    const char* StartGameText;
};

class StartupLanguage : public ::testing::TestWithParam<LanguageCase>
{
};

TEST_P(StartupLanguage, PicksStoredThenSystemLanguageAndFallsBackToEnglish)
{
    const LanguageCase& c = GetParam();
    StartupOptions options;
    options.Environment = {{"LANG", c.Locale}};
    // With no stored strings the fixture writes no settings file at all, which is what a first
    // start looks like; storing an empty string would be another case.
    if (*c.Stored != '\0')
    {
        options.StoredStrings[std::string(Constant::Setting::Language)] = c.Stored;
    }
    StartupFixture game(options);
    ASSERT_TRUE(game.Create()); // the launch runs as it is entered

    EXPECT_EQ(GameEntry::Localization().GetLanguage(), c.Expected);
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language), c.StoredAfter);
    EXPECT_EQ(GameEntry::Localization().GetRawString("Menu.StartGame"), c.StartGameText);
    // What was written must survive the run.
    Framework::SettingManager reread(game.SettingsFolder);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString(Constant::Setting::Language), c.StoredAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupLanguage,
    ::testing::Values(
        // A French device starts in English and stores it.
        LanguageCase{"fr_FR.UTF-8", "", Language::English, "English", "Start Game"},
        // A stored Korean beats a Chinese system language.
        LanguageCase{"zh_CN.UTF-8", "Korean", Language::Korean, "Korean", "게임 시작"},
        // A supported system language is used and nothing is stored.
        LanguageCase{"zh_TW.UTF-8", "", Language::ChineseTraditional, "", "開始遊戲"},
        // A stored name that is no language keeps the system language.
        LanguageCase{"zh_CN.UTF-8", "Klingon", Language::ChineseSimplified, "Klingon", "开始游戏"},
        // A stored language the game does not speak becomes English.
        LanguageCase{"ko_KR.UTF-8", "German", Language::English, "English", "Start Game"}));

TEST(Startup, ASceneRowWithoutMusicStartsNoMusic)
{
    StartupOptions options;
    // Columns are split by tabs after an empty first one: id, note, scene, music id. Row 1 has
    // music 0, which means none. Row 3 stays because this text replaces the whole table.
    options.Files[SceneTableAsset] = "\t1\tmenu without music\tMenu\t0\n\t3\tcity\tMain\t2\n";
    StartupFixture game(options);
    ASSERT_TRUE(game.Create());
    ASSERT_TRUE(game.RunUntil<ProcedureMenu>());
    game.Frame(3);
    EXPECT_EQ(MusicGroup().PlayingSoundCount(), 0);
    // A sound that is still loading is not playing yet, so the zero above would not be enough by
    // itself.
    EXPECT_EQ(GameEntry::Sound()->LoadingSoundCount(), 0);
}

TEST(Startup, AConfigWithAFiveColumnLineStopsThePreloadAndShowsWhy)
{
    Engine::LogCapture log;
    StartupOptions options;
    // The first line splits into five columns: the empty one before the tab, "Scene.Menu", "menu",
    // "1" and "extra". The second has the usual four and is good by itself.
    options.Files[ConfigAsset] = "\tScene.Menu\tmenu\t1\textra\n\tScene.Main\tcity\t3\n";
    StartupFixture game(options);
    LoadingScreenRequests screens(game.Root.Event());
    ASSERT_TRUE(game.Create());
    // Meant to run out: 240 frames at 60 a second are four seconds in which the preload must not
    // move on.
    EXPECT_FALSE(game.RunUntil<ProcedureChangeScene>(240));

    auto* preload = GameEntry::Procedure().GetProcedure<ProcedurePreload>();
    ASSERT_EQ(GameEntry::Procedure().CurrentProcedure(), preload);
    EXPECT_FALSE(preload->LoadedFlags().at("Config.DefaultConfig"));
    // One failed file does not keep the others from loading.
    EXPECT_TRUE(preload->LoadedFlags().at("DataTable.Finery"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Can not load config 'DefaultConfig' from "
                             "'Assets/GameMain/Configs/DefaultConfig.txt' with error message '"));

    // Not silent: the failure names the file and the reason, and the loading screen was asked for.
    ASSERT_TRUE(preload->HasFailed());
    EXPECT_NE(preload->FailureText().find(ConfigAsset), std::string::npos) << preload->FailureText();
    EXPECT_NE(preload->FailureText().find("DefaultConfig"), std::string::npos);
    EXPECT_TRUE(screens.AskedFor(preload));
    // And the game does not go on with the data missing.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "当前运行平台是："));
    // The good second line is not taken over either, so a broken config leaves no half-read
    // values.
    EXPECT_FALSE(GameEntry::Config().HasConfig("Scene.Main"));
}

TEST(Startup, ASceneIdWithoutARowLeavesTheSceneChangeWithTheReason)
{
    Engine::LogCapture log;
    StartupOptions options;
    // Both lines are well formed, so the preload passes; the fault shows only when the scene
    // change looks for row 7.
    options.Files[ConfigAsset] = "\tScene.Menu\tmenu\t7\n\tScene.Main\tcity\t3\n";
    StartupFixture game(options);
    LoadingScreenRequests screens(game.Root.Event());
    ASSERT_TRUE(game.Create());
    ASSERT_TRUE(game.RunUntil<ProcedureChangeScene>());
    // Half a second more, to see that the procedure stays where it is and that the warning below
    // comes once and not on each frame.
    game.Frame(30);

    auto* change = GameEntry::Procedure().GetProcedure<ProcedureChangeScene>();
    EXPECT_EQ(GameEntry::Procedure().CurrentProcedure(), change);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can not load scene '7' from data table."), 1);
    EXPECT_TRUE(change->HasFailed());
    EXPECT_NE(change->FailureText().find("'7'"), std::string::npos) << change->FailureText();
    EXPECT_TRUE(screens.AskedFor(change));
    // The failure comes before a scene is loaded, so there is none to clean up.
    EXPECT_TRUE(GameEntry::Scene()->GetLoadedSceneAssetNames().empty());
}

TEST(Startup, ARunnerStartGoesFromTheMenuStraightIntoTheMainScene)
{
    StartupFixture game;
    GameLaunchDesc desc;
    desc.StartMode = GameMode::Simple;
    desc.StartLevel = 9003;
    ASSERT_TRUE(game.Create(desc));
    // Twice the default number of frames, since this way has two scene changes in it.
    ASSERT_TRUE(game.RunUntil<ProcedureMain>(1200));

    // The scene change stands here twice. The fixture leaves out a procedure only when it equals
    // the last one noted, so the second visit, after the menu, is a new entry.
    const std::vector<std::type_index> expected{typeid(ProcedureSplash),  typeid(ProcedureCheckVersion),
                                                typeid(ProcedurePreload), typeid(ProcedureChangeScene),
                                                typeid(ProcedureMenu),    typeid(ProcedureChangeScene),
                                                typeid(ProcedureMain)};
    EXPECT_EQ(game.Visited, expected);
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::GameMode), ToValue(GameMode::Simple));
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::CurrentLevel), 9003);
    // The second scene change has replaced the 1 of the menu with 3, the row of the main scene.
    EXPECT_EQ(GameEntry::Procedure().GetProcedure<ProcedureMain>()->GetData<int>(
                  Constant::ProcedureData::NextSceneId),
              3);
    game.Frame(3);
    EXPECT_TRUE(GameEntry::Scene()->SceneIsLoaded(MainScene));
    EXPECT_FALSE(GameEntry::Scene()->SceneIsLoaded(MenuScene));
    // One and not two: the music of the menu must not play on beside that of the main scene.
    EXPECT_EQ(MusicGroup().PlayingSoundCount(), 1);
}
} // namespace
