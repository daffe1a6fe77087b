/*
 * Keeps typed settings in an ordered map and converts them to and from one JSON object on disk.
 * Load empties the map and refills it entry by entry, skipping values that fit none of the four
 * types; Save turns the whole map into text, writes it to a temporary file and renames that over
 * the settings file. Setters and removals touch only the map, so their effect is lost unless Save
 * follows. The typed getters share Find and then test which type the entry holds, falling back to
 * the caller's default.
 */
#include "framework/setting/SettingManager.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace Framework
{
namespace
{
// Appends to the full name, so settings.json becomes settings.json.tmp in the same folder, which
// lets the rename in Save replace the file in one step. Load uses the same name to find leftovers.
std::filesystem::path TemporaryPath(const std::filesystem::path& file)
{
    return file.string() + ".tmp";
}

std::string ErrnoText()
{
    return std::strerror(errno);
}

// Stored through its shortest decimal form, so that 0.3f is written as 0.3 and reads back as 0.3f.
double FloatForJson(float value)
{
    // Widening 0.3f directly would be written as 0.30000001192092896. Formatting it as "0.3" and
    // parsing that gives the double nearest to 0.3, which the JSON writer prints as 0.3.
    return std::stod(fmt::format("{}", value));
}

// Returns true only when every byte was written, flushed and closed without an error; otherwise
// error holds the system's text for the first step that failed. A partial file may remain, and
// Save removes it.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        error = ErrnoText();
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = ok && std::fflush(file) == 0;
    // The order matters: fflush hands the stdio buffer to the kernel and fsync then pushes it to
    // the disk. An fsync before the flush would miss bytes still in the buffer.
    ok = ok && ::fsync(::fileno(file)) == 0;
    if (!ok)
    {
        // Read errno before fclose, which may overwrite it.
        error = ErrnoText();
    }
    // The file is closed even after a failure so the handle is not leaked, but a close error is
    // reported only if nothing failed earlier.
    if (std::fclose(file) != 0 && ok)
    {
        error = ErrnoText();
        ok = false;
    }
    return ok;
}

// Makes the rename itself durable; a failure here leaves both files whole, so it is not an error.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

SettingManager::SettingManager(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

std::filesystem::path SettingManager::DefaultDataFolder(const EnvironmentReader& environment)
{
    // An empty reader, an unset variable and a variable set to nothing all come back as an empty
    // string, so each leads to the next fallback.
    auto read = [&](const char* name) -> std::string
    {
        const char* value = environment ? environment(name) : nullptr;
        return value != nullptr ? std::string(value) : std::string();
    };
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const std::filesystem::path dataHome = read("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.is_absolute())
    {
        return dataHome / "quorvane";
    }
    const std::string home = read("HOME");
    if (!home.empty())
    {
        return std::filesystem::path(home) / ".local" / "share" / "quorvane";
    }
    return "quorvane";
}

bool SettingManager::Load()
{
    // Cleared before anything can fail, so every early return leaves the store empty.
    m_Settings.clear();
    const std::filesystem::path file = FilePath();
    std::error_code ec;
    // A leftover of an interrupted save; the file itself is whole.
    std::filesystem::remove(TemporaryPath(file), ec);
    if (!std::filesystem::exists(file, ec))
    {
        return true;
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    if (!stream.good() && !stream.eof())
    {
        Engine::Log::Error("Can not read settings file '{0}'.", file.string());
        return false;
    }
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw. An
    // empty file ends up here too.
    const nlohmann::json root = nlohmann::json::parse(content.str(), nullptr, false);
    if (root.is_discarded())
    {
        SetCorruptFileAside("it is not valid JSON");
        return false;
    }
    if (!root.is_object())
    {
        SetCorruptFileAside("it does not hold an object of settings");
        return false;
    }
    for (const auto& [key, value] : root.items())
    {
        if (value.is_boolean())
        {
            m_Settings.emplace(key, value.get<bool>());
        }
        else if (value.is_number_integer())
        {
            // Unsigned values are compared as uint64, because 18446744073709551615 read as int64
            // would become -1 and wrongly pass. 3000000000 is above the int maximum of 2147483647
            // and is skipped.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                  : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (fits)
            {
                m_Settings.emplace(key, static_cast<int>(value.get<std::int64_t>()));
            }
            else
            {
                Engine::Log::Warning("Setting '{0}' in '{1}' is out of the range of an int and was skipped.",
                                     key, file.string());
            }
        }
        else if (value.is_number_float())
        {
            m_Settings.emplace(key, static_cast<float>(value.get<double>()));
        }
        else if (value.is_string())
        {
            m_Settings.emplace(key, value.get<std::string>());
        }
        else
        {
            Engine::Log::Warning("Setting '{0}' in '{1}' has a value of an unsupported type and was skipped.",
                                 key, file.string());
        }
    }
    return true;
}

void SettingManager::SetCorruptFileAside(std::string_view reason)
{
    const std::filesystem::path file = FilePath();
    std::error_code ec;
    // Takes the first free number, so earlier corrupt files are kept: with corrupt-1 and corrupt-2
    // present, this one becomes corrupt-3.
    for (int n = 1;; ++n)
    {
        const std::filesystem::path aside = file.string() + ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec))
        {
            continue;
        }
        std::filesystem::rename(file, aside, ec);
        if (ec)
        {
            Engine::Log::Error(
                "Settings file '{0}' is corrupt ({1}) and could not be moved aside ({2}); the settings "
                "start empty.",
                file.string(), reason, ec.message());
        }
        else
        {
            Engine::Log::Error(
                "Settings file '{0}' is corrupt ({1}); it was moved to '{2}' and the settings start "
                "empty.",
                file.string(), reason, aside.string());
        }
        return;
    }
}

bool SettingManager::Save()
{
    const std::filesystem::path file = FilePath();
    const std::filesystem::path temporary = TemporaryPath(file);
    std::error_code ec;
    std::filesystem::create_directories(m_Folder, ec);
    if (ec)
    {
        Engine::Log::Error("Can not save settings to '{0}': {1}", file.string(), ec.message());
        return false;
    }

    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : m_Settings)
    {
        nlohmann::json& slot = root[key];
        // The stored type picks the JSON type, so a float of 3 is written as 3.0 and Load reads it
        // back as a float, not an int.
        std::visit(
            [&slot](const auto& v)
            {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>)
                {
                    slot = FloatForJson(v);
                }
                else
                {
                    slot = v;
                }
            },
            value);
    }
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw and abort the save.
    const std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::string error;
    if (!WriteWholeFile(temporary, text, error))
    {
        Engine::Log::Error("Can not save settings to '{0}': {1}", temporary.string(), error);
        std::filesystem::remove(temporary, ec);
        return false;
    }
    if (m_BeforeReplace)
    {
        m_BeforeReplace();
    }
    // Must come after the temporary file is synced, or a crash could leave the final name pointing
    // at incomplete data.
    if (std::rename(temporary.c_str(), file.c_str()) != 0)
    {
        Engine::Log::Error("Can not save settings to '{0}': {1}", file.string(), ErrnoText());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    SyncFolder(m_Folder);
    return true;
}

bool SettingManager::RemoveSetting(std::string_view key)
{
    auto it = m_Settings.find(key);
    if (it == m_Settings.end())
    {
        return false;
    }
    m_Settings.erase(it);
    return true;
}

// Overwrites the type along with the value, so SetInt on a key that held a string leaves an int.
// The map compares string views directly, and a key string is built only for a new entry.
void SettingManager::Set(std::string_view key, Value value)
{
    auto it = m_Settings.find(key);
    if (it == m_Settings.end())
    {
        m_Settings.emplace(std::string(key), std::move(value));
    }
    else
    {
        it->second = std::move(value);
    }
}

// The pointer refers into the map and is valid only until that entry is removed or the map is
// cleared.
const SettingManager::Value* SettingManager::Find(std::string_view key) const
{
    auto it = m_Settings.find(key);
    return it == m_Settings.end() ? nullptr : &it->second;
}

bool SettingManager::GetBool(std::string_view key, bool defaultValue) const
{
    const Value* value = Find(key);
    if (value == nullptr)
    {
        return defaultValue;
    }
    // No conversion is made here: a stored int 1 gives the default and a warning, not true.
    if (const bool* b = std::get_if<bool>(value))
    {
        return *b;
    }
    Engine::Log::Warning("Setting '{0}' is not a bool.", key);
    return defaultValue;
}

int SettingManager::GetInt(std::string_view key, int defaultValue) const
{
    const Value* value = Find(key);
    if (value == nullptr)
    {
        return defaultValue;
    }
    if (const int* i = std::get_if<int>(value))
    {
        return *i;
    }
    // 3.0f gives 3, while 3.5f gives the default. NaN fails the equality test and infinity fails
    // the bound. Up to 2^24 (16777216) a float holds every whole number exactly; beyond that
    // neighbouring ints share one float.
    if (const float* f = std::get_if<float>(value);
        f != nullptr && std::trunc(*f) == *f && std::fabs(*f) <= static_cast<float>(1 << 24))
    {
        return static_cast<int>(*f);
    }
    Engine::Log::Warning("Setting '{0}' is not an int.", key);
    return defaultValue;
}

float SettingManager::GetFloat(std::string_view key, float defaultValue) const
{
    const Value* value = Find(key);
    if (value == nullptr)
    {
        return defaultValue;
    }
    if (const float* f = std::get_if<float>(value))
    {
        return *f;
    }
    if (const int* i = std::get_if<int>(value))
    {
        return static_cast<float>(*i);
    }
    Engine::Log::Warning("Setting '{0}' is not a float.", key);
    return defaultValue;
}

std::string SettingManager::GetString(std::string_view key, std::string_view defaultValue) const
{
    const Value* value = Find(key);
    if (value == nullptr)
    {
        return std::string(defaultValue);
    }
    if (const std::string* s = std::get_if<std::string>(value))
    {
        return *s;
    }
    Engine::Log::Warning("Setting '{0}' is not a string.", key);
    return std::string(defaultValue);
}
} // namespace Framework
