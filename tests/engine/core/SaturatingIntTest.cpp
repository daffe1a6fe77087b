/*
 * Checks 32-bit integer arithmetic that stops at the ends of the range instead of wrapping around.
 * One table drives sum, difference and product for each pair, and a second one covers conversion
 * from doubles.
 */
#include "engine/core/SaturatingInt.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace
{
using namespace Engine;

constexpr std::int32_t Min = SaturatingInt::Min;
constexpr std::int32_t Max = SaturatingInt::Max;

struct PairCase
{
    std::int32_t A, B;
    std::int32_t Sum, Difference, Product;
};

TEST(SaturatingInt, SumsDifferencesAndProductsStopAtTheEndsOfTheRange)
{
    // Each row holds A, B, sum, difference, product. For {Min, -1} the sum falls below the range
    // and stays at Min, the difference is Min + 1, and the product would be Max + 1, so it stops
    // at Max.
    const PairCase cases[] = {
        {7, 3, 10, 4, 21},           {-7, 3, -4, -10, -21},         {0, 0, 0, 0, 0},
        {Max, 1, Max, Max - 1, Max}, {Min, 1, Min + 1, Min, Min},   {Min, -1, Min, Min + 1, Max},
        {Max, Min, -1, Max, Min},    {Min, Max, -1, Min, Min},      {Min, Min, Min, 0, Max},
        {Max, Max, Max, 0, Max},     {10, Min, Min + 10, Max, Min},
    };
    for (const PairCase& c : cases)
    {
        EXPECT_EQ(SaturatingInt::Add(c.A, c.B), c.Sum) << c.A << " + " << c.B;
        EXPECT_EQ(SaturatingInt::Subtract(c.A, c.B), c.Difference) << c.A << " - " << c.B;
        EXPECT_EQ(SaturatingInt::Multiply(c.A, c.B), c.Product) << c.A << " * " << c.B;
    }
    static_assert(SaturatingInt::Subtract(Min, 1) == Min, "usable in constant expressions");
}

TEST(SaturatingInt, NegationAndRealConversionsAreBounded)
{
    // Min has no positive counterpart, as Max + Min is -1, so its negation stops at Max.
    EXPECT_EQ(SaturatingInt::Negate(Min), Max);
    EXPECT_EQ(SaturatingInt::Negate(Max), Min + 1);
    EXPECT_EQ(SaturatingInt::Negate(-5), 5);

    constexpr double Inf = std::numeric_limits<double>::infinity();
    const struct
    {
        // Fractions are cut towards zero, infinities go to the matching end, and NaN becomes 0.
        double Value;
        std::int32_t Expected;
    } reals[] = {{4.9, 4},   {-4.9, -4},  {3.0e9, Max},        {-3.0e9, Min},
                 {Inf, Max}, {-Inf, Min}, {2147483647.5, Max}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& r : reals)
    {
        EXPECT_EQ(SaturatingInt::FromReal(r.Value), r.Expected) << r.Value;
    }
    // 7 * 1.5 is 10.5 and gives 10; -3 * 1.5 is -4.5 and gives -4, again cut towards zero.
    EXPECT_EQ(SaturatingInt::Scale(7, 1.5), 10);
    EXPECT_EQ(SaturatingInt::Scale(-3, 1.5), -4);
    EXPECT_EQ(SaturatingInt::Scale(Max, 1.5), Max);
    EXPECT_EQ(SaturatingInt::Scale(Min, 2.2), Min);
}
} // namespace
