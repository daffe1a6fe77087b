/*
 * Checks how the game's config file is loaded by name and which lines its parser accepts. Text is
 * placed in a fake loader under the path the extension is expected to build, then the load is
 * requested, pumped and followed by an event update, after which the counters in Outcome show how
 * it ended.
 */
#include "game/data/ConfigExtension.h"

#include "engine/core/Log.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Quorvane;
using Engine::LogLevel;

struct Outcome : Engine::Object
{
    void OnSuccess(Engine::Object*, const Framework::GameEventArgs&) { ++Successes; }
    void OnFailure(Engine::Object*, const Framework::GameEventArgs&) { ++Failures; }
    int Successes = 0;
    int Failures = 0;
};

class GameConfig : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        events.Subscribe(Framework::LoadConfigSuccessEventArgs::EventId,
                         Framework::EventHandler::Bind<&Outcome::OnSuccess>(&outcome));
        events.Subscribe(Framework::LoadConfigFailureEventArgs::EventId,
                         Framework::EventHandler::Bind<&Outcome::OnFailure>(&outcome));
    }

    // The order matters: the text must be in place before the request is served, and the outcome
    // is read only after both Pump and Update.
    void Load(std::string text)
    {
        loader.SetText("Assets/GameMain/Configs/DefaultConfig.txt", std::move(text));
        ASSERT_TRUE(ConfigExtension::LoadConfig(config, "DefaultConfig"));
        loader.Pump();
        events.Update(0.0f, 0.0f);
    }

    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    Framework::ConfigManager config{loader, events};
    Outcome outcome;
    Engine::LogCapture log;
};

TEST_F(GameConfig, ALineWithEmptyCommentColumnsDefinesAllFourReadings)
{
    // Splits at the tabs into an empty column, the name, an empty column and the value.
    Load("\tScene.Menu\t\t1\n");
    EXPECT_EQ(outcome.Successes, 1);
    EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
    // The default of true shows that the stored entry is what gets read: "1" does not count as
    // true.
    EXPECT_FALSE(config.GetBool("Scene.Menu", true));
    EXPECT_FLOAT_EQ(config.GetFloat("Scene.Menu"), 1.0f);
}

TEST_F(GameConfig, ALineWithFiveColumnsFailsTheWholeFile)
{
    const std::string text = "\tScene.Menu\t\t1\n\tScene.Main\t\t3\textra\n";
    Load(text);
    EXPECT_EQ(outcome.Failures, 1);
    EXPECT_EQ(outcome.Successes, 0);
    // The first line is valid by itself, yet the five columns of the second discard it too: a file
    // loads whole or not at all.
    EXPECT_FALSE(config.HasConfig("Scene.Menu"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can not parse config '" + text + "'."), 1);
}

TEST_F(GameConfig, AnEmptyNameIsWarnedAboutOnceAndLoadsNothing)
{
    EXPECT_FALSE(ConfigExtension::LoadConfig(config, ""));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Config name is invalid."), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    // The name is refused before any request reaches the loader.
    EXPECT_EQ(loader.PendingCount(), 0);
}
} // namespace
