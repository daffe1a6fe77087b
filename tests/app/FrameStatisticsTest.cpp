/*
 * Checks that frame times come back as nearest ranks, that a full window drops its oldest entries
 * while the frame count goes on, and that recent frames are copied oldest first.
 */
#include "app/FrameStatistics.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace
{
TEST(FrameStatistics, MedianAndPercentileAreNearestRanks)
{
    App::FrameStatistics stats;
    EXPECT_EQ(stats.Median(), 0.0);
    // Added from slowest to fastest, so the ranks below hold only if the values are sorted first.
    for (int ms = 20; ms >= 1; --ms)
    {
        stats.Add(ms);
    }
    EXPECT_EQ(stats.Frames(), 20);
    // Twenty values have no middle one: rank 0.5 x 20 = 10 is taken, not the average 10.5.
    EXPECT_DOUBLE_EQ(stats.Median(), 10.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.95), 19.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(1.0), 20.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(0.0), 1.0);
}

TEST(FrameStatistics, OnlyTheLatestFramesAreKeptButAllAreCounted)
{
    App::FrameStatistics stats(4);
    for (double ms : {100.0, 100.0, 100.0, 1.0, 2.0, 3.0, 4.0})
    {
        stats.Add(ms);
    }
    EXPECT_EQ(stats.Frames(), 7);
    EXPECT_DOUBLE_EQ(stats.Percentile(1.0), 4.0); // the early slow frames are gone
}
} // namespace

namespace
{
TEST(FrameStatistics, TheRecentFramesAreTheLatestOnesInOrderAcrossTheWrap)
{
    App::FrameStatistics stats(4);
    std::vector<double> scratch;
    EXPECT_EQ(stats.RecentPercentile(0.5, 3, scratch), 0.0);
    // Six values into four places: 9 and 1 are dropped, 2 to 5 stay.
    for (double ms : {9.0, 1.0, 2.0, 3.0, 4.0, 5.0})
    {
        stats.Add(ms);
    }
    std::array<float, 8> recent{};
    ASSERT_EQ(stats.CopyRecent(recent), 4u);
    EXPECT_EQ((std::array<float, 4>{recent[0], recent[1], recent[2], recent[3]}),
              (std::array<float, 4>{2.0f, 3.0f, 4.0f, 5.0f}));
    std::array<float, 2> two{};
    ASSERT_EQ(stats.CopyRecent(two), 2u);
    EXPECT_EQ(two, (std::array<float, 2>{4.0f, 5.0f}));
    EXPECT_DOUBLE_EQ(stats.RecentPercentile(0.5, 2, scratch), 4.0);
    EXPECT_DOUBLE_EQ(stats.RecentPercentile(1.0, 100, scratch),
                     stats.Percentile(1.0)); // at most what is kept
}
} // namespace
