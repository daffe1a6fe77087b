/*
 * Checks the game speed, the pause state and the stored start-up values of the base service. Speed
 * changes go out through the function given at construction, which the first test records to count
 * them. Pausing is a speed of zero, with the earlier speed remembered for the resume.
 */
#include "framework/base/BaseService.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
TEST(BaseService, PauseStopsTimeAndResumeRestoresTheSpeedBeforeThePause)
{
    std::vector<float> timeScales;
    Framework::BaseService base([&](float timeScale) { timeScales.push_back(timeScale); });
    EXPECT_TRUE(base.IsNormalGameSpeed());
    EXPECT_FALSE(base.IsGamePaused());

    base.SetGameSpeed(2.0f);
    base.PauseGame();
    EXPECT_TRUE(base.IsGamePaused());
    EXPECT_FLOAT_EQ(base.GameSpeed(), 0.0f);
    base.PauseGame(); // already paused: nothing changes
    base.ResumeGame();
    EXPECT_FLOAT_EQ(base.GameSpeed(), 2.0f);
    EXPECT_FALSE(base.IsNormalGameSpeed());
    base.ResumeGame(); // not paused: nothing changes
    base.ResetNormalGameSpeed();
    EXPECT_TRUE(base.IsNormalGameSpeed());

    // Six calls leave four entries: 2 from the set, 0 from the pause, 2 from the resume and 1 from
    // the reset. The repeated pause and resume send nothing.
    EXPECT_EQ(timeScales, (std::vector<float>{2.0f, 0.0f, 2.0f, 1.0f}));
}

TEST(BaseService, ASpeedOfZeroCountsAsPausedAndNegativeSpeedsAsZero)
{
    Framework::BaseService base([](float) {});
    base.SetGameSpeed(0.5f);
    // -3 is raised to 0, which pauses, and the 0.5 before it is what the resume brings back.
    base.SetGameSpeed(-3.0f);
    EXPECT_TRUE(base.IsGamePaused());
    EXPECT_FLOAT_EQ(base.GameSpeed(), 0.0f);
    base.ResumeGame();
    EXPECT_FLOAT_EQ(base.GameSpeed(), 0.5f);
}

TEST(BaseService, KeepsTheStartUpFacts)
{
    Framework::BaseService base(nullptr);
    EXPECT_FALSE(base.EditorResourceMode());
    EXPECT_EQ(base.EditorLanguage(), Framework::Language::Unspecified);
    base.SetEditorResourceMode(true);
    base.SetEditorLanguage(Framework::Language::Korean);
    base.SetGameVersion("1.2.0");
    base.SetInternalApplicationVersion(12);
    EXPECT_TRUE(base.EditorResourceMode());
    EXPECT_EQ(base.EditorLanguage(), Framework::Language::Korean);
    EXPECT_EQ(base.GameVersion(), "1.2.0");
    EXPECT_EQ(base.InternalApplicationVersion(), 12);
    base.PauseGame(); // no time-scale setter: still tracks the speed
    EXPECT_TRUE(base.IsGamePaused());
}
} // namespace
