/*
 * Checks that showing a tooltip queues an event rather than firing it at once. A recorder
 * subscribed before the call stays empty until the fixture runs a frame, and an empty text queues
 * nothing.
 */
#include "game/hud/UiToolTipUtility.h"

#include "framework/event/EventManager.h"
#include "game/modes/ShowTooltipEventArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;

TEST(UiToolTipUtility, ATooltipArrivesOnTheNextFrameWithItsTextTimeAndSender)
{
    GameTests::GameFixture game;
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips(GameEntry::Event());
    Engine::Object sender;
    UiToolTipUtility::ShowTooltip(&sender, "击杀平民，时间减少5秒", 5.0f);
    EXPECT_TRUE(tooltips.Events.empty()) << "queued";
    game.Frame();
    ASSERT_EQ(tooltips.Events.size(), 1u);
    EXPECT_EQ(tooltips.Events[0].Copy.Tooltip, "击杀平民，时间减少5秒");
    EXPECT_FLOAT_EQ(tooltips.Events[0].Copy.ActiveTime, 5.0f);
    EXPECT_EQ(tooltips.Events[0].Sender, &sender);
}

TEST(UiToolTipUtility, AnEmptyTextFiresNothing)
{
    GameTests::GameFixture game;
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips(GameEntry::Event());
    UiToolTipUtility::ShowTooltip(nullptr, "", 5.0f);
    // Read before the frame runs, because the frame delivers what is queued; the recorder check
    // below then covers an event fired directly as well.
    EXPECT_EQ(GameEntry::Event().QueuedCount(), 0);
    game.Frame();
    EXPECT_TRUE(tooltips.Events.empty());
}
} // namespace
