#pragma once

#include <cstdint>
#include <fmt/args.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Corvath
{
// The library's small static helpers. Only Text keeps state (one builder per thread); the others
// hold none, so every group is safe on any thread.
class Utility
{
  public:
    using Bytes = std::vector<std::uint8_t>;

    // Byte combining with a repeating code; applying a call twice restores the input. "No bytes" and
    // "no code" are null pointers.
    class Encryption
    {
      public:
        static constexpr int QuickEncryptLength = 220;

        // A combined copy (the first `length` bytes when 0 <= length <= size, else all of them).
        static std::optional<Bytes> GetXorBytes(const Bytes* bytes, const Bytes* code, int length = -1);
        static std::optional<Bytes> GetQuickXorBytes(const Bytes* bytes, const Bytes* code);
        // In place; false when the code is missing.
        static bool GetSelfXorBytes(Bytes* bytes, const Bytes* code, int length = -1);
        static bool GetQuickSelfXorBytes(Bytes* bytes, const Bytes* code);
    };

    class Json
    {
      public:
        // A JSON text service. ToObject(objectType, json) exists for callers that only know a type
        // at run time; an implementation may refuse it.
        class IJsonHelper
        {
          public:
            virtual ~IJsonHelper() = default;
            virtual std::string ToJson(const nlohmann::json& obj) const = 0;
            virtual nlohmann::json ToObject(std::string_view json) const = 0;
            virtual nlohmann::json ToObject(std::type_index objectType, std::string_view json) const = 0;

            template <typename T> T ToObject(std::string_view json) const
            {
                return ToObject(json).template get<T>();
            }
        };
    };

    class Path
    {
      public:
        // Backslashes become forward slashes.
        static std::optional<std::string> GetRegularPath(std::optional<std::string_view> path);
        // A file address with exactly three slashes, unless the path already holds "://".
        static std::optional<std::string> GetRemotePath(std::optional<std::string_view> path);
        // Deletes the folder when, after its subfolders went the same way, it holds nothing.
        static bool RemoveEmptyDirectory(std::string_view directoryName);
    };

    class Text
    {
      public:
        // {0}-style placeholders. A null format logs "Format is invalid." and gives nothing; a
        // format that does not fit its arguments gives nothing too.
        template <typename... TArgs>
        static std::optional<std::string> Format(const char* format, const TArgs&... args)
        {
            if (format == nullptr)
            {
                return ReportMissingFormat();
            }
            fmt::dynamic_format_arg_store<fmt::format_context> store;
            (store.push_back(args), ...);
            return Build(format, store);
        }
        static std::optional<std::string> Format(const char* format, const std::vector<std::string>& args);

      private:
        static std::optional<std::string> ReportMissingFormat();
        static std::optional<std::string>
        Build(std::string_view format, const fmt::dynamic_format_arg_store<fmt::format_context>& store);
    };

    class Timer
    {
      public:
        static constexpr int MillisecondToMinute(std::int64_t millisecond)
        {
            return static_cast<int>(millisecond / 60000);
        }
        static constexpr int MinuteToSecond(int minute) { return minute * 60; }
    };

    // Addresses of the play-time verification service.
    class Url
    {
      public:
        static std::string GetAuthenticationStatusQueryUrl(std::string_view identityNumber);
        static std::string GetAuthenticationStatusModifyUrl();
        static std::string GetOnlineTimeTodayUrl(std::string_view identityNumber);
    };
};
} // namespace Corvath
