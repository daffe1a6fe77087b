/*
 * Keeps the UI's translator filled for the language that the localization manager reports. Update
 * polls that language and, when it differs from the one last applied, clears the translator and
 * refills it from the language's dictionary file. Choosing a language does not touch the
 * translator directly: it stores the setting and switches the localization, and the next Update
 * picks up the difference.
 */
#include "game/forms/UiTextLanguage.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITextTranslator.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "game/data/AssetUtility.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace Quorvane
{
bool UiTextLanguage::Parse(std::string_view text, Framework::Language language,
                           Engine::UITextTranslator& translator, std::string& error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed)
    {
        error = fmt::format("{0} at offset {1}", parsed.description(), parsed.offset);
        return false;
    }
    const pugi::xml_node root = document.child("Dictionaries");
    if (!root)
    {
        error = "no root element 'Dictionaries'";
        return false;
    }
    const std::string_view languageName = Framework::LanguageToString(language);
    // The loop does not stop at the first match: several blocks of the same language are merged
    // and share one check for duplicate keys. A block without a language fails the file even when
    // it comes after the wanted one, whose strings are in the translator by then.
    for (const pugi::xml_node dictionary : root.children("Dictionary"))
    {
        const pugi::xml_attribute name = dictionary.attribute("Language");
        if (!name)
        {
            error = "a 'Dictionary' without a 'Language'";
            return false;
        }
        if (languageName != name.value())
        {
            continue;
        }
        for (const pugi::xml_node entry : dictionary.children("String"))
        {
            const pugi::xml_attribute key = entry.attribute("Key");
            const pugi::xml_attribute value = entry.attribute("Value");
            // This tests for absence, not emptiness: an entry with an empty Value goes on to Add.
            if (!key || !value)
            {
                error = "a 'String' without a 'Key' or a 'Value'";
                return false;
            }
            if (!translator.Add(key.value(), value.value()))
            {
                error = fmt::format("the key '{0}' is empty or there twice", key.value());
                return false;
            }
        }
    }
    // A well-formed file with no block for the language also ends here, as a success that added
    // nothing.
    return true;
}

void UiTextLanguage::Choose(Framework::Language language)
{
    Framework::LocalizationManager& localization = GameEntry::Localization();
    // Stored before the early return below, so picking the language already in use still records
    // it as the player's choice.
    GameEntry::Setting().SetString(Constant::Setting::Language, Framework::LanguageToString(language));
    if (localization.GetLanguage() == language)
    {
        return;
    }
    localization.SetLanguage(language);
    // The built-in strings come in the new language too, as a start in it would have them.
    localization.RemoveAllRawStrings();
    GameEntry::BuiltinData().InitDefaultDictionary();
}

Framework::Language UiTextLanguage::Next(Framework::Language language)
{
    for (std::size_t i = 0; i < Languages.size(); ++i)
    {
        if (Languages[i] == language)
        {
            // The remainder wraps the end round to the start: Korean is at index 3, and (3 + 1) %
            // 4 is 0, Simplified Chinese.
            return Languages[(i + 1) % Languages.size()];
        }
    }
    return Languages.front();
}

std::string_view UiTextLanguage::OwnName(Framework::Language language)
{
    switch (language)
    {
    case Framework::Language::ChineseSimplified:
        return "简体中文";
    case Framework::Language::ChineseTraditional:
        return "繁體中文";
    case Framework::Language::English:
        return "English";
    case Framework::Language::Korean:
        return "한국어";
    default:
        return Framework::LanguageToString(language);
    }
}

void UiTextLanguage::Update()
{
    // GameEntry's services are not asked before it reports ready; until then the check is simply
    // repeated next frame.
    if (!GameEntry::IsReady())
    {
        return;
    }
    const Framework::Language language = GameEntry::Localization().GetLanguage();
    if (language != m_Applied)
    {
        Apply(language);
    }
}

void UiTextLanguage::Apply(Framework::Language language)
{
    // Recorded before the work, so a file that cannot be read is tried and logged once per
    // language change and not on every frame.
    m_Applied = language;
    auto* events = GetApplication().GetSubsystem<Engine::UIEventSystem>();
    if (events == nullptr)
    {
        return;
    }
    Engine::UITextTranslator& translator = events->Translator();
    // Must come before Parse: keys left from the previous language would be refused as duplicates.
    // It also means that a failed load shows the texts as written, not in the old language.
    translator.Clear();
    if (language == Framework::Language::ChineseSimplified)
    {
        return; // the texts as written
    }
    const std::string path = AssetUtility::GetDictionaryAsset(language, DictionaryName);
    Engine::AssetStore* store = Engine::AssetSystem::Of(GetApplication());
    if (store == nullptr)
    {
        return;
    }
    Engine::AssetResult<const std::string> text = store->LoadTextSync(path);
    if (!text)
    {
        Engine::Log::Warning(
            "The UI texts in {0} can not be read from '{1}': {2}; the texts show as written.",
            Framework::LanguageToString(language), path, text.Error);
        return;
    }
    std::string error;
    if (!Parse(*text.Value, language, translator, error))
    {
        // No return here: the strings read before the error stay in use, and the count logged
        // below includes them.
        Engine::Log::Warning("The UI texts in '{0}' do not parse: {1}.", path, error);
    }
    Engine::Log::Info("The UI is drawn in {0} ({1} texts).", Framework::LanguageToString(language),
                      translator.Count());
}
} // namespace Quorvane
