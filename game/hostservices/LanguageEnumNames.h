#pragma once

#include "framework/localization/Language.h"
#include "game/hostservices/EnumUtility.h"

namespace Corvath
{
// The framework's languages by their member names; the host bridge converts language numbers.
template <> struct EnumNames<Framework::Language>
{
    // The framework names every number; only a name that reads back to the same value is a member.
    static std::string_view Name(Framework::Language value)
    {
        const std::string_view name = Framework::LanguageToString(value);
        return Framework::LanguageFromString(name) == value ? name : std::string_view();
    }
    static std::optional<Framework::Language> Parse(std::string_view name)
    {
        return Framework::LanguageFromString(name);
    }
};
} // namespace Corvath
