#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
// A stretch of plain text with one style, as offsets into the plain text of a parse.
struct RichTextRun
{
    std::uint32_t Begin = 0;
    std::uint32_t Length = 0;
    Engine::Color Color{1.0f};
    int Size = 0; // 0: the text's own font size
    bool Bold = false;
    bool Italic = false;

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// The rich-text markup of UI texts: <color=name>, <color=#rgb(a)>, <color=#rrggbb(aa)> (quotes
// allowed) ... </color>, <b>, <i>, <size=n>, nested. Any other well-formed tag (`<word>`,
// `</word>`, `<word=value>`) is dropped and its text kept; a '<' that does not start a well-formed
// tag stays as text, so "a < b" and "<3" read as written. An unknown colour keeps the current one;
// closing tags with nothing open are dropped.
class RichText
{
  public:
    // Fills `plain` with the visible text and `runs` with its styled stretches (adjacent stretches of
    // one style merged; empty text gives no runs). Reuses the capacity of both.
    static void Parse(std::string_view markup, const Engine::Color& baseColor, std::string& plain,
                      std::vector<RichTextRun>& runs);
    // The visible text only.
    static std::string Strip(std::string_view markup);
    // "cyan", "red", ... (the usual rich-text names, any case) or "#rgb", "#rgba", "#rrggbb",
    // "#rrggbbaa".
    static std::optional<Engine::Color> ParseColor(std::string_view value);
};
} // namespace Engine
