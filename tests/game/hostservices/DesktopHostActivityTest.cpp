#include "game/hostservices/DesktopHostActivity.h"

#include <gtest/gtest.h>

namespace
{
using Corvath::DesktopHostActivity;
using Corvath::HostMessage;
using Corvath::HostResult;

struct Desktop
{
    explicit Desktop(bool overlay)
    {
        DesktopHostActivity::Settings settings;
        settings.Overlay = overlay;
        settings.RewardDelaySeconds = 1.0;
        Host = std::make_unique<DesktopHostActivity>(settings, Queue);
    }
    std::vector<HostMessage> Sent()
    {
        std::vector<HostMessage> sent;
        Queue->Drain(sent);
        return sent;
    }
    std::shared_ptr<Corvath::HostMessageQueue> Queue = std::make_shared<Corvath::HostMessageQueue>();
    std::unique_ptr<DesktopHostActivity> Host;
};

TEST(DesktopHostActivity, HeadlessAVideoAnswersItsKeyAfterTheDelayOfGameTime)
{
    Desktop desktop(false);
    desktop.Host->CallMethod("ShowRewardedVideoAd", {std::string("Setting.ReLife")}, HostResult::None);
    desktop.Host->CallMethod("ShowFullScreenAd", {std::string("Setting.AddCoin")}, HostResult::None);
    desktop.Host->Update(0.9);
    EXPECT_TRUE(desktop.Sent().empty());
    desktop.Host->Update(0.2);
    const auto first = desktop.Sent();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].ObjectName, "GameFramework");
    EXPECT_EQ(first[0].MethodName, "OnRewardedVideoAdSuccess");
    EXPECT_EQ(first[0].Message, "Setting.ReLife");
    desktop.Host->Update(1.0); // the second waited its turn
    const auto second = desktop.Sent();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].MethodName, "OnFullScreeAdSuccess");
}

TEST(DesktopHostActivity, TheOverlayGrantsOnlyWhenClosedAfterItsCountdownAndEscGrantsNothing)
{
    Desktop desktop(true);
    desktop.Host->CallMethod("ShowRewardedVideoAd", {std::string("GoToNextLevel")}, HostResult::None);
    desktop.Host->Update(10.0); // the game's clock does not play an overlay video
    ASSERT_TRUE(desktop.Host->IsVideoShowing());
    desktop.Host->AdvanceVideo(4.9);
    EXPECT_FALSE(desktop.Host->CloseVideo());
    desktop.Host->AdvanceVideo(0.2);
    EXPECT_TRUE(desktop.Host->CloseVideo());
    EXPECT_EQ(desktop.Sent().size(), 1u);
    EXPECT_FALSE(desktop.Host->IsVideoShowing());

    desktop.Host->CallMethod("ShowRewardedVideoAd", {std::string("GoToNextLevel")}, HostResult::None);
    desktop.Host->AdvanceVideo(2.0);
    desktop.Host->CancelVideo();
    EXPECT_FALSE(desktop.Host->IsVideoShowing());
    EXPECT_TRUE(desktop.Sent().empty());
}

TEST(DesktopHostActivity, AnAdvertWithoutAKeyPlaysNothingAndUnknownMethodsFail)
{
    Desktop desktop(false);
    EXPECT_TRUE(desktop.Host->CallMethod("ShowRewardedVideoAd", {}, HostResult::None).Ok);
    desktop.Host->Update(5.0);
    EXPECT_TRUE(desktop.Sent().empty());
    EXPECT_FALSE(desktop.Host->CallMethod("Vibrate", {}, HostResult::None).Ok);
    EXPECT_EQ(desktop.Host->CallCounts().at("ShowRewardedVideoAd"), 1);
}
} // namespace
