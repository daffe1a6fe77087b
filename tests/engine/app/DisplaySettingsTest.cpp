/*
 * Checks how DisplaySettings holds a display mode and hands it to an IDisplayTarget. A fake window
 * records the modes it receives, so the tests count calls as well as compare values: a change made
 * without a target waits for one, and a repeated mode is dropped.
 */
#include "engine/app/DisplaySettings.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using Engine::DisplayMode;
using Engine::DisplaySettings;

// What a window would be asked to do.
struct AppliedModes final : Engine::IDisplayTarget
{
    void ApplyDisplayMode(const DisplayMode& mode) override { Modes.push_back(mode); }
    std::vector<DisplayMode> Modes;
};

TEST(DisplaySettings, WithoutATargetAChangeIsKeptAndGivenToTheWindowWhenItComes)
{
    DisplaySettings display;
    display.SetMode({1920, 1080, true, false});
    EXPECT_FALSE(display.HasTarget());
    AppliedModes window;
    display.SetTarget(&window, true);
    ASSERT_EQ(window.Modes.size(), 1u);
    EXPECT_EQ(window.Modes[0], (DisplayMode{1920, 1080, true, false}));

    display.SetMode({1280, 720, false, true});
    display.SetMode({1280, 720, false, true}); // no change, nothing asked
    EXPECT_EQ(window.Modes.size(), 2u);
    display.SetTarget(nullptr, false);
    display.SetMode({960, 540, false, true});
    EXPECT_EQ(window.Modes.size(), 2u);
}

TEST(DisplaySettings, ASizeBeyondAnyScreenIsLimited)
{
    DisplaySettings display;
    // Tests both limits in one call: the width -5 rises to 320 and the height 100000 falls to
    // 4320.
    display.SetMode({-5, 100000, false, true});
    EXPECT_EQ(display.Mode().Width, 320);
    EXPECT_EQ(display.Mode().Height, 4320);
}
} // namespace
