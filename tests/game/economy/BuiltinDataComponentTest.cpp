#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "framework/base/BaseService.h"
#include "framework/localization/LocalizationManager.h"
#include "game/economy/BuiltinDataComponent.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;

TEST(BuiltinDataComponent, WithoutTextsBothInitsSayWhatIsMissing)
{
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
    ASSERT_TRUE(game.BuiltinData->BuildInfo().has_value());
    EXPECT_EQ(game.BuiltinData->BuildInfo()->CheckVersionUrl, "https://example.invalid/v");
    EXPECT_EQ(GameEntry::Base().GameVersion(), "1.2.0");
    EXPECT_EQ(GameEntry::Base().InternalApplicationVersion(), 12);
}

TEST(BuiltinDataComponent, BuildInfoThatDoesNotParseIsAWarning)
{
    for (const char* text : {"{ not json", "[1, 2]", R"({"InternalVersion": "twelve"})"})
    {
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
    GameEntry::Localization().SetLanguage(Framework::Language::ChineseSimplified);
    game.BuiltinData->SetDefaultDictionaryText(R"(<Dictionaries><Dictionary Language="ChineseSimplified">
        <String Key="Game.Name" Value="城市机甲" /></Dictionary></Dictionaries>)");
    game.BuiltinData->InitDefaultDictionary();
    EXPECT_EQ(GameEntry::Localization().GetRawString("Game.Name"), "城市机甲");
}

TEST(BuiltinDataComponent, ADictionaryThatDoesNotParseIsAWarning)
{
    GameFixture game;
    game.BuiltinData->SetDefaultDictionaryText("<Dictionaries><Dictionary");
    Engine::LogCapture log;
    game.BuiltinData->InitDefaultDictionary();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Parse default dictionary failure."), 1);
}

TEST(BuiltinDataComponent, TheSceneNamesItsTextAssets)
{
    GameFixture game(GameTests::GameFixtureOptions{true});
    Engine::AssetStore* store = Engine::AssetSystem::Of(game.App);
    store->AddVirtualFile("Assets/GameMain/Configs/BuildInfo.txt", R"({"GameVersion": "3.0", "InternalVersion": 30})");
    Engine::TemplateContext context(game.App, "launch scene");
    game.BuiltinData->Deserialize(nlohmann::json{{"BuildInfo", "Assets/GameMain/Configs/BuildInfo.txt"}}, context);
    game.BuiltinData->InitBuildInfo();
    EXPECT_EQ(GameEntry::Base().GameVersion(), "3.0");
}
} // namespace
