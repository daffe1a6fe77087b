/*
 * Checks that the path builders turn a short asset name into a full path under Assets/GameMain,
 * with the folder and extension that belong to its kind. One test walks a table of one-argument
 * builders, giving them the same name X. The other covers the builders that also take a language,
 * passed either as text or as an enum value.
 */
#include "game/data/AssetUtility.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
using Quorvane::AssetUtility;

struct PathCase
{
    // The wrapper gives the builders one common signature, so a new one-argument builder needs
    // just one more line in the table.
    std::function<std::string(std::string_view)> Make;
    const char* Expected;
};

TEST(AssetUtility, EveryKindOfAssetHasItsPathPattern)
{
    const PathCase cases[] = {
        {AssetUtility::GetConfigAsset, "Assets/GameMain/Configs/X.txt"},
        {AssetUtility::GetDataTableAsset, "Assets/GameMain/DataTables/X.txt"},
        {AssetUtility::GetSceneAsset, "Assets/GameMain/Scenes/X.scene.json"},
        {AssetUtility::GetMusicAsset, "Assets/GameMain/Music/X.mp3"},
        {AssetUtility::GetSoundAsset, "Assets/GameMain/Sounds/X.wav"},
        {AssetUtility::GetSoundAssetMp3, "Assets/GameMain/Sounds/X.mp3"},
        {AssetUtility::GetEntityAsset, "Assets/GameMain/Entities/X.json"},
        {AssetUtility::GetUIFormAsset, "Assets/GameMain/UI/UIForms/X.json"},
        {AssetUtility::GetUISpriteAsset, "Assets/GameMain/UI/UISprites/X.png"},
        {AssetUtility::GetUISoundAsset, "Assets/GameMain/UI/UISounds/X.wav"},
        {AssetUtility::GetModelTexture, "Assets/GameMain/Textures/Roles/Player/X.png"},
    };
    for (const PathCase& c : cases)
    {
        // Make returns a std::string, so this compares characters and not pointers.
        EXPECT_EQ(c.Make("X"), c.Expected);
    }
}

TEST(AssetUtility, DictionariesAndFontsLiveUnderTheLanguageName)
{
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("ChineseSimplified", "Default"),
              "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml");
    // The enum value has to end up in the path as the folder name, here Korean.
    EXPECT_EQ(AssetUtility::GetDictionaryAsset(Framework::Language::Korean, "Default"),
              "Assets/GameMain/Localization/Korean/Dictionaries/Default.xml");
    EXPECT_EQ(AssetUtility::GetFontAsset(Framework::Language::English, "MainFont"),
              "Assets/GameMain/Localization/English/Fonts/MainFont.ttf");
}
} // namespace
