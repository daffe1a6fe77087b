#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quorvane
{
// Percent-encoding of texts for URLs (RFC 3986 data escaping: everything but the unreserved
// letters, digits and "-._~" becomes %XX of its UTF-8 bytes).
class WebUtility
{
  public:
    static std::string EscapeString(std::string_view text);
    // Nothing for a text with a broken escape ("%4" or "%zz").
    static std::optional<std::string> UnescapeString(std::string_view text);
};
} // namespace Quorvane
