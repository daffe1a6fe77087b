/*
 * Lays out a JSON tree as text by recursion. Print decides for each value whether it goes on one
 * line or opens up, and calls itself for the children of those that open. OneLine makes the
 * compact text, which is also what Print measures against the width, and Scalar formats the leaves
 * for both.
 */
#include "tools/common/JsonWriter.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tools
{
namespace
{
using Json = nlohmann::ordered_json;

// Levels of nesting, counted from the leaves: 5 gives 0, [1, 2] gives 1 and {"a": [1, 2]} gives 2.
// An empty array or object still counts as 1.
int Depth(const Json& v)
{
    if (!v.is_structured())
    {
        return 0;
    }
    int deepest = 0;
    for (const auto& child : v)
    {
        deepest = std::max(deepest, Depth(child));
    }
    return deepest + 1;
}

std::string Scalar(const Json& v, const JsonLayout& layout)
{
    if (layout.ShortestFloats && v.is_number_float())
    {
        const double d = v.get<double>();
        // Negative zero also equals 0.0, so it is written as 0 without its sign.
        return d == 0.0 ? std::string("0") : fmt::format("{}", d);
    }
    return v.dump();
}

std::string OneLine(const Json& v, const JsonLayout& layout)
{
    if (v.is_object())
    {
        if (v.empty())
        {
            return "{}";
        }
        std::string text = layout.SpacedBraces ? "{ " : "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it)
        {
            text += first ? "" : ", ";
            // Dumping the key as a JSON string adds the quotes and escapes what needs escaping.
            text += Json(it.key()).dump() + ": " + OneLine(it.value(), layout);
            first = false;
        }
        return text + (layout.SpacedBraces ? " }" : "}");
    }
    if (v.is_array())
    {
        std::string text = "[";
        bool first = true;
        for (const auto& child : v)
        {
            text += first ? "" : ", ";
            text += OneLine(child, layout);
            first = false;
        }
        return text + "]";
    }
    return Scalar(v, layout);
}

// prefix: the length of the key written in front of the value on its line.
void Print(const Json& v, std::size_t indent, std::size_t prefix, const JsonLayout& layout, std::string& out)
{
    if (!v.is_structured() || v.empty())
    {
        out += OneLine(v, layout);
        return;
    }
    // With a limit of 2, a component holding a vector may stay on one line, but the array around
    // it has depth 3 and opens up whatever its length.
    if (layout.MaxOneLineDepth == 0 || Depth(v) <= layout.MaxOneLineDepth)
    {
        const std::string line = OneLine(v, layout);
        // With WidthFromLineStart, text of 104 characters at indent 6 behind a key of 12 counts as
        // 122 and opens up at a width of 120; without it, 104 fits. The comma that may follow is
        // not counted.
        const std::size_t used = line.size() + (layout.WidthFromLineStart ? indent + prefix : 0);
        if (used <= layout.LineWidth)
        {
            out += line;
            return;
        }
    }
    const std::string pad(indent + 2, ' ');
    const bool object = v.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t index = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++index)
    {
        out += pad;
        std::size_t keyLength = 0;
        // Only object iterators have a key; asking an array's iterator for one throws.
        if (object)
        {
            const std::string key = Json(it.key()).dump() + ": ";
            out += key;
            keyLength = key.size();
        }
        Print(*it, indent + 2, keyLength, layout, out);
        out += index + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ');
    out += object ? "}" : "]";
}
} // namespace

std::string JsonWriter::Write(const nlohmann::ordered_json& value, const JsonLayout& layout)
{
    std::string out;
    Print(value, 0, 0, layout, out);
    out += "\n";
    return out;
}
} // namespace Tools
