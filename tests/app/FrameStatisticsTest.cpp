#include "app/FrameStatistics.h"

#include <gtest/gtest.h>

namespace
{
TEST(FrameStatistics, MedianAndPercentileAreNearestRanks)
{
    App::FrameStatistics stats;
    EXPECT_EQ(stats.Median(), 0.0);
    for (int ms = 20; ms >= 1; --ms)
    {
        stats.Add(ms);
    }
    EXPECT_EQ(stats.Frames(), 20);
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
