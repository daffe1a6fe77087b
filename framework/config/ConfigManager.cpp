/*
 * Holds named config values in one map and fills it from config text, either given directly or
 * loaded through the text loader. Both ways end in Parse, which collects the lines of a text in a
 * staged list and moves them to the map after the last line has passed. A load reports its outcome
 * by an event, a direct parse by its return value. The getters go through Find, which decides
 * whether an absent name is logged; each then picks one of the four forms that ReadValue prepared
 * when the entry was added.
 */
#include "framework/config/ConfigManager.h"

#include "engine/core/Log.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/DataRowText.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ITextLoader.h"
#include "framework/utility/TextLineReader.h"

#include <exception>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Framework
{
namespace
{
// Parse reads columns[1] and columns[3] without a further check, so this must not go below 4.
constexpr std::size_t ConfigColumnCount = 4;
} // namespace

ConfigManager::ConfigManager(ITextLoader& loader, EventManager& events) : m_Loader(loader), m_Events(events)
{
}

ConfigManager::~ConfigManager() = default;

// The config name serves only the events and the log. Entries of all configs share one map, so a
// second text that repeats an entry name of the first fails as a whole.
bool ConfigManager::LoadConfig(std::string_view configName, std::string_view assetPath,
                               Engine::UserData userData)
{
    if (configName.empty())
    {
        Engine::Log::Warning("Config name is invalid.");
        return false;
    }
    // The callbacks may run after the caller's views have ended, so they capture strings of their
    // own.
    std::string name(configName);
    std::string asset(assetPath);
    // The completion may come after this store is gone; the weak reference catches that.
    Engine::Ref<ConfigManager> self(this);
    m_Loader.LoadText(
        asset,
        [self, name, asset, userData](std::string_view text)
        {
            ConfigManager* store = self.Get();
            if (store == nullptr)
            {
                return;
            }
            std::string errorMessage;
            // The same reason goes to the log and into the failure event, so a listener can show
            // it without reading the log.
            if (store->Parse(text, asset, &errorMessage))
            {
                store->m_Events.Fire(store, LoadConfigSuccessEventArgs::Create(name, asset, userData));
            }
            else
            {
                Engine::Log::Error("Can not load config '{0}' from '{1}': {2}", name, asset, errorMessage);
                store->m_Events.Fire(store,
                                     LoadConfigFailureEventArgs::Create(name, asset, errorMessage, userData));
            }
        },
        [self, name, asset, userData](std::string_view errorMessage)
        {
            ConfigManager* store = self.Get();
            if (store == nullptr)
            {
                return;
            }
            Engine::Log::Error("Can not load config '{0}' from '{1}': {2}", name, asset, errorMessage);
            store->m_Events.Fire(
                store, LoadConfigFailureEventArgs::Create(name, asset, std::string(errorMessage), userData));
        });
    // True means only that the load was requested; whether the text was read and parsed is told by
    // the event.
    return true;
}

bool ConfigManager::ParseConfig(std::string_view text)
{
    // There is no asset to name here, so a fixed source name stands in the log, and the reason is
    // logged but not handed back.
    return Parse(text, "(text)", nullptr);
}

bool ConfigManager::Parse(std::string_view text, std::string_view sourceName, std::string* errorMessage)
{
    TextLineReader reader(text);
    // Gives back false so that a bad line can be logged, described and left in one return
    // statement; the line number is the one the reader has reached at that moment.
    auto fail = [&](std::string_view reason)
    {
        Engine::Log::Warning("Config '{0}' failed at line {1}: {2}.", sourceName, reader.LineNumber(),
                             reason);
        if (errorMessage != nullptr)
        {
            *errorMessage =
                fmt::format("Can not parse config at line {0}: {1}.", reader.LineNumber(), reason);
        }
        return false;
    };
    // An exception thrown while parsing is turned into an ordinary failure, so the callers have
    // one way to handle both.
    try
    {
        // Staged first, so that a bad line leaves the store as it was.
        std::vector<std::pair<std::string, ConfigValue>> staged;
        std::unordered_set<std::string_view> stagedNames;
        std::string_view line;
        while (reader.Next(line))
        {
            if (TextLineReader::IsBlankOrComment(line))
            {
                continue;
            }
            const std::vector<std::string_view> columns = DataRowText::Split(line);
            // Empty columns count too: a line with nothing before its first tab still needs three
            // tabs, and a tab inside the value makes a fifth column and fails the text.
            if (columns.size() != ConfigColumnCount)
            {
                Engine::Log::Warning("Can not parse config '{0}'.", text);
                return fail(fmt::format("the line has {0} columns where a config line has {1}",
                                        columns.size(), ConfigColumnCount));
            }
            const std::string_view name = columns[1];
            // A set beside the staged list keeps a long file linear (the views point into `text`).
            if (name.empty() || HasConfig(name) || !stagedNames.insert(name).second)
            {
                Engine::Log::Warning(
                    "Can not add raw string with config name '{0}' which may be invalid or duplicate.", name);
                return fail(fmt::format("the config name '{0}' is empty or already present", name));
            }
            staged.emplace_back(std::string(name), ReadValue(columns[3]));
        }
        // The names were checked against the map and each other, so none of these is turned down
        // as a duplicate. A text of only comments leaves the list empty and still succeeds.
        for (auto& [name, value] : staged)
        {
            m_Configs.emplace(std::move(name), std::move(value));
        }
        return true;
    }
    catch (const std::exception& ex)
    {
        Engine::Log::Warning("Can not parse config '{0}' with exception '{1}'.", text, ex.what());
        return fail(ex.what());
    }
}

// The results of the three parses are ignored on purpose, since a value need not fit every form:
// "1.5" gives false, 0, 1.5 and "1.5". Nothing records which forms fitted.
ConfigManager::ConfigValue ConfigManager::ReadValue(std::string_view text)
{
    ConfigValue value;
    DataRowText::TryParseBool(text, value.BoolValue);
    DataRowText::TryParseInt(text, value.IntValue);
    DataRowText::TryParseFloat(text, value.FloatValue);
    value.StringValue = std::string(text);
    return value;
}

bool ConfigManager::HasConfig(std::string_view configName) const
{
    return m_Configs.find(configName) != m_Configs.end();
}

// The pointer leads into the map and holds until that entry is removed, so the getters copy from
// it at once.
const ConfigManager::ConfigValue* ConfigManager::Find(std::string_view configName, bool warnIfAbsent) const
{
    auto it = m_Configs.find(configName);
    if (it == m_Configs.end())
    {
        if (warnIfAbsent)
        {
            Engine::Log::Warning("Config '{0}' is not present.", configName);
        }
        return nullptr;
    }
    return &it->second;
}

bool ConfigManager::GetBool(std::string_view configName) const
{
    const ConfigValue* value = Find(configName, true);
    return value != nullptr && value->BoolValue;
}

// The default stands in for an absent name, not for a value of another form: with the text "fast"
// stored, GetInt with default 7 gives 0.
bool ConfigManager::GetBool(std::string_view configName, bool defaultValue) const
{
    const ConfigValue* value = Find(configName, false);
    return value != nullptr ? value->BoolValue : defaultValue;
}

int ConfigManager::GetInt(std::string_view configName) const
{
    const ConfigValue* value = Find(configName, true);
    return value != nullptr ? value->IntValue : 0;
}

int ConfigManager::GetInt(std::string_view configName, int defaultValue) const
{
    const ConfigValue* value = Find(configName, false);
    return value != nullptr ? value->IntValue : defaultValue;
}

float ConfigManager::GetFloat(std::string_view configName) const
{
    const ConfigValue* value = Find(configName, true);
    return value != nullptr ? value->FloatValue : 0.0f;
}

float ConfigManager::GetFloat(std::string_view configName, float defaultValue) const
{
    const ConfigValue* value = Find(configName, false);
    return value != nullptr ? value->FloatValue : defaultValue;
}

// Returns a copy, so the result outlives a later removal of the entry.
std::string ConfigManager::GetString(std::string_view configName) const
{
    const ConfigValue* value = Find(configName, true);
    return value != nullptr ? value->StringValue : std::string();
}

std::string ConfigManager::GetString(std::string_view configName, std::string_view defaultValue) const
{
    const ConfigValue* value = Find(configName, false);
    return value != nullptr ? value->StringValue : std::string(defaultValue);
}

// An entry already there is never overwritten; to change a value, remove it first and add it
// again.
bool ConfigManager::AddConfig(std::string_view configName, std::string_view value)
{
    if (configName.empty() || HasConfig(configName))
    {
        return false;
    }
    m_Configs.emplace(std::string(configName), ReadValue(value));
    return true;
}

// The four forms are stored as given and not checked against each other, so GetInt and GetString
// may answer differently for the same name.
bool ConfigManager::AddConfig(std::string_view configName, bool boolValue, int intValue, float floatValue,
                              std::string_view stringValue)
{
    if (configName.empty() || HasConfig(configName))
    {
        return false;
    }
    m_Configs.emplace(std::string(configName),
                      ConfigValue{boolValue, intValue, floatValue, std::string(stringValue)});
    return true;
}

// The iterator found for the check is also used to erase, which saves a second search.
bool ConfigManager::RemoveConfig(std::string_view configName)
{
    auto it = m_Configs.find(configName);
    if (it == m_Configs.end())
    {
        return false;
    }
    m_Configs.erase(it);
    return true;
}

// Loads under way are not stopped: a text that arrives later is still added to the emptied store.
void ConfigManager::RemoveAllConfigs()
{
    m_Configs.clear();
}
} // namespace Framework
