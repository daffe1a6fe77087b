#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine
{
// 32-bit integer arithmetic that stops at the ends of the range instead of overflowing, for rules
// that combine values from data tables or saved settings: any int a table can hold gives a defined
// result, and values of ordinary size give exactly what plain arithmetic gives.
namespace SaturatingInt
{
inline constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

constexpr std::int32_t FromWide(std::int64_t value)
{
    return value < Min ? Min : value > Max ? Max : static_cast<std::int32_t>(value);
}

// Every product and sum of two 32-bit values fits 64 bits.
constexpr std::int32_t Add(std::int32_t a, std::int32_t b)
{
    return FromWide(std::int64_t{a} + b);
}
constexpr std::int32_t Subtract(std::int32_t a, std::int32_t b)
{
    return FromWide(std::int64_t{a} - b);
}
constexpr std::int32_t Multiply(std::int32_t a, std::int32_t b)
{
    return FromWide(std::int64_t{a} * b);
}
constexpr std::int32_t Negate(std::int32_t a)
{
    return FromWide(-std::int64_t{a});
}

// Truncated toward zero; beyond the range (infinities included) it is the nearest end; NaN is 0.
inline std::int32_t FromReal(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (value <= static_cast<double>(Min))
    {
        return Min;
    }
    if (value >= static_cast<double>(Max))
    {
        return Max;
    }
    return static_cast<std::int32_t>(value);
}
// a x factor, truncated toward zero (a double holds every int exactly, so 1.5 x 7 is 10).
inline std::int32_t Scale(std::int32_t a, double factor)
{
    return FromReal(static_cast<double>(a) * factor);
}
} // namespace SaturatingInt
} // namespace Engine
