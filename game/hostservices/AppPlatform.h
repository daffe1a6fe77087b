/*
 * Numbers the platforms a build can be published on and converts between a member and its name, in
 * the form EnumUtility needs.
 */
#pragma once

#include "game/hostservices/EnumUtility.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvath
{
// The publishing platform of a build.
enum class AppPlatform : std::int32_t
{
    Pc = 0,
    Android = 1,
    Ios = 2,
};

// The member's name; empty for a number that is no member.
constexpr std::string_view Name(AppPlatform value)
{
    switch (value)
    {
    case AppPlatform::Pc:
        return "Pc";
    case AppPlatform::Android:
        return "Android";
    case AppPlatform::Ios:
        return "Ios";
    }
    // Reached only by a value cast from a number outside 0 to 2, since each member returns from
    // its own case.
    return {};
}

template <> struct EnumNames<AppPlatform>
{
    static std::string_view Name(AppPlatform value) { return Corvath::Name(value); }
    static std::optional<AppPlatform> Parse(std::string_view name)
    {
        // Tries 0, 1 and 2 in turn, so "Ios" matches at 2. The members must stay contiguous, with
        // Pc first and Ios last, or Parse misses some. The match is exact, case included.
        for (int v = static_cast<int>(AppPlatform::Pc); v <= static_cast<int>(AppPlatform::Ios); ++v)
        {
            if (Corvath::Name(static_cast<AppPlatform>(v)) == name)
            {
                return static_cast<AppPlatform>(v);
            }
        }
        return std::nullopt;
    }
};
} // namespace Corvath
