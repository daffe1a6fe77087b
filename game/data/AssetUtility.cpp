/*
 * Builds each path by putting the name, as given, into a fixed pattern of folder and ending; it
 * does not check that the name is non-empty or that the file exists. The Language overloads
 * convert to a name and hand on to the text versions, and both sound getters go through
 * WriteSoundAsset, so those patterns are each written in one place.
 */
#include "game/data/AssetUtility.h"

#include <fmt/format.h>
#include <iterator>

namespace Quorvane
{
std::string AssetUtility::GetConfigAsset(std::string_view assetName)
{
    return fmt::format("Assets/GameMain/Configs/{0}.txt", assetName);
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName)
{
    return fmt::format("Assets/GameMain/DataTables/{0}.txt", assetName);
}

std::string AssetUtility::GetDictionaryAsset(std::string_view languageName, std::string_view assetName)
{
    return fmt::format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.xml", languageName, assetName);
}

std::string AssetUtility::GetDictionaryAsset(Framework::Language language, std::string_view assetName)
{
    // The converted name becomes a folder under Localization, so the two must match.
    return GetDictionaryAsset(Framework::LanguageToString(language), assetName);
}

std::string AssetUtility::GetFontAsset(std::string_view languageName, std::string_view assetName)
{
    return fmt::format("Assets/GameMain/Localization/{0}/Fonts/{1}.ttf", languageName, assetName);
}

std::string AssetUtility::GetFontAsset(Framework::Language language, std::string_view assetName)
{
    return GetFontAsset(Framework::LanguageToString(language), assetName);
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName)
{
    // The pattern has no dot before the ending because SceneExtension brings its own: "Menu" gives
    // "Assets/GameMain/Scenes/Menu.scene.json".
    return fmt::format("Assets/GameMain/Scenes/{0}{1}", assetName, SceneExtension);
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName)
{
    return fmt::format("Assets/GameMain/Music/{0}.mp3", assetName);
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName)
{
    std::string path;
    WriteSoundAsset(path, assetName, false);
    return path;
}

std::string AssetUtility::GetSoundAssetMp3(std::string_view assetName)
{
    std::string path;
    WriteSoundAsset(path, assetName, true);
    return path;
}

void AssetUtility::WriteSoundAsset(std::string& out, std::string_view assetName, bool mp3)
{
    // The formatting below appends, so without this the new path would follow the old one. The
    // name must not view into `out`, since it is read only after the clear.
    out.clear();
    if (mp3)
    {
        fmt::format_to(std::back_inserter(out), "Assets/GameMain/Sounds/{0}.mp3", assetName);
    }
    else
    {
        fmt::format_to(std::back_inserter(out), "Assets/GameMain/Sounds/{0}.wav", assetName);
    }
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName)
{
    // DREntity stores this path when it parses a row.
    return fmt::format("Assets/GameMain/Entities/{0}{1}", assetName, TemplateExtension);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName)
{
    return fmt::format("Assets/GameMain/UI/UIForms/{0}{1}", assetName, TemplateExtension);
}

std::string AssetUtility::GetUISpriteAsset(std::string_view assetName)
{
    return fmt::format("Assets/GameMain/UI/UISprites/{0}.png", assetName);
}

std::string AssetUtility::GetUISoundAsset(std::string_view assetName)
{
    // The ending is always added, so a name of "click.mp3" would give "click.mp3.wav".
    return fmt::format("Assets/GameMain/UI/UISounds/{0}.wav", assetName);
}

std::string AssetUtility::GetModelTexture(std::string_view assetName)
{
    return fmt::format("Assets/GameMain/Textures/Roles/Player/{0}.png", assetName);
}
} // namespace Quorvane
