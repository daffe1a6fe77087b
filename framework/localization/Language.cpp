/*
 * Converts between Language values, their names and system locale names by scanning one constant
 * table. The two name functions use each entry's value and name; LanguageFromLocale cuts a locale
 * string into lowercase language and territory parts and compares the first with the codes.
 * Chinese is decided from the territory instead, so its entries carry no code. A locale that
 * matches nothing becomes Unspecified, while an unknown name gives no value.
 */
#include "framework/localization/Language.h"

#include <array>
#include <cctype>
#include <string>

namespace Framework
{
namespace
{
struct LanguageEntry
{
    Language Value;
    // The names are string literals, so the views returned by LanguageToString stay valid for the
    // whole run.
    std::string_view Name;
    // ISO 639-1 code (plus old or alternative codes that locales still use).
    std::string_view Code;
    // Empty when there is no second code. That can not match by accident, since an empty language
    // is turned away before the table is scanned.
    std::string_view OtherCode;
};

constexpr std::array s_Languages{
    LanguageEntry{Language::Unspecified, "Unspecified", "", ""},
    LanguageEntry{Language::Afrikaans, "Afrikaans", "af", ""},
    LanguageEntry{Language::Arabic, "Arabic", "ar", ""},
    LanguageEntry{Language::Basque, "Basque", "eu", ""},
    LanguageEntry{Language::Bulgarian, "Bulgarian", "bg", ""},
    LanguageEntry{Language::Catalan, "Catalan", "ca", ""},
    LanguageEntry{Language::ChineseSimplified, "ChineseSimplified", "", ""},
    LanguageEntry{Language::ChineseTraditional, "ChineseTraditional", "", ""},
    LanguageEntry{Language::Croatian, "Croatian", "hr", ""},
    LanguageEntry{Language::Czech, "Czech", "cs", ""},
    LanguageEntry{Language::Danish, "Danish", "da", ""},
    LanguageEntry{Language::Dutch, "Dutch", "nl", ""},
    LanguageEntry{Language::English, "English", "en", ""},
    LanguageEntry{Language::Estonian, "Estonian", "et", ""},
    LanguageEntry{Language::Finnish, "Finnish", "fi", ""},
    LanguageEntry{Language::French, "French", "fr", ""},
    LanguageEntry{Language::German, "German", "de", ""},
    LanguageEntry{Language::Greek, "Greek", "el", ""},
    LanguageEntry{Language::Hebrew, "Hebrew", "he", "iw"},
    LanguageEntry{Language::Hindi, "Hindi", "hi", ""},
    LanguageEntry{Language::Hungarian, "Hungarian", "hu", ""},
    LanguageEntry{Language::Icelandic, "Icelandic", "is", ""},
    LanguageEntry{Language::Indonesian, "Indonesian", "id", "in"},
    LanguageEntry{Language::Italian, "Italian", "it", ""},
    LanguageEntry{Language::Japanese, "Japanese", "ja", ""},
    LanguageEntry{Language::Korean, "Korean", "ko", ""},
    LanguageEntry{Language::Latvian, "Latvian", "lv", ""},
    LanguageEntry{Language::Lithuanian, "Lithuanian", "lt", ""},
    LanguageEntry{Language::Malay, "Malay", "ms", ""},
    LanguageEntry{Language::Norwegian, "Norwegian", "nb", "no"},
    LanguageEntry{Language::Persian, "Persian", "fa", ""},
    LanguageEntry{Language::Polish, "Polish", "pl", ""},
    LanguageEntry{Language::Portuguese, "Portuguese", "pt", ""},
    LanguageEntry{Language::Romanian, "Romanian", "ro", ""},
    LanguageEntry{Language::Russian, "Russian", "ru", ""},
    LanguageEntry{Language::Serbian, "Serbian", "sr", ""},
    LanguageEntry{Language::Slovak, "Slovak", "sk", ""},
    LanguageEntry{Language::Slovenian, "Slovenian", "sl", ""},
    LanguageEntry{Language::Spanish, "Spanish", "es", ""},
    LanguageEntry{Language::Swedish, "Swedish", "sv", ""},
    LanguageEntry{Language::Thai, "Thai", "th", ""},
    LanguageEntry{Language::Turkish, "Turkish", "tr", ""},
    LanguageEntry{Language::Ukrainian, "Ukrainian", "uk", ""},
    LanguageEntry{Language::Vietnamese, "Vietnamese", "vi", ""},
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        // std::tolower is undefined for negative values other than EOF, and a plain char above 127
        // may be negative; hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}
} // namespace

std::string_view LanguageToString(Language language)
{
    for (const LanguageEntry& entry : s_Languages)
    {
        if (entry.Value == language)
        {
            return entry.Name;
        }
    }
    return "Unspecified";
}

// The match is exact and case sensitive: "English" is found, "english" is not. "Unspecified" is a
// table name too and gives Language::Unspecified, not an empty optional.
std::optional<Language> LanguageFromString(std::string_view name)
{
    for (const LanguageEntry& entry : s_Languages)
    {
        if (entry.Name == name)
        {
            return entry.Value;
        }
    }
    return std::nullopt;
}

Language LanguageFromLocale(std::string_view localeName)
{
    // language[_territory][.codeset][@modifier]; some systems write a '-' before the territory.
    const std::size_t languageEnd = localeName.find_first_of("_-.@");
    // For "pt_BR.UTF-8" the end is 2, which gives "pt" here and the territory "br" below. With no
    // separator the end is npos and the whole name is the language.
    const std::string language = Lower(localeName.substr(0, languageEnd));
    std::string territory;
    // npos has to be ruled out before indexing. In "en.UTF-8" the separator is a dot, so the
    // territory stays empty.
    if (languageEnd != std::string_view::npos &&
        (localeName[languageEnd] == '_' || localeName[languageEnd] == '-'))
    {
        const std::string_view rest = localeName.substr(languageEnd + 1);
        territory = Lower(rest.substr(0, rest.find_first_of(".@")));
    }
    // Also catches "C.UTF-8", since the codeset is already cut off.
    if (language.empty() || language == "c" || language == "posix")
    {
        return Language::Unspecified;
    }
    // "zh_TW" gives traditional; "zh_CN" or a bare "zh" falls to simplified.
    if (language == "zh")
    {
        const bool traditional =
            territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant";
        return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
    }
    for (const LanguageEntry& entry : s_Languages)
    {
        // "iw_IL" reaches Hebrew through its second code. The test for an empty Code skips entries
        // that have none, such as the two Chinese ones.
        if (!entry.Code.empty() && (entry.Code == language || entry.OtherCode == language))
        {
            return entry.Value;
        }
    }
    return Language::Unspecified;
}
} // namespace Framework
