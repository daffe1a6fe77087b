/*
 * Formats JSON so that small values stay on one line and larger ones are spread out with two
 * spaces of indent. Print decides by nesting and length, uses OneLine for what fits and calls
 * itself for the rest. Keys keep their insertion order.
 */
#include "tools/citygen/JsonWriter.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tools::CityGen
{
namespace
{
// Counts the value's own text, without the indent, key or comma around it.
constexpr std::size_t LineLimit = 120;

// A scalar is 0, an empty list 1, and [[1, 2], [3]] is 2.
int Depth(const nlohmann::ordered_json& v)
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

std::string Scalar(const nlohmann::ordered_json& v)
{
    if (v.is_number_float())
    {
        const double d = v.get<double>();
        // Negative zero also equals 0.0, so it is written without its sign.
        return d == 0.0 ? std::string("0") : fmt::format("{}", d);
    }
    return v.dump(-1, ' ', false);
}

std::string OneLine(const nlohmann::ordered_json& v)
{
    if (v.is_object())
    {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, child] : v.items())
        {
            text += first ? "" : ", ";
            // Dumping the key as a JSON string adds its quotes and escapes.
            text += nlohmann::ordered_json(key).dump() + ": " + OneLine(child);
            first = false;
        }
        return text + "}";
    }
    if (v.is_array())
    {
        std::string text = "[";
        bool first = true;
        for (const auto& child : v)
        {
            text += first ? "" : ", ";
            text += OneLine(child);
            first = false;
        }
        return text + "]";
    }
    return Scalar(v);
}

// The caller has already written the indent and key, so output starts at the current position;
// indent applies to the lines that follow.
void Print(const nlohmann::ordered_json& v, int indent, std::string& out)
{
    if (!v.is_structured() || v.empty())
    {
        out += OneLine(v);
        return;
    }
    if (Depth(v) <= 2)
    {
        std::string line = OneLine(v);
        if (line.size() <= LineLimit)
        {
            out += line;
            return;
        }
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const bool object = v.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t index = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++index)
    {
        out += pad;
        if (object)
        {
            out += nlohmann::ordered_json(it.key()).dump() + ": ";
        }
        Print(*it, indent + 2, out);
        out += index + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ');
    out += object ? "}" : "]";
}
} // namespace

std::string JsonWriter::Write(const nlohmann::ordered_json& value)
{
    std::string out;
    Print(value, 0, out);
    out += "\n";
    return out;
}
} // namespace Tools::CityGen
