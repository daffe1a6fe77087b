/*
 * Turns marked-up text into plain text plus style runs in one pass from left to right. ReadTag
 * decides whether a '<' opens a tag; Parse copies out the text between tags under the style then
 * in force and lets the tags it knows change that style. Colours and sizes nest on stacks, bold
 * and italic are counters, and all of them are local to one Parse call. Strip runs the same pass,
 * so its text matches what Parse gives.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace Engine
{
namespace
{
struct NamedColor
{
    const char* Name;
    // Red in the top byte, alpha in the lowest, as FromRgba unpacks it.
    std::uint32_t Rgba;
};

// Keep the count equal to the rows: too small does not compile, too large leaves entries with a
// null Name for the lookup to trip over.
constexpr std::array<NamedColor, 23> s_NamedColors = {{
    {"aqua", 0x00ffffffu},    {"black", 0x000000ffu},    {"blue", 0x0000ffffu},      {"brown", 0xa52a2affu},
    {"cyan", 0x00ffffffu},    {"darkblue", 0x0000a0ffu}, {"fuchsia", 0xff00ffffu},   {"green", 0x008000ffu},
    {"grey", 0x808080ffu},    {"gray", 0x808080ffu},     {"lightblue", 0xadd8e6ffu}, {"lime", 0x00ff00ffu},
    {"magenta", 0xff00ffffu}, {"maroon", 0x800000ffu},   {"navy", 0x000080ffu},      {"olive", 0x808000ffu},
    {"orange", 0xffa500ffu},  {"purple", 0x800080ffu},   {"red", 0xff0000ffu},       {"silver", 0xc0c0c0ffu},
    {"teal", 0x008080ffu},    {"white", 0xffffffffu},    {"yellow", 0xffff00ffu},
}};

// Scales each byte from 0..255 to 0..1: 0xffa500ff gives 1, 165 / 255 (about 0.647), 0 and 1.
Color FromRgba(std::uint32_t rgba)
{
    return Color(static_cast<float>((rgba >> 24) & 0xff) / 255.0f,
                 static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
                 static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f);
}

int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // tolower needs a value in unsigned char range, and a plain char holding a UTF-8 byte may
        // be negative.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// ASCII only, whatever the locale, so digits, spaces and UTF-8 bytes end a tag name.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A well-formed tag starting at markup[at] == '<'.
struct Tag
{
    bool Closing = false;
    // Name and Value are views into the markup and last only as long as it does.
    std::string_view Name;
    std::string_view Value; // without quotes
    bool HasValue = false;
    std::size_t Length = 0; // including '<' and '>'
};

// Counted from '<' to '>': a tag of 64 characters is read, one of 65 stays text. This also bounds
// the scan behind a stray '<'.
constexpr std::size_t MaxTagLength = 64;

bool ReadTag(std::string_view markup, std::size_t at, Tag& tag)
{
    std::size_t i = at + 1;
    const std::size_t end = std::min(markup.size(), at + MaxTagLength);
    if (i < end && markup[i] == '/')
    {
        tag.Closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < end && IsLetter(markup[i]))
        ++i;
    if (i == nameStart || i >= end)
        return false;
    tag.Name = markup.substr(nameStart, i - nameStart);
    if (markup[i] == '=')
    {
        if (tag.Closing)
            return false;
        ++i;
        const std::size_t valueStart = i;
        // A second '<' ends the value as well, so an unclosed tag stays text without swallowing a
        // good tag after it.
        while (i < end && markup[i] != '>' && markup[i] != '<')
            ++i;
        if (i >= end || markup[i] != '>' || i == valueStart)
            return false;
        std::string_view value = markup.substr(valueStart, i - valueStart);
        // Only a matching pair is removed; the size check keeps a lone quote from counting as both
        // ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        tag.Value = value;
        tag.HasValue = true;
    }
    if (i >= end || markup[i] != '>')
        return false;
    tag.Length = i - at + 1;
    return true;
}

constexpr int MaxNesting = 16;

// A stack of fixed depth; pushes beyond it are counted so that their pops still match.
template <typename T> struct StyleStack
{
    std::array<T, MaxNesting> Items{};
    int Depth = 0;
    void Push(const T& v)
    {
        if (Depth < MaxNesting)
            Items[static_cast<std::size_t>(Depth)] = v;
        ++Depth;
    }
    void Pop()
    {
        if (Depth > 0)
            --Depth;
    }
    // Null when nothing is open. Past the limit it stays on the last stored item: at depth 18 it
    // gives Items[15], and after two pops, at depth 16, that same item is still the top.
    const T* Top() const
    {
        if (Depth == 0)
            return nullptr;
        return &Items[static_cast<std::size_t>(std::min(Depth, MaxNesting) - 1)];
    }
};
} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value)
{
    if (!value.empty() && value[0] == '#')
    {
        std::string_view hex = value.substr(1);
        int digits[8];
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        for (std::size_t i = 0; i < hex.size(); ++i)
        {
            digits[i] = Hex(hex[i]);
            if (digits[i] < 0)
                return std::nullopt;
        }
        float c[4] = {1, 1, 1, 1};
        if (hex.size() <= 4)
        {
            // A single digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as 0x88,
            // and f gives 255.
            for (std::size_t i = 0; i < hex.size(); ++i)
                c[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        }
        else
        {
            for (std::size_t i = 0; i * 2 < hex.size(); ++i)
                c[i] = static_cast<float>(digits[i * 2] * 16 + digits[i * 2 + 1]) / 255.0f;
        }
        return Color(c[0], c[1], c[2], c[3]);
    }
    for (const NamedColor& n : s_NamedColors)
    {
        if (EqualsNoCase(value, n.Name))
            return FromRgba(n.Rgba);
    }
    return std::nullopt;
}

// Text is copied only when a tag is met or the markup ends, so it gets the style from before that
// tag. The markup must not be a view into `plain`, which is cleared first.
void RichText::Parse(std::string_view markup, const Color& baseColor, std::string& plain,
                     std::vector<RichTextRun>& runs)
{
    plain.clear();
    runs.clear();
    StyleStack<Color> colors;
    StyleStack<int> sizes;
    int bold = 0;
    int italic = 0;

    auto current = [&]()
    {
        RichTextRun r;
        r.Color = colors.Top() ? *colors.Top() : baseColor;
        r.Size = sizes.Top() ? *sizes.Top() : 0;
        r.Bold = bold > 0;
        r.Italic = italic > 0;
        return r;
    };
    auto append = [&](std::string_view text)
    {
        if (text.empty())
            return;
        RichTextRun style = current();
        style.Begin = static_cast<std::uint32_t>(plain.size());
        style.Length = static_cast<std::uint32_t>(text.size());
        plain.append(text);
        if (!runs.empty())
        {
            RichTextRun& last = runs.back();
            // An empty tag pair leaves no seam: "a", a bold opened and closed at once, then "b"
            // give one run of length 2.
            if (last.Color == style.Color && last.Size == style.Size && last.Bold == style.Bold &&
                last.Italic == style.Italic && last.Begin + last.Length == style.Begin)
            {
                last.Length += style.Length;
                return;
            }
        }
        runs.push_back(style);
    };

    std::size_t textStart = 0;
    std::size_t i = 0;
    while (i < markup.size())
    {
        // A new Tag for each try, because a failed ReadTag can leave some fields set.
        Tag tag;
        if (markup[i] != '<' || !ReadTag(markup, i, tag))
        {
            ++i;
            continue;
        }
        append(markup.substr(textStart, i - textStart));
        if (EqualsNoCase(tag.Name, "color"))
        {
            // An unknown or missing colour pushes the current one again, so its closing tag pops
            // that copy and not an outer colour.
            if (tag.Closing)
                colors.Pop();
            else if (auto c = tag.HasValue ? ParseColor(tag.Value) : std::nullopt)
                colors.Push(*c);
            else
                colors.Push(colors.Top() ? *colors.Top() : baseColor);
        }
        else if (EqualsNoCase(tag.Name, "size"))
        {
            if (tag.Closing)
                sizes.Pop();
            else
            {
                int size = 0;
                // size stays 0 when there is no number or it overflows, and reading stops at the
                // first non-digit, so "20px" gives 20. Anything not above 0 repeats the size in
                // force.
                if (tag.HasValue)
                    std::from_chars(tag.Value.data(), tag.Value.data() + tag.Value.size(), size);
                sizes.Push(size > 0 ? size : (sizes.Top() ? *sizes.Top() : 0));
            }
        }
        else if (EqualsNoCase(tag.Name, "b") && !tag.HasValue)
        {
            // Two opening tags need two closing ones. The clamp keeps a surplus closing tag from
            // cancelling a later opening one.
            bold = tag.Closing ? std::max(0, bold - 1) : bold + 1;
        }
        else if (EqualsNoCase(tag.Name, "i") && !tag.HasValue)
        {
            italic = tag.Closing ? std::max(0, italic - 1) : italic + 1;
        }
        i += tag.Length;
        textStart = i;
    }
    append(markup.substr(textStart));
}

std::string RichText::Strip(std::string_view markup)
{
    std::string plain;
    std::vector<RichTextRun> runs;
    // The colour passed here only reaches the runs, which are dropped.
    Parse(markup, Color(1.0f), plain, runs);
    return plain;
}
} // namespace Engine
