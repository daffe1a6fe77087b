#pragma once

#include "engine/core/Object.h"

#include <map>
#include <string>
#include <string_view>

namespace Framework
{
class EventManager;
class ITextLoader;

// The config store (the "Config" service): named values read from config text, each kept at once
// as bool, int, float and string.
//
// Config text: lines end at CR LF, LF or CR; empty lines and lines starting with '#' are skipped;
// every other line has exactly four tab-separated columns (0 ignored, 1 the name, 2 a comment,
// 3 the value). A value reads as bool "True"/"False" in any case (else false), as a decimal int
// (else 0), as a decimal float with '.' (else 0), and as the raw string. A text with a bad line adds
// nothing at all.
//
// LoadConfig completes on a later frame with LoadConfigSuccessEventArgs or LoadConfigFailureEventArgs
// (queued, this store as sender). The loader and the event manager must outlive the store.
class ConfigManager : public Engine::Object
{
  public:
    ConfigManager(ITextLoader& loader, EventManager& events);
    ~ConfigManager() override;
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // Starts loading a config asset. False, with the warning "Config name is invalid.", for an
    // empty name.
    bool LoadConfig(std::string_view configName, std::string_view assetPath, Engine::UserData userData = {});

    // Adds every value of a config text, or, when a line is bad, nothing (with a warning).
    bool ParseConfig(std::string_view text);

    bool HasConfig(std::string_view configName) const;

    // Reads without a default log a warning when the name is absent and give false, 0, 0 or "".
    bool GetBool(std::string_view configName) const;
    bool GetBool(std::string_view configName, bool defaultValue) const;
    int GetInt(std::string_view configName) const;
    int GetInt(std::string_view configName, int defaultValue) const;
    float GetFloat(std::string_view configName) const;
    float GetFloat(std::string_view configName, float defaultValue) const;
    std::string GetString(std::string_view configName) const;
    std::string GetString(std::string_view configName, std::string_view defaultValue) const;

    // Adds a value read from text as above. False when the name is empty or present.
    bool AddConfig(std::string_view configName, std::string_view value);
    bool AddConfig(std::string_view configName, bool boolValue, int intValue, float floatValue,
                   std::string_view stringValue);
    bool RemoveConfig(std::string_view configName);
    void RemoveAllConfigs();
    int Count() const { return static_cast<int>(m_Configs.size()); }

  private:
    struct ConfigValue
    {
        bool BoolValue = false;
        int IntValue = 0;
        float FloatValue = 0.0f;
        std::string StringValue;
    };

    static ConfigValue ReadValue(std::string_view text);
    const ConfigValue* Find(std::string_view configName, bool warnIfAbsent) const;
    // Parses and, on success, adds. On failure logs, and fills errorMessage with a line-numbered reason.
    bool Parse(std::string_view text, std::string_view sourceName, std::string* errorMessage);

    ITextLoader& m_Loader;
    EventManager& m_Events;
    std::map<std::string, ConfigValue, std::less<>> m_Configs;
};
} // namespace Framework
