/*
 * Checks how the built-in data component turns its texts and scene settings into state that other
 * services read. A text is handed over first, directly or as an asset path through Deserialize,
 * and takes effect when the matching Init method runs. Build info then shows up in the base
 * service and dictionary strings in the localization service. Missing text is reported at info
 * level, text that does not parse as a warning. The last two tests cover the device model list,
 * which picks a default quality level by model name.
 */
#include "game/economy/BuiltinDataComponent.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "framework/base/BaseService.h"
#include "framework/localization/LocalizationManager.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;

TEST(BuiltinDataComponent, WithoutTextsBothInitsSayWhatIsMissing)
{
    // No text is set here, so both Init methods find nothing to parse. They report it and return,
    // and the build info stays without a value.
    GameFixture game;
    Engine::LogCapture log;
    game.BuiltinData->InitBuildInfo();
    game.BuiltinData->InitDefaultDictionary();
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Build info can not be found or empty."), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Default dictionary can not be found or empty."), 1);
    EXPECT_FALSE(game.BuiltinData->BuildInfo().has_value());
}

TEST(BuiltinDataComponent, EmptyTextsCountAsMissing)
{
    GameFixture game;
    game.BuiltinData->SetBuildInfoText("");
    game.BuiltinData->SetDefaultDictionaryText("");
    // The capture starts after the setters, so what it counts comes from the two Init calls.
    Engine::LogCapture log;
    game.BuiltinData->InitBuildInfo();
    game.BuiltinData->InitDefaultDictionary();
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Build info can not be found or empty."), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Default dictionary can not be found or empty."), 1);
}

TEST(BuiltinDataComponent, TheBuildInfoGivesTheBaseServiceItsVersions)
{
    GameFixture game;
    game.BuiltinData->SetBuildInfoText(
        R"({"GameVersion": "1.2.0", "InternalVersion": 12, "CheckVersionUrl": "https://example.invalid/v"})");
    game.BuiltinData->InitBuildInfo();
    // Has to hold before the next line, which reads through the optional and would be undefined on
    // an empty one.
    ASSERT_TRUE(game.BuiltinData->BuildInfo().has_value());
    EXPECT_EQ(game.BuiltinData->BuildInfo()->CheckVersionUrl, "https://example.invalid/v");
    // The versions are read from the base service, not from the component, which proves that
    // InitBuildInfo passes them on.
    EXPECT_EQ(GameEntry::Base().GameVersion(), "1.2.0");
    EXPECT_EQ(GameEntry::Base().InternalApplicationVersion(), 12);
}

TEST(BuiltinDataComponent, BuildInfoThatDoesNotParseIsAWarning)
{
    // Three ways to fail: text that is not JSON, valid JSON that is an array instead of an object,
    // and an object whose InternalVersion is a string instead of a number.
    for (const char* text : {"{ not json", "[1, 2]", R"({"InternalVersion": "twelve"})"})
    {
        // A new game for each text, so the internal version is known to start unset and a 0
        // afterwards means that the failed parse wrote nothing.
        GameFixture game;
        game.BuiltinData->SetBuildInfoText(text);
        Engine::LogCapture log;
        game.BuiltinData->InitBuildInfo();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Parse build info failure."), 1) << text;
        EXPECT_EQ(GameEntry::Base().InternalApplicationVersion(), 0) << text;
    }
}

TEST(BuiltinDataComponent, TheDefaultDictionaryFillsTheDictionary)
{
    GameFixture game;
    // The language must match the one named in the text below, since dictionaries of other
    // languages are skipped and the lookup would then find nothing.
    GameEntry::Localization().SetLanguage(Framework::Language::ChineseSimplified);
    game.BuiltinData->SetDefaultDictionaryText(R"(<Dictionaries><Dictionary Language="ChineseSimplified">
        <String Key="Game.Name" Value="城市机甲" /></Dictionary></Dictionaries>)");
    game.BuiltinData->InitDefaultDictionary();
    EXPECT_EQ(GameEntry::Localization().GetRawString("Game.Name"), "城市机甲");
}

TEST(BuiltinDataComponent, ADictionaryThatDoesNotParseIsAWarning)
{
    GameFixture game;
    // The text breaks off inside a tag. InitDefaultDictionary does not pass the failure on to its
    // caller; it shows as a warning.
    game.BuiltinData->SetDefaultDictionaryText("<Dictionaries><Dictionary");
    Engine::LogCapture log;
    game.BuiltinData->InitDefaultDictionary();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Parse default dictionary failure."), 1);
}

TEST(BuiltinDataComponent, TheSceneNamesItsTextAssets)
{
    GameFixture game(GameTests::GameFixtureOptions{true});
    Engine::AssetStore* store = Engine::AssetSystem::Of(game.App);
    // Puts the text in the asset store under the path that the scene data names below. It has to
    // be there before the component looks the path up.
    store->AddVirtualFile("Assets/GameMain/Configs/BuildInfo.txt",
                          R"({"GameVersion": "3.0", "InternalVersion": 30})");
    Engine::TemplateContext context(game.App, "launch scene");
    game.BuiltinData->Deserialize(nlohmann::json{{"BuildInfo", "Assets/GameMain/Configs/BuildInfo.txt"}},
                                  context);
    // Deserialize supplies the text and this call applies it, so the scene route ends in the same
    // step as SetBuildInfoText.
    game.BuiltinData->InitBuildInfo();
    EXPECT_EQ(GameEntry::Base().GameVersion(), "3.0");
}
} // namespace

namespace
{
TEST(DeviceModelConfig, TheFirstEntryOfAModelGivesItsQualityAndAnUnknownModelTheFastest)
{
    GameTests::GameFixture game;
    Engine::TemplateContext context(game.App, "launch scene");
    // Four entries go in and three stay: level 9 is outside the known range and is reported to the
    // context as one error. A repeated model name is kept in the list, and a missing DeviceName is
    // accepted.
    game.BuiltinData->Deserialize(
        nlohmann::json{{"DeviceModels",
                        {{{"DeviceName", "Phone A"}, {"ModelName", "PA-1"}, {"QualityLevel", 4}},
                         {{"DeviceName", "Phone A again"}, {"ModelName", "PA-1"}, {"QualityLevel", 1}},
                         {{"ModelName", "PB-2"}, {"QualityLevel", 2}},
                         {{"ModelName", "Broken"}, {"QualityLevel", 9}}}}},
        context);
    const Quorvane::DeviceModelConfig& config = game.BuiltinData->DeviceModelConfig();
    EXPECT_EQ(config.GetDeviceModels().size(), 3u);
    EXPECT_EQ(context.ErrorCount(), 1) << "the entry with level 9";
    // PA-1 is listed with level 4 and then with level 1. The search stops at the first match, so 4
    // wins and gives Beautiful.
    EXPECT_EQ(config.GetDefaultQualityLevel("PA-1"), Quorvane::QualityLevelType::Beautiful);
    EXPECT_EQ(config.GetDefaultQualityLevel("PB-2"), Quorvane::QualityLevelType::Simple);
    // A model that is not listed gets the lowest setting instead of an error.
    EXPECT_EQ(config.GetDefaultQualityLevel("Unknown"), Quorvane::QualityLevelType::Fastest);
}

TEST(DeviceModelConfig, EntriesCanBeAddedAndRemoved)
{
    Quorvane::DeviceModelConfig config;
    // Appends a blank entry at index 0, so the phone added next lands at index 1.
    config.NewDeviceModel();
    config.AddDeviceModel({"Phone", "P-1", Quorvane::QualityLevelType::Good});
    // Removes the blank entry and moves the phone to index 0. The following call with index 5 is
    // past the end and changes nothing.
    config.RemoveDeviceModelAt(0);
    config.RemoveDeviceModelAt(5);
    ASSERT_EQ(config.GetDeviceModels().size(), 1u);
    EXPECT_EQ(config.GetDeviceModels()[0].ModelName(), "P-1");
}
} // namespace
