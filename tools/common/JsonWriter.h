#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace Tools
{
// How a generated file is laid out for people. Each tool keeps its own, so that its committed
// content stays as it is.
struct JsonLayout
{
    // The longest line an array or object is kept on.
    std::size_t LineWidth = 120;
    // The width counts the indent and the key in front of the value, not the value alone.
    bool WidthFromLineStart = false;
    // Arrays and objects deeper than this always open up, one entry a line; 0: no such limit.
    int MaxOneLineDepth = 0;
    // An object on one line reads { "a": 1 } rather than {"a": 1}.
    bool SpacedBraces = false;
    // Floats in their shortest exact form and zero as 0, rather than as the JSON library prints them.
    bool ShortestFloats = false;
};

// Writes JSON one key a line down to where an array or object fits on one line; an empty one always
// does. Indented by two spaces, ends with a newline; the same tree always gives the same bytes.
class JsonWriter
{
  public:
    static std::string Write(const nlohmann::ordered_json& value, const JsonLayout& layout);
};
} // namespace Tools
