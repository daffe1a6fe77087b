/*
 * Checks the config store: parsing tab-separated text, reading values in four forms, adding and
 * removing them, and loading files through events. Parsing is all or nothing, so a bad line
 * anywhere leaves the store as it was before the file. A load takes two steps after the request:
 * the loader's Pump finishes the reading and parsing, then the event manager's Update delivers the
 * queued outcome to the listeners. The tests share a fixture with a fake loader and a log capture,
 * since most refusals are seen as warnings.
 */
#include "framework/config/ConfigManager.h"

#include "engine/core/Log.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Framework::EventHandler;
using Framework::GameEventArgs;
using Framework::LoadConfigFailureEventArgs;
using Framework::LoadConfigSuccessEventArgs;

class ConfigStore : public ::testing::Test
{
  protected:
    // Members are built in this order and destroyed in reverse, so the loader and the events must
    // stay above the config store that is constructed from them.
    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    Framework::ConfigManager config{loader, events};
    Engine::LogCapture log;
};

TEST_F(ConfigStore, TheSceneMenuLineDefinesAnIntOneThatIsNotABool)
{
    ASSERT_TRUE(config.ParseConfig("\tScene.Menu\t\t1"));
    EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
    // The default of true is not used, because the name exists: its bool form is false, and
    // defaults serve absent names.
    EXPECT_FALSE(config.GetBool("Scene.Menu", true));
    EXPECT_FLOAT_EQ(config.GetFloat("Scene.Menu"), 1.0f);
    EXPECT_EQ(config.GetString("Scene.Menu"), "1");
    EXPECT_TRUE(log.Lines().empty());
}

// One value text with the four forms it should be read as; a form the text does not fit is false
// or zero.
struct ValueCase
{
    std::string Value;
    bool Bool;
    int Int;
    float Float;
};

TEST_F(ConfigStore, EveryValueIsKeptInFourFormsAtOnce)
{
    // "2.5" gives the int 0, not 2: a text that is not an int as a whole is not cut down to one.
    // An empty value is accepted too.
    const std::vector<ValueCase> cases = {
        {"true", true, 0, 0.0f},  {"FALSE", false, 0, 0.0f}, {"2.5", false, 0, 2.5f},
        {"-3", false, -3, -3.0f}, {"abc", false, 0, 0.0f},   {"", false, 0, 0.0f},
    };
    std::string text = "# name\tcomment\tvalue\r\n";
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        // The leading tab makes column 0 empty, which puts the name in column 1, the comment in 2
        // and the value in 3.
        text += "\tKey" + std::to_string(i) + "\tcomment\t" + cases[i].Value + "\r\n";
    }
    ASSERT_TRUE(config.ParseConfig(text));
    ASSERT_EQ(config.Count(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const std::string key = "Key" + std::to_string(i);
        EXPECT_EQ(config.GetBool(key), cases[i].Bool) << cases[i].Value;
        EXPECT_EQ(config.GetInt(key), cases[i].Int) << cases[i].Value;
        EXPECT_FLOAT_EQ(config.GetFloat(key), cases[i].Float) << cases[i].Value;
        EXPECT_EQ(config.GetString(key), cases[i].Value);
    }
}

TEST_F(ConfigStore, ALineWithFiveColumnsFailsTheWholeFile)
{
    // The second line splits into "", "Scene.Main", "", "3" and "extra", one column more than the
    // four a line must have.
    const std::string text = "\tScene.Menu\t\t1\n\tScene.Main\t\t3\textra\n";
    EXPECT_FALSE(config.ParseConfig(text));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Can not parse config '" + text + "'."), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "failed at line 2"));
    // The first line was valid on its own, yet it is not kept.
    EXPECT_EQ(config.Count(), 0);
    EXPECT_FALSE(config.HasConfig("Scene.Menu"));
}

TEST_F(ConfigStore, ADuplicateOrEmptyNameFailsTheFile)
{
    EXPECT_FALSE(config.ParseConfig("\tScene.Menu\t\t1\n\tScene.Menu\t\t2\n"));
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Warning,
                  "Can not add raw string with config name 'Scene.Menu' which may be invalid or duplicate."),
        1);
    EXPECT_EQ(config.Count(), 0);

    // A name already in the store counts as a duplicate for a later file, and the failed file must
    // not overwrite or remove it: the value is still 3 at the end.
    ASSERT_TRUE(config.AddConfig("Scene.Main", "3"));
    EXPECT_FALSE(config.ParseConfig("\tScene.Main\t\t4\n"));
    EXPECT_FALSE(config.ParseConfig("\t\t\t4\n"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Can not add raw string with config name '' which may be invalid or duplicate."),
              1);
    EXPECT_EQ(config.GetInt("Scene.Main"), 3);
}

TEST_F(ConfigStore, AFileOfFortyThousandLinesLoadsWholeAndADuplicateAtItsEndFailsIt)
{
    std::string text;
    for (int i = 0; i < 40000; ++i)
    {
        text += "\tKey." + std::to_string(i) + "\t\t" + std::to_string(i) + "\n";
    }
    // The fault comes after 40000 good lines, so all of them have to be dropped. If one stayed,
    // the parse below would fail on it as a duplicate.
    EXPECT_FALSE(config.ParseConfig(text + "\tKey.0\t\tagain\n"));
    EXPECT_EQ(config.Count(), 0);
    ASSERT_TRUE(config.ParseConfig(text));
    EXPECT_EQ(config.Count(), 40000);
    EXPECT_EQ(config.GetInt("Key.39999"), 39999);
}

TEST_F(ConfigStore, AbsentNamesGiveTheDefault)
{
    // Giving a default keeps the log quiet; the call without one returns 0 and warns.
    EXPECT_EQ(config.GetInt("Nope", 5), 5);
    EXPECT_EQ(config.GetString("Nope", "x"), "x");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(config.GetInt("Nope"), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Config 'Nope' is not present."), 1);
}

TEST_F(ConfigStore, AddAndRemoveValues)
{
    EXPECT_TRUE(config.AddConfig("A", true, 1, 2.0f, "a"));
    EXPECT_FALSE(config.AddConfig("A", "2"));
    EXPECT_FALSE(config.AddConfig("", "2"));
    EXPECT_TRUE(config.AddConfig("B", "2"));
    EXPECT_TRUE(config.RemoveConfig("A"));
    EXPECT_FALSE(config.RemoveConfig("A"));
    EXPECT_EQ(config.Count(), 1);
    config.RemoveAllConfigs();
    EXPECT_EQ(config.Count(), 0);
}

// Writes both kinds of event into one list, so a single comparison checks their order as well as
// their content. UserData holds that of the latest event.
struct ConfigListener : Engine::Object
{
    void OnSuccess(Engine::Object*, const GameEventArgs& e)
    {
        // The cast relies on the subscription: this handler must be bound to the success event's
        // id alone.
        const auto& args = static_cast<const LoadConfigSuccessEventArgs&>(e);
        Heard.push_back("ok " + args.ConfigName + " " + args.ConfigAssetName);
        UserData = args.UserData.Get();
    }
    void OnFailure(Engine::Object*, const GameEventArgs& e)
    {
        const auto& args = static_cast<const LoadConfigFailureEventArgs&>(e);
        Heard.push_back("failed " + args.ConfigName + ": " + args.ErrorMessage);
        UserData = args.UserData.Get();
    }
    std::vector<std::string> Heard;
    Engine::Object* UserData = nullptr;
};

TEST_F(ConfigStore, LoadingReportsSuccessAndFailureOnTheNextBusUpdate)
{
    ConfigListener listener;
    events.Subscribe(LoadConfigSuccessEventArgs::EventId,
                     EventHandler::Bind<&ConfigListener::OnSuccess>(&listener));
    events.Subscribe(LoadConfigFailureEventArgs::EventId,
                     EventHandler::Bind<&ConfigListener::OnFailure>(&listener));
    loader.SetText("Assets/GameMain/Configs/DefaultConfig.txt", "\tScene.Menu\t\t1\n\tScene.Main\t\t3\n");
    // The tab after the 1 opens a fifth column; even an empty one fails the line.
    loader.SetText("Assets/GameMain/Configs/Broken.txt", "\tScene.Menu\t\t1\t\n");

    EXPECT_TRUE(config.LoadConfig("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt",
                                  Engine::UserData(&listener)));
    EXPECT_TRUE(config.LoadConfig("Broken", "Assets/GameMain/Configs/Broken.txt"));
    // True means the request was accepted. That the asset is missing comes out later, as a failure
    // event, while an empty name is refused at once.
    EXPECT_TRUE(config.LoadConfig("Missing", "Assets/GameMain/Configs/Missing.txt"));
    EXPECT_FALSE(config.LoadConfig("", "Assets/GameMain/Configs/.txt"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Config name is invalid."), 1);
    loader.Pump();
    // Pump has finished the loads, but their events wait in the queue until Update.
    EXPECT_TRUE(listener.Heard.empty());
    events.Update(0, 0);

    EXPECT_EQ(listener.Heard,
              (std::vector<std::string>{
                  "ok DefaultConfig Assets/GameMain/Configs/DefaultConfig.txt",
                  "failed Broken: Can not parse config at line 1: the line has 5 columns where a config line "
                  "has 4.",
                  "failed Missing: Asset 'Assets/GameMain/Configs/Missing.txt' is not found."}));
    EXPECT_EQ(config.GetInt("Scene.Main"), 3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Config 'Assets/GameMain/Configs/Broken.txt' failed at line 1"));
}
} // namespace
