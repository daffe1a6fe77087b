/*
 * Opens the loading form on a fake status object and changes that object between frames, so the
 * bar, the percentage and the failure text can be checked without a real load. The form reads the
 * status again on each frame: it closes itself once the progress reaches 0.999, and stays open
 * with a message when loading has failed.
 */
#include "game/forms/LoadForm.h"

#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"
#include "game/entry/ILoadingStatus.h"
#include "tests/game/forms/MenuFormsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Quorvane;

// Stands in for the procedure that loads.
struct FakeLoading final : Engine::Object, ILoadingStatus
{
    // The tests write these fields directly. The form was given a pointer to the object, so a
    // change shows after the next frame.
    float Progress = 0.0f;
    std::string Failure;
    std::string Files;
    float LoadProgress() const override { return Progress; }
    const std::string& FailureText() const override { return Failure; }
    const std::string& FailedFiles() const override { return Files; }
};

class LoadFormTest : public ::testing::Test, protected FormTests::MenuFormsFixture
{
  protected:
    LoadForm* OpenLoadForm()
    {
        auto* form = Open<LoadForm>(UIFormId::LoadForm, &Loading);
        EXPECT_NE(form, nullptr);
        return form;
    }
    float Fill(const LoadForm& form) { return Image(form, "LoadBar/Fill").FillAmount(); }

    FakeLoading Loading;
    Engine::LogCapture log;
};

TEST_F(LoadFormTest, FollowsTheProgressInPercentWithTwoDecimalsAndClosesAtNinetyNinePointNine)
{
    // Set before opening, because the first values are checked as soon as the layout has loaded.
    Loading.Progress = 0.25f;
    LoadForm* form = OpenLoadForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_FLOAT_EQ(Fill(*form), 0.25f);
    EXPECT_EQ(Text(*form, "ProgressText"), "25.00%");
    EXPECT_FALSE(Active(*form, "FailureText"));

    Loading.Progress = 0.3752f;
    Frame();
    // 0.3752 times 100 is 37.52. The two decimals stay even when they are zero, as in 25.00%
    // above.
    EXPECT_EQ(Text(*form, "ProgressText"), "37.52%");
    Loading.Progress = 0.998f;
    Frame();
    EXPECT_EQ(Text(*form, "ProgressText"), "99.80%");
    EXPECT_TRUE(form->Available());

    Loading.Progress = 0.999f; // short of 1, yet done
    Frame();
    EXPECT_FALSE(form->Available());
}

TEST_F(LoadFormTest, ShowsWhyTheLoadingStopped)
{
    Loading.Progress = 0.4f;
    LoadForm* form = OpenLoadForm();
    ASSERT_NE(form, nullptr);
    Loading.Failure = "Assets/GameMain/DataTables/Level.txt: line 4: no column 'Time'";
    Loading.Files = "Assets/GameMain/DataTables/Level.txt";
    Frame();
    EXPECT_TRUE(Active(*form, "FailureText"));
    // Its own words, which the dictionaries translate, naming the file; the loader's stay in the log.
    EXPECT_EQ(Text(*form, "FailureText"), "加载失败：Assets/GameMain/DataTables/Level.txt");
    Loading.Files += ", Assets/GameMain/DataTables/Boss.txt";
    Frame();
    EXPECT_EQ(Text(*form, "FailureText"),
              "加载失败：Assets/GameMain/DataTables/Level.txt, Assets/GameMain/DataTables/Boss.txt");
    EXPECT_TRUE(form->Available()); // the player is left to read it
    // The progress stays at 0.4, so this shows that time alone does not close the form either.
    Seconds(2.0f);
    EXPECT_TRUE(form->Available());
}
} // namespace
