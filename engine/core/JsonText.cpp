#include "engine/core/JsonText.h"

#include <fmt/format.h>

namespace Engine
{
namespace
{
// Depth by brackets outside strings, so a too-deep text fails before any tree is built. Returns
// the line of the first bracket beyond the bound, or 0 when the text stays within it.
std::size_t LineBeyondDepth(std::string_view text, int maxDepth)
{
    int depth = 0;
    std::size_t line = 1;
    bool inString = false;
    bool escaped = false;
    for (char c : text)
    {
        if (c == '\n')
        {
            ++line;
        }
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
            {
                return line;
            }
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            --depth;
        }
    }
    return 0;
}
} // namespace

std::string JsonText::Describe(std::string_view source, std::string_view fault)
{
    return fmt::format("{0}: {1}", source, fault);
}

bool JsonText::Parse(std::string_view text, std::string_view source, nlohmann::json& out, std::string& error)
{
    if (text.size() > MaxBytes)
    {
        error = Describe(source, fmt::format("{0} bytes is larger than the {1} a JSON file may have",
                                             text.size(), MaxBytes));
        return false;
    }
    if (const std::size_t line = LineBeyondDepth(text, MaxDepth); line != 0)
    {
        error = Describe(source, fmt::format("nested deeper than {0} levels at line {1}", MaxDepth, line));
        return false;
    }
    try
    {
        out = nlohmann::json::parse(text);
        return true;
    }
    catch (const nlohmann::json::exception& e)
    {
        // parse_error (syntax), out_of_range (a number beyond a double) and anything newer.
        error = Describe(source, e.what());
        return false;
    }
}
} // namespace Engine
