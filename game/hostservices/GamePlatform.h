/*
 * Numbers the operating channels from 100 upward and converts between a member and its name. A
 * name is found by the member's offset from Hw, and Parse searches through those same names, so
 * the enum and the name table must change together.
 */
#pragma once

#include "game/hostservices/EnumUtility.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvath
{
// The operating channel of a build.
enum class GamePlatform : std::int32_t
{
    // No member is zero, so the zero value that EnumUtility::IntConvertToEnum falls back to has an
    // empty name here.
    Hw = 100,
    HwOverseas = 101,
    Oppo = 102,
    Vivo = 103,
    Google = 104,
    Toutiao = 105,
    Xm = 106,
    Mz = 107,
    HwQg = 108,
    OppoQg = 109,
    VivoQg = 110,
    Qq = 111,
    Wx = 112,
    Bilibili = 113,
    Zfb = 114,
    BdQg = 115,
    TtoQg = 116,
    W4399 = 117,
};

// The member's name; empty for a number that is no member.
constexpr std::string_view Name(GamePlatform value)
{
    // Must keep the enum's order without gaps: Oppo is 102, its offset is 2, and names[2] is
    // "Oppo".
    constexpr std::string_view names[] = {"Hw", "HwOverseas", "Oppo", "Vivo",   "Google", "Toutiao",
                                          "Xm", "Mz",         "HwQg", "OppoQg", "VivoQg", "Qq",
                                          "Wx", "Bilibili",   "Zfb",  "BdQg",   "TtoQg",  "W4399"};
    const auto index = static_cast<std::int32_t>(value) - static_cast<std::int32_t>(GamePlatform::Hw);
    // The check covers both sides: 99 gives -1 and 118 gives 18, one past the last index, and both
    // return an empty name.
    return index >= 0 && index < static_cast<std::int32_t>(std::size(names)) ? names[index]
                                                                             : std::string_view();
}

template <> struct EnumNames<GamePlatform>
{
    static std::string_view Name(GamePlatform value) { return Corvath::Name(value); }
    static std::optional<GamePlatform> Parse(std::string_view name)
    {
        // A member added after W4399 is not found until this upper bound moves to it.
        for (int v = static_cast<int>(GamePlatform::Hw); v <= static_cast<int>(GamePlatform::W4399); ++v)
        {
            if (Corvath::Name(static_cast<GamePlatform>(v)) == name)
            {
                return static_cast<GamePlatform>(v);
            }
        }
        return std::nullopt;
    }
};
} // namespace Corvath
