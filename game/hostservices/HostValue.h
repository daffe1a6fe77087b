#pragma once

#include <string>
#include <variant>
#include <vector>

namespace Corvath
{
// One argument of a host call: the game passes reward keys as text and the quit its language number.
using HostValue = std::variant<std::string, int>;
using HostArgs = std::vector<HostValue>;

// The text form of a value, as the bridge writes it in its messages.
inline std::string ToText(const HostValue& value)
{
    if (const int* number = std::get_if<int>(&value))
    {
        return std::to_string(*number);
    }
    return std::get<std::string>(value);
}
} // namespace Corvath
