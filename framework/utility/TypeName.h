#pragma once

#include <string_view>

namespace Framework
{
// The qualified name of a type as the compiler spells it ("Quorvane::Player"), for logs and debug
// windows. The text lives in static storage for the whole process.
template <typename T> std::string_view TypeName()
{
    const std::string_view signature = __PRETTY_FUNCTION__;
#if defined(__clang__)
    constexpr std::string_view prefix = "[T = ";
    constexpr std::string_view suffix = "]";
#elif defined(__GNUC__)
    constexpr std::string_view prefix = "[with T = ";
    constexpr std::string_view suffix = ";]";
#endif
    const std::size_t start = signature.find(prefix);
    if (start == std::string_view::npos)
    {
        return signature;
    }
    const std::size_t first = start + prefix.size();
    const std::size_t last = signature.find_first_of(suffix, first);
    return signature.substr(first, last == std::string_view::npos ? std::string_view::npos : last - first);
}
} // namespace Framework
