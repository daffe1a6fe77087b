/*
 * Splits dictionary text into lines and adds each key and value to the localization manager,
 * stopping at the first bad line.
 */
#include "framework/localization/DefaultLocalizationHelper.h"

#include "engine/core/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/utility/TextLineReader.h"

namespace Framework
{
bool DefaultLocalizationHelper::ParseData(LocalizationManager& localization, std::string_view text,
                                          const Engine::UserData& /*userData*/)
{
    TextLineReader reader(text);
    std::string_view line;
    while (reader.Next(line))
    {
        // Tested before the tab search, so a comment that contains a tab does not become a key.
        if (TextLineReader::IsBlankOrComment(line))
        {
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
        {
            Engine::Log::Warning(
                "Can not parse dictionary line {0} '{1}': a key and a value are separated by a tab.",
                reader.LineNumber(), line);
            return false;
        }
        // Only the first tab splits: "Key", tab, "A", tab, "B" gives the value "A", tab, "B". A
        // tab at the very end of the line gives an empty value.
        const std::string_view key = line.substr(0, tab);
        if (!localization.AddRawString(key, line.substr(tab + 1)))
        {
            Engine::Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.",
                                 key);
            Engine::Log::Warning("Dictionary text failed at line {0}.", reader.LineNumber());
            return false;
        }
    }
    return true;
}
} // namespace Framework
