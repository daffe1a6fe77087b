/*
 * Checks how the viewer's keys decide the number of replay frames to run for one shown frame.
 * OnKey changes the speed, the pause or a waiting step and returns whether the key was the
 * viewer's; FramesToPlay is then asked once per shown frame and uses up what is due.
 */
#include "app/ReplayViewer.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Key;

// Sums over several calls because one call returns whole frames and can't show a speed below one:
// at a quarter speed, 16 calls add up to 4.
int FramesOver(App::ReplayViewer& viewer, int shown)
{
    int frames = 0;
    for (int i = 0; i < shown; ++i)
        frames += viewer.FramesToPlay();
    return frames;
}

TEST(ReplayViewer, PlaysAsManyFramesPerShownFrameAsItsSpeedFromAQuarterToEight)
{
    const struct
    {
        int Ups;
        int Downs;
        float Speed;
        int FramesOver16;
    } cases[] = {
        {0, 0, 1.0f, 16}, {1, 0, 2.0f, 32}, {3, 0, 8.0f, 128}, {5, 0, 8.0f, 128}, // no faster than eight
        {0, 1, 0.5f, 8},  {0, 2, 0.25f, 4}, {0, 6, 0.25f, 4},                     // no slower than a quarter
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Ups << " up, " << c.Downs << " down");
        App::ReplayViewer viewer;
        for (int i = 0; i < c.Ups; ++i)
            EXPECT_TRUE(viewer.OnKey(Key::UpArrow));
        for (int i = 0; i < c.Downs; ++i)
            EXPECT_TRUE(viewer.OnKey(Key::DownArrow));
        EXPECT_EQ(viewer.Speed(), c.Speed);
        EXPECT_EQ(FramesOver(viewer, 16), c.FramesOver16);
    }
}

TEST(ReplayViewer, PausedItPlaysNothingButAFrameForEachStep)
{
    App::ReplayViewer viewer;
    EXPECT_TRUE(viewer.OnKey(Key::Space));
    EXPECT_TRUE(viewer.Paused());
    EXPECT_EQ(FramesOver(viewer, 10), 0);
    EXPECT_TRUE(viewer.OnKey(Key::RightArrow));
    // This call uses up the step, so the ten calls after it give 0 again.
    EXPECT_EQ(viewer.FramesToPlay(), 1);
    EXPECT_EQ(FramesOver(viewer, 10), 0);
    EXPECT_TRUE(viewer.OnKey(Key::Space));
    EXPECT_EQ(FramesOver(viewer, 3), 3);
    EXPECT_TRUE(viewer.OnKey(Key::RightArrow)); // playing: a step is nothing more
    EXPECT_EQ(viewer.FramesToPlay(), 1);
    EXPECT_FALSE(viewer.OnKey(Key::W)); // the game's keys are not the viewer's
}
} // namespace
