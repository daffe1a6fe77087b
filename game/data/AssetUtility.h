#pragma once

#include "framework/localization/Language.h"

#include <string>
#include <string_view>

namespace Quorvane
{
// Asset paths of every kind of asset the game loads, from the asset's name. Paths start with
// "Assets/GameMain/" and resolve inside the content folder.
class AssetUtility
{
  public:
    // File name endings of the engine's scene files and asset templates (entities, form layouts).
    static constexpr std::string_view SceneExtension = ".scene.json";
    static constexpr std::string_view TemplateExtension = ".json";

    static std::string GetConfigAsset(std::string_view assetName);
    static std::string GetDataTableAsset(std::string_view assetName);
    // languageName is the language's stored name, such as "ChineseSimplified".
    static std::string GetDictionaryAsset(std::string_view languageName, std::string_view assetName);
    static std::string GetDictionaryAsset(Framework::Language language, std::string_view assetName);
    static std::string GetFontAsset(std::string_view languageName, std::string_view assetName);
    static std::string GetFontAsset(Framework::Language language, std::string_view assetName);
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetMusicAsset(std::string_view assetName);
    static std::string GetSoundAsset(std::string_view assetName);
    static std::string GetSoundAssetMp3(std::string_view assetName);
    // The same path written into `out`, whose buffer is reused: a sound played every step or shot
    // builds no string.
    static void WriteSoundAsset(std::string& out, std::string_view assetName, bool mp3);
    static std::string GetEntityAsset(std::string_view assetName);
    static std::string GetUIFormAsset(std::string_view assetName);
    static std::string GetUISpriteAsset(std::string_view assetName);
    static std::string GetUISoundAsset(std::string_view assetName);
    static std::string GetModelTexture(std::string_view assetName);
};
} // namespace Quorvane
