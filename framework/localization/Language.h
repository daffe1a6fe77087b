#pragma once

#include <optional>
#include <string_view>

namespace Framework
{
// The languages a dictionary can be in. The names (LanguageToString) are what settings and
// dictionary files store, so they never change; the numbers carry no meaning outside the process.
enum class Language
{
    Unspecified = 0,
    Afrikaans,
    Arabic,
    Basque,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Malay,
    Norwegian,
    Persian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The member's name, such as "ChineseSimplified".
std::string_view LanguageToString(Language language);
// The member of that exact name (letter case included), or nothing.
std::optional<Language> LanguageFromString(std::string_view name);
// The language of a POSIX locale name such as "zh_TW.UTF-8" or "fr_FR"; Unspecified for "C",
// "POSIX" and anything unknown.
Language LanguageFromLocale(std::string_view localeName);
} // namespace Framework
