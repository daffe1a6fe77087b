/*
 * Offers helpers for XOR coding of byte buffers, for paths, for text formatting and for building
 * service URLs. The XOR functions all end in GetSelfXorBytes, which changes its buffer in place;
 * the copying variants hand it a copy. Formatting ends in Build, whose buffer is kept per thread
 * and is the one piece of state between calls. Failures come back as an empty optional or false
 * instead of an exception in the cases handled here.
 */
#include "game/hostservices/Utility.h"

#include "engine/core/Log.h"
#include "game/hostservices/Constant.h"

#include <filesystem>
#include <system_error>

namespace Corvath
{
std::optional<Utility::Bytes> Utility::Encryption::GetXorBytes(const Bytes* bytes, const Bytes* code,
                                                               int length)
{
    if (bytes == nullptr)
    {
        return std::nullopt;
    }
    // The work is done on a copy, so the caller's bytes stay as they were even when the code is
    // rejected.
    Bytes copy = *bytes;
    if (!GetSelfXorBytes(&copy, code, length))
    {
        return std::nullopt;
    }
    return copy;
}

std::optional<Utility::Bytes> Utility::Encryption::GetQuickXorBytes(const Bytes* bytes, const Bytes* code)
{
    return GetXorBytes(bytes, code, QuickEncryptLength);
}

// Applying the same code and length a second time restores the bytes, so one function both encodes
// and decodes. The code repeats along the buffer: with a 2-byte code, byte 5 meets code byte 1 (5
// % 2). Null bytes mean there is nothing to do and give true before the code is looked at.
bool Utility::Encryption::GetSelfXorBytes(Bytes* bytes, const Bytes* code, int length)
{
    if (bytes == nullptr)
    {
        return true;
    }
    if (code == nullptr)
    {
        Engine::Log::Error("Code is invalid.");
        return false;
    }
    // Must return before the loop, where the remainder by a zero size would be undefined.
    if (code->empty())
    {
        Engine::Log::Error("Code length is invalid.");
        return true;
    }
    const std::size_t size = bytes->size();
    // A negative length or one beyond the buffer means the whole buffer: of 10 bytes, length 4
    // covers 4, while -1 and 20 both cover 10.
    const std::size_t count =
        length >= 0 && static_cast<std::size_t>(length) <= size ? static_cast<std::size_t>(length) : size;
    for (std::size_t i = 0; i < count; ++i)
    {
        (*bytes)[i] ^= (*code)[i % code->size()];
    }
    return true;
}

bool Utility::Encryption::GetQuickSelfXorBytes(Bytes* bytes, const Bytes* code)
{
    return GetSelfXorBytes(bytes, code, QuickEncryptLength);
}

std::optional<std::string> Utility::Path::GetRegularPath(std::optional<std::string_view> path)
{
    if (!path)
    {
        return std::nullopt;
    }
    std::string regular(*path);
    for (char& c : regular)
    {
        if (c == '\\')
        {
            c = '/';
        }
    }
    return regular;
}

std::optional<std::string> Utility::Path::GetRemotePath(std::optional<std::string_view> path)
{
    std::optional<std::string> regular = GetRegularPath(path);
    if (!regular)
    {
        return std::nullopt;
    }
    // A path that already has a scheme is returned with only its backslashes turned.
    if (regular->find("://") != std::string::npos)
    {
        return regular;
    }
    std::string remote = "file:///" + *regular;
    const std::string_view fourSlashes = "file:////";
    if (remote.starts_with(fourSlashes))
    {
        remote.replace(0, fourSlashes.size(), "file:///");
    }
    return remote;
}

namespace
{
// Works from the bottom up: subdirectories go first, so a tree of nothing but empty directories
// can vanish in one call. A file keeps its own directory and those above it, though empty siblings
// may still be removed.
bool RemoveIfEmpty(const std::filesystem::path& directory, std::error_code& error)
{
    bool hasEntries = false;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error))
    {
        if (it->is_directory(error) && !error)
        {
            // The result isn't needed, because the emptiness test after the loop shows whether the
            // subdirectory is still there.
            RemoveIfEmpty(it->path(), error);
        }
    }
    if (error)
    {
        return false;
    }
    hasEntries = !std::filesystem::is_empty(directory, error);
    if (error || hasEntries)
    {
        return false;
    }
    return std::filesystem::remove(directory, error) && !error;
}
} // namespace

bool Utility::Path::RemoveEmptyDirectory(std::string_view directoryName)
{
    if (directoryName.empty())
    {
        Engine::Log::Error("Directory name is invalid.");
        return false;
    }
    std::error_code error;
    const std::filesystem::path directory(directoryName);
    // A missing path or a plain file gives false without a log entry.
    if (!std::filesystem::is_directory(directory, error))
    {
        return false;
    }
    return RemoveIfEmpty(directory, error);
}

std::optional<std::string> Utility::Text::Format(const char* format, const std::vector<std::string>& args)
{
    if (format == nullptr)
    {
        return ReportMissingFormat();
    }
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& arg : args)
    {
        store.push_back(arg);
    }
    return Build(format, store);
}

std::optional<std::string> Utility::Text::ReportMissingFormat()
{
    Engine::Log::Error("Format is invalid.");
    return std::nullopt;
}

std::optional<std::string>
Utility::Text::Build(std::string_view format, const fmt::dynamic_format_arg_store<fmt::format_context>& store)
{
    // One builder per thread, kept between calls so that formatting allocates only when it grows.
    thread_local fmt::memory_buffer s_CachedStringBuilder = []
    {
        fmt::memory_buffer buffer;
        buffer.reserve(1024);
        return buffer;
    }();
    // The buffer still holds this thread's previous text, or part of one that failed; clearing it
    // keeps the memory for reuse.
    s_CachedStringBuilder.clear();
    try
    {
        fmt::vformat_to(std::back_inserter(s_CachedStringBuilder), format, store);
    }
    catch (const fmt::format_error& error)
    {
        // The pattern is checked only at run time: "{0} {1}" with a single argument ends here and
        // gives nothing.
        Engine::Log::Error("Format '{0}' does not fit its arguments: {1}", format, error.what());
        return std::nullopt;
    }
    // The caller gets its own string, so the next call on this thread can't change it.
    return fmt::to_string(s_CachedStringBuilder);
}

std::string Utility::Url::GetAuthenticationStatusQueryUrl(std::string_view identityNumber)
{
    // The pattern receives the game id as argument 0 and the identity number as argument 1, so its
    // placeholders must keep that order.
    return std::string(Constant::Url::ServiceBase) + std::string(Constant::Url::AuthenticationStatusQuery) +
           fmt::format(fmt::runtime(Constant::Url::AuthenticationStatusQueryFormat),
                       Constant::Setting::GameId, identityNumber);
}

std::string Utility::Url::GetAuthenticationStatusModifyUrl()
{
    return std::string(Constant::Url::ServiceBase) + std::string(Constant::Url::AuthenticationStatusModify);
}

std::string Utility::Url::GetOnlineTimeTodayUrl(std::string_view identityNumber)
{
    return std::string(Constant::Url::ServiceBase) + std::string(Constant::Url::OnlineTimeToday) +
           fmt::format(fmt::runtime(Constant::Url::OnlineTimeTodayFormat), Constant::Setting::GameId,
                       identityNumber);
}
} // namespace Corvath
