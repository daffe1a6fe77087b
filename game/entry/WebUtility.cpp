/*
 * Turns text into percent escapes and back one byte at a time, so a multi-byte UTF-8 character
 * becomes several escapes and is put together again from them.
 */
#include "game/entry/WebUtility.h"

#include <fmt/format.h>

namespace Quorvane
{
namespace
{
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return -1;
}
} // namespace

std::string WebUtility::EscapeString(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        // Where char is signed, a byte such as 0xE5 would be negative; as unsigned it formats to
        // exactly two digits, "%E5".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
        {
            escaped += c;
        }
        else
        {
            escaped += fmt::format("%{0:02X}", byte);
        }
    }
    return escaped;
}

std::optional<std::string> WebUtility::UnescapeString(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            plain += text[i];
            continue;
        }
        // An escape takes three characters counted from i, so a text ending in "%4" fails here
        // before its digits are read.
        if (text.size() - i < 3)
        {
            return std::nullopt;
        }
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
        {
            return std::nullopt;
        }
        // "%2F" gives 2 * 16 + 15 = 47, which is '/'; the loop's own ++i then passes the third
        // character.
        plain += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return plain;
}
} // namespace Quorvane
