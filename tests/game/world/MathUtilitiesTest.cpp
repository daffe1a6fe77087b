/*
 * Checks three interpolation curves against hand-computed results. One table of function pointers
 * drives a single loop, so a new curve or input is one more row. The rows past 0 to 1 show that
 * the curve is evaluated first and only its result is limited.
 */
#include "game/world/MathUtilities.h"

#include <gtest/gtest.h>

namespace
{
using Quorvane::MathUtilities;

struct EaseCase
{
    float (*Blend)(float, float, float);
    float Start;
    float End;
    float Value;
    float Expected;
};

TEST(MathUtilities, EachCurveBlendsBetweenItsEndsWithTheBlendFactorLimitedAfterTheCurve)
{
    // Coserp is 1 - cos(value * pi / 2): at 0.5 that is 0.29289, and 15 + 20 * 0.29289 = 20.8579.
    const EaseCase cases[] = {
        {MathUtilities::Coserp, 15.0f, 35.0f, 0.0f, 15.0f},
        {MathUtilities::Coserp, 15.0f, 35.0f, 1.0f, 35.0f},
        {MathUtilities::Coserp, 15.0f, 35.0f, 0.5f, 20.8579f},
        {MathUtilities::Sinerp, 0.0f, 1.0f, 0.5f, 0.70711f},
        {MathUtilities::CoSinLerp, 0.0f, 1.0f, 0.5f, 0.5f},
        {MathUtilities::CoSinLerp, 0.0f, 1.0f, 0.25f, 0.15625f},
        // 1 - cos(pi) = 2, limited to 1.
        {MathUtilities::Coserp, 0.0f, 1.0f, 2.0f, 1.0f},
        // sin(pi) = 0: the curve comes back before any limit applies.
        {MathUtilities::Sinerp, 0.0f, 1.0f, 2.0f, 0.0f},
        // A negative curve value is limited to the start.
        {MathUtilities::Sinerp, 0.0f, 1.0f, -1.0f, 0.0f},
    };
    for (const EaseCase& c : cases)
    {
        EXPECT_NEAR(c.Blend(c.Start, c.End, c.Value), c.Expected, 1e-4f)
            << "start " << c.Start << " end " << c.End << " value " << c.Value;
    }
}
} // namespace
