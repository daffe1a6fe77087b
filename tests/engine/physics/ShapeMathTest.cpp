/*
 * Checks the closest points between a segment and a box centred at the origin against distances
 * worked out by hand. The test also confirms that the two returned points are that distance apart
 * and that the one on the box does not lie outside it.
 */
#include "engine/physics/ShapeMath.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace Engine;

struct SegmentCase
{
    const char* Name;
    Vec3 A, B;
    float Distance; // to the box with half extents (1, 2, 3)
};

class SegmentBoxClosest : public ::testing::TestWithParam<SegmentCase>
{
};

TEST_P(SegmentBoxClosest, FindsTheExactDistance)
{
    const SegmentCase& c = GetParam();
    Vec3 half(1, 2, 3);
    Vec3 onSegment, onBox;
    float d = ShapeMath::SegmentBoxClosest(c.A, c.B, half, onSegment, onBox);
    EXPECT_NEAR(d, c.Distance, 1e-5f);
    EXPECT_NEAR(glm::length(onSegment - onBox), d, 1e-5f);
    EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(onBox), half + Vec3(1e-6f))));
}

// In the diagonal case the nearest edge is at x = 1, z = 3 and the segment follows x + z = 7,
// which gives |4 - 7| / √2. APoint has equal ends, a segment of no length: 5 - 3 = 2.
INSTANTIATE_TEST_SUITE_P(
    ShapeMathTest, SegmentBoxClosest,
    ::testing::Values(SegmentCase{"ParallelAboveTheTop", Vec3(-5, 2.5f, 0), Vec3(5, 2.5f, 0), 0.5f},
                      SegmentCase{"EndNearestTheSide", Vec3(1.5f, 0, 0), Vec3(4, 1, 0), 0.5f},
                      SegmentCase{"PassingAnEdge", Vec3(2, 3, -1), Vec3(2, 3, 1), std::sqrt(2.0f)},
                      SegmentCase{"PastACornerDiagonally", Vec3(4, 0, 3), Vec3(1, 0, 6),
                                  3.0f / std::sqrt(2.0f)},
                      SegmentCase{"ThroughTheBox", Vec3(-4, 0, 0), Vec3(4, 0, 0), 0.0f},
                      SegmentCase{"InsideTheBox", Vec3(0, -1, 0), Vec3(0, 1, 0), 0.0f},
                      SegmentCase{"APoint", Vec3(0, 0, 5), Vec3(0, 0, 5), 2.0f}),
    [](const auto& info) { return std::string(info.param.Name); });
} // namespace
