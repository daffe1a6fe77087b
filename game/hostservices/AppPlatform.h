#pragma once

#include <cstdint>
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
    return {};
}
} // namespace Corvath
