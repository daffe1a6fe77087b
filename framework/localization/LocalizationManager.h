#pragma once

#include "engine/core/Object.h"
#include "framework/localization/ILocalizationHelper.h"
#include "framework/localization/Language.h"
#include "framework/utility/Environment.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Framework
{
class EventManager;
class ITextLoader;

// The dictionary (the "Localization" service): raw strings by key for the current language, filled
// by a replaceable parser (ILocalizationHelper; the game installs its XML one at start-up).
//
// The current language starts as the system language, read once at construction from the locale
// variables LC_ALL, LC_MESSAGES and LANG (the first one set wins). LoadDictionary completes on a
// later frame: the text goes to the helper, then LoadDictionarySuccessEventArgs or
// LoadDictionaryFailureEventArgs is fired (queued, this dictionary as sender). The loader and the
// event manager must outlive the dictionary.
class LocalizationManager : public Engine::Object
{
  public:
    LocalizationManager(ITextLoader& loader, EventManager& events,
                        const EnvironmentReader& environment = ProcessEnvironment());
    ~LocalizationManager() override;
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    Language GetLanguage() const { return m_Language; }
    // Unspecified is refused with a warning.
    void SetLanguage(Language language);
    Language GetSystemLanguage() const { return m_SystemLanguage; }
    static Language SystemLanguageOf(const EnvironmentReader& environment);

    // Replaces the parser; null is refused.
    void SetLocalizationHelper(std::unique_ptr<ILocalizationHelper> helper);
    ILocalizationHelper& GetLocalizationHelper() { return *m_Helper; }

    // Starts loading a dictionary asset. False, with a warning, for an empty name.
    bool LoadDictionary(std::string_view dictionaryName, std::string_view assetPath,
                        Engine::UserData userData = {});
    // Hands the text to the helper; its answer.
    bool ParseData(std::string_view text, const Engine::UserData& userData = {});

    // False when the key is empty or already present.
    bool AddRawString(std::string_view key, std::string_view value);
    bool HasRawString(std::string_view key) const;
    // The value, or an empty string for an absent key.
    std::string GetRawString(std::string_view key) const;
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings();
    int Count() const { return static_cast<int>(m_Strings.size()); }

  private:
    ITextLoader& m_Loader;
    EventManager& m_Events;
    std::unique_ptr<ILocalizationHelper> m_Helper;
    Language m_SystemLanguage = Language::Unspecified;
    Language m_Language = Language::Unspecified;
    std::map<std::string, std::string, std::less<>> m_Strings;
};
} // namespace Framework
