/*
 * Keeps typed settings in memory and mirrors them to one JSON file. Load replaces everything in
 * memory, so it has to come before any change worth keeping; entries it can not use stay as raw
 * JSON and are written back by each save. Changes mark the store dirty, and Update saves once a
 * delay has passed, or Save does so at once. A save writes a complete temporary file and renames
 * it over the old one. Before the first save that would lose a value this code could not use, the
 * old file is copied aside.
 */
#include "framework/setting/SettingManager.h"

#include "engine/core/Log.h"

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Framework
{
namespace
{
// Shared by WriteFile, which builds temporary names with it, and RemoveStaleTemporaries, which
// finds them by it. The process id must follow it directly.
constexpr std::string_view TemporaryMark = ".tmp-";

// Has to be called right after the failing call, before another library call can change errno.
std::string ErrnoText()
{
    return std::strerror(errno);
}

// Doubles from this far out round to infinity as floats; below it they round to at most FLT_MAX.
const double FloatLimit =
    static_cast<double>(FLT_MAX) + 0.5 * (static_cast<double>(FLT_MAX) - std::nextafter(FLT_MAX, 0.0f));

// Stored through its shortest decimal form, so that 0.3f is written as 0.3 and reads back as 0.3f.
double FloatForJson(float value)
{
    // A plain cast of 0.3f would give 0.30000001192092896. A whole value such as 2.0f goes through
    // "2" to the double 2.0, which is dumped as 2.0 and so loads as a float again, not as an int.
    return std::stod(fmt::format("{}", value));
}

bool SameValue(const auto& a, const auto& b)
{
    using A = std::decay_t<decltype(a)>;
    using B = std::decay_t<decltype(b)>;
    // A change of type counts as a change: int 1 and float 1.0 are different values, because the
    // file stores them differently.
    if constexpr (!std::is_same_v<A, B>)
    {
        return false;
    }
    else if constexpr (std::is_same_v<A, float>)
    {
        // Compared by bits, so 0.0f and -0.0f differ and a change between them is saved.
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
    else
    {
        return a == b;
    }
}

// JSON can carry only UTF-8; anything else would come back changed.
bool IsValidUtf8(std::string_view text)
{
    // Each pass handles one character: the lead byte gives the length and the first bits, and each
    // following byte adds six more. E2 82 AC starts with code 0x2, becomes 0x82, then 0x20AC, and
    // is accepted.
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = 0;
        std::uint32_t code = 0;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0)
        {
            length = 2;
            code = c & 0x1F;
        }
        else if ((c & 0xF0) == 0xE0)
        {
            length = 3;
            code = c & 0x0F;
        }
        else if ((c & 0xF8) == 0xF0)
        {
            length = 4;
            code = c & 0x07;
        }
        else
        {
            return false;
        }
        // Text that ends in the middle of a character is refused here, before the loop below would
        // read past its end.
        if (i + static_cast<std::size_t>(length) > text.size())
        {
            return false;
        }
        for (int k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
            {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs this many bytes. C0 AF decodes to 0x2F, which fits in one
        // byte, so it is refused as overlong. ED A0 80 decodes to 0xD800, a surrogate, and is
        // refused too.
        const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Takes over the descriptor: it is closed on success and on failure, so callers must not use it
// afterwards. On failure the file may be partly written, and removing it is up to the caller.
bool WriteAndClose(int fd, const std::string& text, std::string& error)
{
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < text.size())
    {
        // A write may take only part of the text, so the loop goes on from what was accepted. An
        // interrupted call is repeated; a result of zero ends the loop as a failure, so it can not
        // spin.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        ok = n > 0;
        written += ok ? static_cast<std::size_t>(n) : 0;
    }
    // The data must reach the disk before WriteFile renames the file. Otherwise a power loss could
    // leave the settings name pointing at an empty or partial file.
    ok = ok && ::fsync(fd) == 0;
    if (!ok)
    {
        error = errno != 0 ? ErrnoText() : "the file could not be written whole";
    }
    // A close can report a late write error, so it counts as a failure, but it does not replace an
    // earlier error text.
    if (::close(fd) != 0 && ok)
    {
        error = ErrnoText();
        ok = false;
    }
    return ok;
}

// Writes straight to the given name and truncates what is there, so it suits only a new file such
// as the kept copy. The settings file itself is replaced by rename in WriteFile.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = ErrnoText();
        return false;
    }
    return WriteAndClose(fd, text, error);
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

// An empty file counts as read: inserting nothing sets the fail bit on content, not on stream, so
// the result is true with empty text. Load then finds that it is not valid JSON and sets it aside.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        return false;
    }
    std::ostringstream content;
    content << stream.rdbuf();
    text = content.str();
    return !stream.bad();
}

// Tries 1, 2, 3 and so on, so earlier copies are kept: with ".kept-1" present the result ends in
// ".kept-2". When the existence check itself fails, exists returns false and the candidate is
// returned, so the loop ends.
std::filesystem::path FreeNumberedName(const std::filesystem::path& file, std::string_view mark)
{
    std::error_code ec;
    for (int n = 1;; ++n)
    {
        std::filesystem::path candidate = file.string() + std::string(mark) + std::to_string(n);
        if (!std::filesystem::exists(candidate, ec))
        {
            return candidate;
        }
    }
}

// Leftovers of saves that were interrupted: the writer's process is gone (or is this one, which has
// no save under way while it loads). A live writer's file is left alone.
void RemoveStaleTemporaries(const std::filesystem::path& folder)
{
    std::error_code ec;
    const std::string prefix = std::string(SettingManager::FileName) + std::string(TemporaryMark);
    // With the error code a folder that does not exist yet gives an empty range instead of an
    // exception, which is the normal case on a first run.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0)
        {
            continue;
        }
        // Reading stops at the first character that is not a digit: "4242-7" after the prefix
        // gives process 4242. No digits give 0, which counts as gone.
        const int pid = std::atoi(name.c_str() + prefix.size());
        // Signal 0 only asks whether the process exists. A refusal for lack of permission means it
        // is alive under another user, so only ESRCH counts as gone. The test for pid <= 0 comes
        // first because kill treats such numbers as process groups.
        const bool gone = pid <= 0 || pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
        if (gone)
        {
            std::error_code removeError;
            std::filesystem::remove(entry.path(), removeError);
        }
    }
}

// The home folder from the account database, for when HOME is not set. Returns an empty string
// unless the folder is absolute, exists and is writable, so that DefaultDataFolder moves on to its
// last choice.
std::string HomeOfAccount()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr ||
        result->pw_dir == nullptr)
    {
        return {};
    }
    // The strings of entry point into buffer, so the path is copied before the function returns.
    const std::string home = result->pw_dir;
    std::error_code ec;
    if (home.empty() || home[0] != '/' || !std::filesystem::is_directory(home, ec) ||
        ::access(home.c_str(), W_OK) != 0)
    {
        return {};
    }
    return home;
}
} // namespace

SettingManager::SettingManager(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

// Closing the descriptor releases the folder lock. Unsaved changes are not written here; the owner
// has to call SaveIfDirty before.
SettingManager::~SettingManager()
{
    if (m_LockFd >= 0)
    {
        ::close(m_LockFd);
    }
}

// The first usable choice wins: an absolute XDG_DATA_HOME, then HOME, then the account's home,
// then a folder under the temporary directory. An empty reader makes every variable count as
// unset. Nothing is created here; LockFolder and WriteFile do that.
std::filesystem::path SettingManager::DefaultDataFolder(const EnvironmentReader& environment)
{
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
    std::string home = read("HOME");
    if (home.empty())
    {
        home = HomeOfAccount();
    }
    if (!home.empty())
    {
        return std::filesystem::path(home) / ".local" / "share" / "quorvane";
    }
    return PrivateFallbackFolder(environment);
}

std::filesystem::path SettingManager::PrivateFallbackFolder(const EnvironmentReader& environment)
{
    const char* tmp = environment ? environment("TMPDIR") : nullptr;
    std::filesystem::path base = tmp != nullptr ? std::filesystem::path(tmp) : std::filesystem::path();
    if (base.empty() || !base.is_absolute())
    {
        base = "/tmp";
    }
    // The user id keeps users who share one temporary directory on different folder names: user
    // 1000 gets a name ending in "-1000".
    return base / ("quorvane-" + std::to_string(::getuid()));
}

// Returns true for a missing file, which simply means no settings yet. It returns false, with the
// settings empty, when the file can not be read or is set aside as corrupt. A single unusable
// entry does not make it fail.
bool SettingManager::Load()
{
    // All records about the old file go together: its raw entries, the keys read as the wrong
    // type, the values about to be lost and whether a copy was made. Changes not yet saved are
    // dropped as well.
    m_Settings.clear();
    m_Unloaded.clear();
    m_Misread.clear();
    m_Overwritten.clear();
    m_FileKept = false;
    m_Dirty = false;
    const std::filesystem::path file = FilePath();
    std::error_code ec;
    RemoveStaleTemporaries(m_Folder);
    if (!std::filesystem::exists(file, ec))
    {
        return true;
    }
    std::string content;
    if (!ReadWholeFile(file, content))
    {
        Engine::Log::Error("Can not read settings file '{0}'.", file.string());
        return false;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which is tested next.
    const nlohmann::json root = nlohmann::json::parse(content, nullptr, false);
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
        // Doubles as the flag: it stays empty when the value was stored, otherwise it holds the
        // words for the warning.
        std::string_view skipped;
        if (value.is_boolean())
        {
            m_Settings.emplace(key, value.get<bool>());
        }
        else if (value.is_number_integer())
        {
            // The parser keeps non-negative integers as unsigned, so each sign is checked in its
            // own 64-bit type before narrowing. 3000000000 is above 2147483647 and is skipped
            // instead of wrapping to a negative int.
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
                skipped = "is out of the range of an int";
            }
        }
        else if (value.is_number_float())
        {
            const double number = value.get<double>();
            // Checked before the cast, because a double beyond the float range must not be
            // narrowed. 1e39 is skipped, while a value just above FLT_MAX that still rounds down
            // to it is accepted.
            if (std::isfinite(number) && std::fabs(number) < FloatLimit)
            {
                m_Settings.emplace(key, static_cast<float>(number));
            }
            else
            {
                skipped = "is out of the range of a float";
            }
        }
        else if (value.is_string())
        {
            m_Settings.emplace(key, value.get<std::string>());
        }
        else
        {
            skipped = "has a value of an unsupported type";
        }
        if (!skipped.empty())
        {
            Engine::Log::Warning("Setting '{0}' in '{1}' {2} and was skipped; it is kept as it is.", key,
                                 file.string(), skipped);
            // Kept as JSON text so that WriteFile can put it back. A key is in m_Unloaded or in
            // m_Settings, not in both; Set and RemoveSetting rely on this.
            m_Unloaded.emplace(key, value.dump());
        }
    }
    return true;
}

// Renames the file instead of deleting it, so its content can still be recovered by hand and the
// next save starts a new file under the usual name.
void SettingManager::SetCorruptFileAside(std::string_view reason)
{
    const std::filesystem::path file = FilePath();
    const std::filesystem::path aside = FreeNumberedName(file, ".corrupt-");
    std::error_code ec;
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
}

// Copies the settings file once per Load, before the first save that changes or drops a value
// which did not load or was read as the wrong type. A false result stops the save, so the old
// values are not overwritten without a copy.
bool SettingManager::KeepFileIfNeeded(std::string& error)
{
    if (m_FileKept || m_Overwritten.empty())
    {
        return true;
    }
    const std::filesystem::path file = FilePath();
    std::string content;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
    {
        // With no file there is nothing to lose, so the matter is settled until the next Load.
        m_FileKept = true;
        return true;
    }
    if (!ReadWholeFile(file, content))
    {
        error = fmt::format("'{0}' could not be read to keep a copy", file.string());
        return false;
    }
    const std::filesystem::path kept = FreeNumberedName(file, ".kept-");
    if (!WriteWholeFile(kept, content, error))
    {
        error = fmt::format("a copy could not be kept as '{0}': {1}", kept.string(), error);
        // A partial copy is removed, so it can not be mistaken for a whole one and its number is
        // free for the next try.
        std::filesystem::remove(kept, ec);
        return false;
    }
    std::string keys;
    for (const std::string& key : m_Overwritten)
    {
        keys += keys.empty() ? key : ", " + key;
    }
    Engine::Log::Warning(
        "Settings file '{0}' holds values that did not load ({1}); it was copied to '{2}' before "
        "they are overwritten.",
        file.string(), keys, kept.string());
    // Set as soon as the copy exists, even if the save fails later, so that retries do not pile up
    // further copies.
    m_FileKept = true;
    return true;
}

// Builds the whole text first, then writes it under a temporary name and renames it. Until the
// rename the old file stays as it was, and each failure after the temporary file is made removes
// that file.
bool SettingManager::WriteFile(std::string& error)
{
    const std::filesystem::path file = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(m_Folder, ec);
    if (ec)
    {
        error = ec.message();
        return false;
    }
    // Must come before the rename, while the file still holds the old values.
    if (!KeepFileIfNeeded(error))
    {
        return false;
    }

    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, raw] : m_Unloaded)
    {
        root[key] = nlohmann::json::parse(raw, nullptr, false);
    }
    for (const auto& [key, value] : m_Settings)
    {
        nlohmann::json& slot = root[key];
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
    // The replace handler puts a substitute character in place of invalid UTF-8, where the default
    // handler would throw out of the save.
    const std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // A name of this writer's own, made exclusively: two games (or two stores) on one folder never
    // write into each other's file.
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 1000; ++attempt)
    {
        // The process id lets RemoveStaleTemporaries tell whose file it is, and the counter gives
        // each attempt a new name. Process 4242 with the counter at 7 makes a name ending in
        // "4242-7". Being next to the target keeps the rename within one folder.
        temporary = fmt::format("{0}{1}{2}-{3}", file.string(), TemporaryMark, ::getpid(), ++m_SaveCounter);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; a full disk or a read-only folder would
        // fail the same way each time.
        if (fd < 0 && errno != EEXIST)
        {
            error = ErrnoText();
            return false;
        }
    }
    if (fd < 0)
    {
        error = "no temporary file could be made";
        return false;
    }
    if (!WriteAndClose(fd, text, error))
    {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // Runs when the new file is complete but the old one is still in place.
    if (m_BeforeReplace)
    {
        m_BeforeReplace();
    }
    // The rename replaces the target in one step, so a reader finds either the whole old file or
    // the whole new one.
    if (std::rename(temporary.c_str(), file.c_str()) != 0)
    {
        error = ErrnoText();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    SyncFolder(m_Folder);
    return true;
}

// Writes even when nothing has changed. With saving disabled it returns false without reporting a
// failure, and the changes stay dirty. The dirty mark is cleared only after a successful write, so
// a failed save is tried again by Update.
bool SettingManager::Save()
{
    if (!m_SavingEnabled)
    {
        return false;
    }
    std::string error;
    if (!WriteFile(error))
    {
        ReportFailure(FilePath(), error);
        return false;
    }
    m_Dirty = false;
    // The file no longer holds the lost values, so later saves have nothing to copy for them.
    m_Overwritten.clear();
    // The listener hears only about changes of state: true at the first failure, and false here at
    // the first success after it.
    if (m_Failing)
    {
        m_Failing = false;
        Engine::Log::Info("Settings are saved to '{0}' again.", FilePath().string());
        if (m_Listener)
        {
            m_Listener(false, SaveProblem{FilePath(), {}});
        }
    }
    return true;
}

void SettingManager::ReportFailure(const std::filesystem::path& file, const std::string& reason)
{
    // Try again later, not every frame.
    m_DirtySince = Now();
    // Both timers restart, so Update waits a full RetryDelay from this failure.
    m_DirtyElapsed = 0.0f;
    // Further failures in a row are silent: one log entry and one call to the listener for the
    // whole streak.
    if (m_Failing)
    {
        return;
    }
    m_Failing = true;
    Engine::Log::Error("Can not save settings to '{0}': {1}", file.string(), reason);
    if (m_Listener)
    {
        m_Listener(true, SaveProblem{file, reason});
    }
}

// Also tries when the last save failed but nothing is marked dirty, which can follow a direct call
// to Save.
bool SettingManager::SaveIfDirty()
{
    if (!m_Dirty && !m_Failing)
    {
        return true;
    }
    return Save();
}

void SettingManager::Update(float realElapseSeconds)
{
    // While saving is disabled the frame timer stands still, but m_DirtySince keeps its old time,
    // so the clock may make a save due at once when saving is enabled.
    if (!m_Dirty || !m_SavingEnabled)
    {
        return;
    }
    m_DirtyElapsed += realElapseSeconds;
    const float delay = m_Failing ? RetryDelay : AutoSaveDelay;
    // Frame time and the clock: whichever passes first, so a slow frame rate never stretches the wait.
    if (m_DirtyElapsed >= delay || Now() - m_DirtySince >= delay)
    {
        Save();
    }
}

double SettingManager::Now() const
{
    if (m_Clock)
    {
        return m_Clock();
    }
    // The steady clock does not jump when the system time is changed, so a wait is neither cut
    // short nor stretched by it.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SettingManager::MarkDirty()
{
    // Only the first change starts the wait. A value that changes every frame therefore can not
    // put off the save forever.
    if (!m_Dirty)
    {
        m_Dirty = true;
        m_DirtySince = Now();
        m_DirtyElapsed = 0.0f;
    }
}

// Takes an advisory lock for the life of this object; calling it again is harmless. Load and Save
// do not check it, so acting on the result is up to the caller. A second manager in the same
// process is also told HeldByOther, because flock belongs to the opened file and not to the
// process.
SettingManager::LockResult SettingManager::LockFolder()
{
    if (m_LockFd >= 0)
    {
        return LockResult::Locked;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_Folder, ec);
    const std::filesystem::path path = m_Folder / LockFileName;
    // Opened without truncating, so a caller that fails to get the lock does not wipe the holder's
    // process id. Close-on-exec keeps a started program from inheriting the descriptor and holding
    // the lock on.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return LockResult::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // Read before close, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? LockResult::HeldByOther : LockResult::Unavailable;
    }
    // Who holds it, for the message the next game gives.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0)
    {
        // The id is only information; if writing it fails, the lock is held all the same.
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    m_LockFd = fd;
    return LockResult::Locked;
}

// Returns 0 when the file is missing or holds no positive number. The id is not erased when the
// lock is released, so it says something about the present only after LockFolder returned
// HeldByOther.
int SettingManager::LockHolder() const
{
    std::string text;
    if (!ReadWholeFile(m_Folder / LockFileName, text))
    {
        return 0;
    }
    return std::max(0, std::atoi(text.c_str()));
}

bool SettingManager::RemoveSetting(std::string_view key)
{
    auto unloaded = m_Unloaded.find(key);
    // A skipped entry counts as a setting here, although the getters do not find it. Without this
    // branch the next save would write it back.
    if (unloaded != m_Unloaded.end())
    {
        m_Overwritten.emplace(key);
        m_Unloaded.erase(unloaded);
        MarkDirty();
        return true;
    }
    auto it = m_Settings.find(key);
    if (it == m_Settings.end())
    {
        return false;
    }
    // The file may hold this value in a type the game did not expect, so it is noted for the copy
    // before it disappears.
    if (m_Misread.contains(key))
    {
        m_Overwritten.emplace(key);
    }
    m_Settings.erase(it);
    MarkDirty();
    return true;
}

void SettingManager::RemoveAllSettings()
{
    if (m_Settings.empty() && m_Unloaded.empty())
    {
        return;
    }
    for (const auto& [key, raw] : m_Unloaded)
    {
        m_Overwritten.emplace(key);
    }
    // Keys read as the wrong type are noted too, since their values also vanish from the file at
    // the next save.
    for (const std::string& key : m_Misread)
    {
        m_Overwritten.emplace(key);
    }
    m_Unloaded.clear();
    m_Settings.clear();
    MarkDirty();
}

// JSON has no way to write infinity or NaN, so they are refused and the old value stays.
bool SettingManager::SetFloat(std::string_view key, float value)
{
    if (!std::isfinite(value))
    {
        Engine::Log::Warning("Setting '{0}' can not be stored: {1} is not a finite number.", key, value);
        return false;
    }
    return Set(key, value);
}

bool SettingManager::SetString(std::string_view key, std::string_view value)
{
    if (!IsValidUtf8(value))
    {
        Engine::Log::Warning("Setting '{0}' can not be stored: its text is not valid UTF-8.", key);
        return false;
    }
    return Set(key, std::string(value));
}

// Returns true when the store holds the value afterwards, even if nothing changed, and false only
// for a key that is not valid UTF-8. The value's text is not checked here; SetString does that
// first.
bool SettingManager::Set(std::string_view key, Value value)
{
    if (!IsValidUtf8(key))
    {
        Engine::Log::Warning("A setting can not be stored: its key is not valid UTF-8.");
        return false;
    }
    // The new value replaces a skipped entry, which must leave m_Unloaded to keep each key in one
    // map.
    if (auto unloaded = m_Unloaded.find(key); unloaded != m_Unloaded.end())
    {
        m_Overwritten.emplace(key);
        m_Unloaded.erase(unloaded);
    }
    auto it = m_Settings.find(key);
    if (it == m_Settings.end())
    {
        m_Settings.emplace(std::string(key), std::move(value));
        MarkDirty();
        return true;
    }
    // Writing the same value again does not mark the store dirty, so a caller may set it every
    // frame without causing saves.
    if (std::visit([](const auto& a, const auto& b) { return SameValue(a, b); }, it->second, value))
    {
        return true;
    }
    if (m_Misread.contains(key))
    {
        m_Overwritten.emplace(key);
    }
    it->second = std::move(value);
    MarkDirty();
    return true;
}

// The pointer goes into the map and is valid only until that setting is removed or the settings
// are loaded again.
const SettingManager::Value* SettingManager::Find(std::string_view key) const
{
    auto it = m_Settings.find(key);
    return it == m_Settings.end() ? nullptr : &it->second;
}

// Has an effect beyond the log, although it is const: a key noted in m_Misread makes a later
// change or removal of it trigger the copy in KeepFileIfNeeded. The note lasts until the next
// Load.
void SettingManager::WarnNotLoaded(std::string_view key, std::string_view what) const
{
    // Once per key: a read every frame must not flood the log.
    if (m_Misread.contains(key))
    {
        return;
    }
    m_Misread.emplace(key);
    Engine::Log::Warning("Setting '{0}' in '{1}' is not {2}; the default is used.", key, FilePath().string(),
                         what);
}

// Numbers are not converted: a stored 1 gives the default and a warning.
bool SettingManager::GetBool(std::string_view key, bool defaultValue) const
{
    const Value* value = Find(key);
    if (value == nullptr)
    {
        return defaultValue;
    }
    if (const bool* b = std::get_if<bool>(value))
    {
        return *b;
    }
    WarnNotLoaded(key, "a bool");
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
    // A float with no fraction is accepted: 3.0 gives 3, while 3.5 gives the default. Up to
    // 16777216 a float can hold each whole number exactly; the limit also keeps the cast within
    // the range of an int.
    if (const float* f = std::get_if<float>(value);
        f != nullptr && std::trunc(*f) == *f && std::fabs(*f) <= static_cast<float>(1 << 24))
    {
        return static_cast<int>(*f);
    }
    WarnNotLoaded(key, "an int");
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
        // Ints beyond 16777216 may be rounded: 16777217 comes back as 16777216.
        return static_cast<float>(*i);
    }
    WarnNotLoaded(key, "a float");
    return defaultValue;
}

// Returns a copy, so the result stays valid when the setting is changed later. Numbers and bools
// are not turned into text; they give the default and a warning.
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
    WarnNotLoaded(key, "a string");
    return std::string(defaultValue);
}
} // namespace Framework
