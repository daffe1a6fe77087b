/*
 * Pins down the conventions of the math helpers and the repeatability of the random generator.
 * Rotations are checked by turning the basis vectors and comparing within a tolerance, because the
 * results carry rounding errors.
 */
#include "engine/core/Math.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, YawTurnsForwardToTheRightAndPitchLooksDown)
{
    // A positive yaw of 90 degrees takes forward to +x, a positive pitch takes it to -y, and a
    // positive roll takes right to +y.
    ExpectVec(Math::Euler(0, 90, 0) * Math::Forward, {1, 0, 0});
    ExpectVec(Math::Euler(90, 0, 0) * Math::Forward, {0, -1, 0});
    ExpectVec(Math::Euler(0, 0, 90) * Math::Right, {0, 1, 0});
}

TEST(Math, EulerAnglesRoundTrip)
{
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 180, 5}, {45, 270, 0}, {0, 359, 0}};
    for (const Vec3& e : cases)
    {
        Quat q = Math::Euler(e);
        // Compared as rotations, not as angles, since different Euler triples can describe the
        // same rotation, such as 350 and -10 degrees.
        Quat back = Math::Euler(Math::EulerAngles(q));
        EXPECT_LT(Math::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Math, LerpClampsAndMoveTowardsStopsAtTarget)
{
    EXPECT_FLOAT_EQ(Math::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Math::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Math::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0, 1, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.9f, 1, 0.25f), 1);
    // The distance is 5, so one unit of travel ends at (3/5, 4/5, 0).
    ExpectVec(Math::MoveTowards(Vec3(0), Vec3(3, 4, 0), 1), {0.6f, 0.8f, 0});
    // The short way crosses 360: from 350 to 370 is 20, not -340.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350, 10), 20);
}

TEST(Math, LookRotationKeepsUpright)
{
    Quat q = Math::LookRotation(Vec3(1, 0, 1));
    ExpectVec(q * Math::Up, {0, 1, 0});
    ExpectVec(q * Math::Forward, Math::Normalize(Vec3(1, 0, 1)));
}

TEST(Random, SameSeedSameSequenceAndRangesHold)
{
    // Both generators must make the same draws in the same order to stay in step.
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i)
    {
        int x = a.Range(-80, 80);
        EXPECT_EQ(x, b.Range(-80, 80));
        EXPECT_GE(x, -80);
        // The integer range leaves out its upper end; the float range below may reach it.
        EXPECT_LT(x, 80);
        float f = a.Range(0.5f, 2.0f);
        EXPECT_EQ(f, b.Range(0.5f, 2.0f));
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(a.Range(0, 0), 0); // empty range gives its start
}
} // namespace
