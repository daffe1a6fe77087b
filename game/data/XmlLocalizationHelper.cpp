/*
 * Reads an XML dictionary with pugixml and adds the strings of the current language to the
 * localization manager. Broken XML, a missing root and a missing attribute are thrown as one error
 * type inside ParseData and caught there, where they become a warning and a false result. Strings
 * are added while the tree is walked, so a failure midway leaves the earlier ones in place.
 */
#include "game/data/XmlLocalizationHelper.h"

#include "engine/core/Log.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"

#include <algorithm>
#include <cstddef>
#include <fmt/format.h>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>

namespace Quorvane
{
namespace
{
// Carries what went wrong and where, so that the warning can name both.
struct DictionaryError : std::runtime_error
{
    DictionaryError(const std::string& message, std::string where)
        : std::runtime_error(message), Where(std::move(where))
    {
    }
    std::string Where;
};

std::string Position(std::string_view text, std::ptrdiff_t offset)
{
    // pugixml reports a negative offset when it has none. An offset equal to the size is accepted,
    // since an error can lie at the very end of the text.
    if (offset < 0 || static_cast<std::size_t>(offset) > text.size())
    {
        return "at an unknown position";
    }
    const std::string_view before = text.substr(0, static_cast<std::size_t>(offset));
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t lineStart = before.find_last_of('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
    return fmt::format("at line {0}, column {1}", line, column);
}

// The returned view points into the pugixml document, so it must not outlive it. An attribute that
// is present but empty passes; an empty key is left for AddRawString to refuse.
std::string_view RequiredAttribute(const pugi::xml_node& node, const char* name, std::string_view text)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
    {
        throw DictionaryError(fmt::format("Element '{0}' has no attribute '{1}'.", node.name(), name),
                              Position(text, node.offset_debug()));
    }
    return attribute.value();
}
} // namespace

bool XmlLocalizationHelper::ParseData(Framework::LocalizationManager& localization, std::string_view text,
                                      const Engine::UserData& /*userData*/)
{
    const std::string_view languageName = Framework::LanguageToString(localization.GetLanguage());
    try
    {
        pugi::xml_document document;
        // load_buffer parses a copy of its own, so text is unchanged when positions are counted
        // and warnings written.
        const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        if (!result)
        {
            throw DictionaryError(result.description(), Position(text, result.offset));
        }
        const pugi::xml_node root = document.child("Dictionaries");
        if (!root)
        {
            throw DictionaryError("The root element 'Dictionaries' is missing.", Position(text, 0));
        }
        for (const pugi::xml_node& dictionary : root.children("Dictionary"))
        {
            // The attribute is demanded before the comparison, so a Dictionary without a Language
            // fails the parse even if its strings are for another language.
            if (RequiredAttribute(dictionary, "Language", text) != languageName)
            {
                continue;
            }
            for (const pugi::xml_node& entry : dictionary.children("String"))
            {
                const std::string_view key = RequiredAttribute(entry, "Key", text);
                const std::string_view value = RequiredAttribute(entry, "Value", text);
                if (!localization.AddRawString(key, value))
                {
                    Engine::Log::Warning(
                        "Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
                    return false;
                }
            }
        }
        // Also reached when no Dictionary matches the current language, so true does not mean that
        // strings were added.
        return true;
    }
    catch (const DictionaryError& error)
    {
        Engine::Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.", text,
                             fmt::format("{0}\n{1}", error.what(), error.Where));
    }
    catch (const std::exception& error)
    {
        // Other standard exceptions carry no position, so a fixed text stands in. This handler
        // must stay after the DictionaryError one, which it would otherwise catch as well.
        Engine::Log::Warning("Can not parse dictionary '{0}' with exception '{1}'.", text,
                             fmt::format("{0}\n{1}", error.what(), "while reading the dictionary"));
    }
    return false;
}
} // namespace Quorvane
