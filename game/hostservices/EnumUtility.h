#pragma once

#include "engine/core/Log.h"

#include <optional>
#include <string_view>
#include <type_traits>

namespace Corvath
{
// What EnumUtility needs of an enumeration: its members' names. Specialise with
//     static std::string_view Name(E value);        // empty for a number that is no member
//     static std::optional<E> Parse(std::string_view name);
template <typename E> struct EnumNames;

// Converters between an enumeration, its member names and its numbers.
template <typename E> class EnumUtility
{
    static_assert(std::is_enum_v<E>, "EnumUtility converts enumerations.");

  public:
    using Underlying = std::underlying_type_t<E>;

    // Empty for a value that is no member.
    static std::string_view EnumConvertToString(E value) { return EnumNames<E>::Name(value); }

    // Logs "转换枚举{0}失败:{1}" and gives nothing for a text that names no member.
    static std::optional<E> StringConvertToEnum(std::string_view text)
    {
        std::optional<E> value = EnumNames<E>::Parse(text);
        if (!value)
        {
            Engine::Log::Error("转换枚举{0}失败:{1}", text, "no member has this name");
        }
        return value;
    }

    static int EnumConvertToInt(E value) { return static_cast<int>(value); }

    // The zero value for a number that is no member.
    static E IntConvertToEnum(int number)
    {
        const E value = static_cast<E>(number);
        return EnumNames<E>::Name(value).empty() ? static_cast<E>(0) : value;
    }
};
} // namespace Corvath
