/*
 * Checks the confirm prompts, which take their texts and two callbacks through Refresh. The tests
 * open a prompt, fill it or leave it as laid out, press a button, and count how often each
 * callback ran. Sure fades the form out over time while cancel closes it at once, so the tests let
 * time pass after the one and not after the other.
 */
#include "game/forms/TipsForm.h"

#include "engine/core/Log.h"
#include "engine/ui/UIText.h"
#include "framework/sound/SoundManager.h"
#include "game/forms/TipsSmallForm.h"
#include "tests/game/forms/GameFormsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Quorvane;
using Engine::LogLevel;

class TipsFormTest : public ::testing::Test, protected FormTests::GameFormsFixture
{
  protected:
    const std::string& Text(const UGuiForm& form, const char* path)
    {
        return Child(form, path).GetComponent<Engine::UIText>()->Text();
    }
    Engine::LogCapture log;
};

TEST_F(TipsFormTest, AFilledPromptShowsItsTextsAndSureRunsTheActionThenFadesOut)
{
    auto* tips = Open<TipsForm>(UIFormId::TipsForm);
    ASSERT_NE(tips, nullptr);
    int sure = 0;
    int cancel = 0;
    tips->Refresh(
        "解锁生存模式?", "看视频", [&] { ++sure; }, "算了", [&] { ++cancel; });
    EXPECT_EQ(Text(*tips, "Panel/TipsText"), "解锁生存模式?");
    EXPECT_EQ(Text(*tips, "Panel/SureBtn/Text"), "看视频");
    EXPECT_EQ(Text(*tips, "Panel/CancelBtn/Text"), "算了");
    Seconds(0.5f);

    ASSERT_NE(Root.Sound(), nullptr);
    EXPECT_EQ(Press(*tips, "Panel/SureBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(Root.Sound()->LoadingSoundCount(), 1); // the click
    EXPECT_TRUE(tips->Available());                  // fading out
    // Part of the fade has passed and the button still takes presses, so a second press can reach
    // the form before it closes.
    Seconds(0.15f);
    EXPECT_EQ(Press(*tips, "Panel/SureBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(sure, 1); // an action runs once
    Seconds(0.4f);
    EXPECT_FALSE(tips->Available());
    EXPECT_EQ(ErrorCount(log), 0);
}

TEST_F(TipsFormTest, CancelRunsItsActionAndClosesAtOnce)
{
    auto* tips = Open<TipsForm>(UIFormId::TipsForm);
    ASSERT_NE(tips, nullptr);
    int cancel = 0;
    // A prompt may leave an action null; cancel must still run its own.
    tips->Refresh("提示", "确定", nullptr, "取消", [&] { ++cancel; });
    EXPECT_EQ(Press(*tips, "Panel/CancelBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(tips->Available());
}

TEST_F(TipsFormTest, AnUnfilledPromptJustClosesAndAReusedOneStartsWithItsLayoutTexts)
{
    auto* small = Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(small, nullptr);
    // A copy, because Text returns a reference to the label's own string and Refresh is about to
    // change that.
    const std::string layoutTips = Text(*small, "Panel/TipsText");
    int sure = 0;
    small->Refresh(
        "是否要解锁技能[惊雷斩]?", "解锁", [&] { ++sure; }, nullptr);
    EXPECT_EQ(Press(*small, "Panel/CancelBtn"), Engine::UIClickResult::Delivered);
    EXPECT_FALSE(small->Available());
    EXPECT_EQ(sure, 0);

    EXPECT_EQ(ErrorCount(log), 0);
    auto* again = Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_EQ(again, small); // the pooled instance
    EXPECT_EQ(Text(*again, "Panel/TipsText"), layoutTips);
    EXPECT_EQ(Press(*again, "Panel/SureBtn"), Engine::UIClickResult::Delivered);
    // The instance is the same one that was given the counting action, so a count of 0 shows that
    // the action did not survive the reuse.
    EXPECT_EQ(sure, 0);
    Seconds(0.4f);
    EXPECT_FALSE(again->Available());
}
} // namespace
