/*
 * Keeps a table of texts by key and fills it through a replaceable helper. LoadDictionary gives
 * the text loader two callbacks; the success one sends the text through ParseData to the helper,
 * which receives this manager and can store entries with AddRawString. Either outcome ends in a
 * fired event. Neither SetLanguage nor a new load empties the table, and AddRawString keeps the
 * first value of a key, so texts to be replaced must be removed beforehand.
 */
#include "framework/localization/LocalizationManager.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/localization/DefaultLocalizationHelper.h"
#include "framework/localization/LoadDictionaryFailureEventArgs.h"
#include "framework/localization/LoadDictionarySuccessEventArgs.h"
#include "framework/resource/ITextLoader.h"

#include <array>

namespace Framework
{
// m_SystemLanguage is declared before m_Language and so is initialised first; swapping the two
// declarations would copy an unset value. Installing a default helper here means m_Helper is never
// null.
LocalizationManager::LocalizationManager(ITextLoader& loader, EventManager& events,
                                         const EnvironmentReader& environment)
    : m_Loader(loader), m_Events(events), m_Helper(std::make_unique<DefaultLocalizationHelper>()),
      m_SystemLanguage(SystemLanguageOf(environment)), m_Language(m_SystemLanguage)
{
}

LocalizationManager::~LocalizationManager() = default;

Language LocalizationManager::SystemLanguageOf(const EnvironmentReader& environment)
{
    // The POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    constexpr std::array<const char*, 3> variables{"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* variable : variables)
    {
        const char* value = environment ? environment(variable) : nullptr;
        // A variable that is set but empty counts as unset: LC_ALL="" with LANG="fr_FR" goes on to
        // LANG. The first non-empty one ends the search even if its locale is unknown, so
        // LC_ALL="C" gives Unspecified whatever LANG says.
        if (value != nullptr && value[0] != '\0')
        {
            return LanguageFromLocale(value);
        }
    }
    return Language::Unspecified;
}

void LocalizationManager::SetLanguage(Language language)
{
    if (language == Language::Unspecified)
    {
        Engine::Log::Warning("Language is invalid.");
        return;
    }
    m_Language = language;
}

void LocalizationManager::SetLocalizationHelper(std::unique_ptr<ILocalizationHelper> helper)
{
    // The old helper stays in place on null, which lets ParseData dereference m_Helper without a
    // check.
    if (!helper)
    {
        Engine::Log::Error("Localization helper is invalid.");
        return;
    }
    m_Helper = std::move(helper);
}

bool LocalizationManager::LoadDictionary(std::string_view dictionaryName, std::string_view assetPath,
                                         Engine::UserData userData)
{
    if (dictionaryName.empty())
    {
        Engine::Log::Warning("Dictionary name is invalid.");
        return false;
    }
    // The callbacks can run after the caller's storage is gone, so they capture owned strings and
    // not the views.
    std::string name(dictionaryName);
    std::string asset(assetPath);
    // The completion may come after this dictionary is gone; the weak reference catches that.
    Engine::Ref<LocalizationManager> self(this);
    m_Loader.LoadText(
        asset,
        [self, name, asset, userData](std::string_view text)
        {
            LocalizationManager* dictionary = self.Get();
            if (dictionary == nullptr)
            {
                return;
            }
            // Parsing comes before the event is created, so handlers of the success event find the
            // helper's strings already stored.
            if (dictionary->ParseData(text, userData))
            {
                dictionary->m_Events.Fire(dictionary,
                                          LoadDictionarySuccessEventArgs::Create(name, asset, userData));
                return;
            }
            // The message is logged first because the event then takes it over by move.
            std::string message = fmt::format("Can not parse dictionary '{0}' from '{1}'.", name, asset);
            Engine::Log::Error(message);
            dictionary->m_Events.Fire(dictionary, LoadDictionaryFailureEventArgs::Create(
                                                      name, asset, std::move(message), userData));
        },
        [self, name, asset, userData](std::string_view errorMessage)
        {
            LocalizationManager* dictionary = self.Get();
            if (dictionary == nullptr)
            {
                return;
            }
            Engine::Log::Error("Can not load dictionary '{0}' from '{1}': {2}", name, asset, errorMessage);
            // The event is queued and outlives this callback, so the error text is copied out of
            // its view.
            dictionary->m_Events.Fire(dictionary, LoadDictionaryFailureEventArgs::Create(
                                                      name, asset, std::string(errorMessage), userData));
        });
    // True means only that the load was requested; the outcome arrives as an event.
    return true;
}

bool LocalizationManager::ParseData(std::string_view text, const Engine::UserData& userData)
{
    return m_Helper->ParseData(*this, text, userData);
}

bool LocalizationManager::AddRawString(std::string_view key, std::string_view value)
{
    // A repeated key keeps its first value: adding "a" as "1" and then as "2" returns false the
    // second time and leaves "1".
    if (key.empty() || HasRawString(key))
    {
        return false;
    }
    m_Strings.emplace(std::string(key), std::string(value));
    return true;
}

bool LocalizationManager::HasRawString(std::string_view key) const
{
    return m_Strings.find(key) != m_Strings.end();
}

std::string LocalizationManager::GetRawString(std::string_view key) const
{
    auto it = m_Strings.find(key);
    // A key stored with an empty value gives the same answer as an absent one; HasRawString tells
    // them apart.
    return it == m_Strings.end() ? std::string() : it->second;
}

bool LocalizationManager::RemoveRawString(std::string_view key)
{
    auto it = m_Strings.find(key);
    if (it == m_Strings.end())
    {
        return false;
    }
    m_Strings.erase(it);
    return true;
}

void LocalizationManager::RemoveAllRawStrings()
{
    m_Strings.clear();
}
} // namespace Framework
