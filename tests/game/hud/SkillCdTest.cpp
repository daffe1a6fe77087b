/*
 * Exercises the cooldown overlay of a skill button from press to ready flash. A press makes the
 * image cover the button and shows the remaining seconds. Each later frame ticks the application
 * and then calls OnUpdate, which lowers the timer, text and fill together. At the end the overlay
 * clears and the child animator leaves Idle for its effect state. Pausing, pressing again and
 * resetting are checked against that same 8-second run.
 */
#include "game/hud/SkillCd.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using Quorvane::SkillCd;

constexpr float Frame = 1.0f / 60.0f;

constexpr const char* FlashController = R"({
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "states": [ { "name": "Idle" }, { "name": "SkillBtnEffect" } ] } ] })";

// The overlay of a skill button as the game form's layout builds it.
struct SkillCdTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& overlay = scene.CreateGameObject("SkillCd");
    UIImage& image = overlay.AddComponent<UIImage>();
    GameObject& label = scene.CreateGameObject("Text", &overlay.GetTransform());
    UIText& text = label.AddComponent<UIText>();
    GameObject& effect = scene.CreateGameObject("Effect", &overlay.GetTransform());
    Animator& flash = effect.AddComponent<Animator>();
    SkillCd* skill = nullptr;

    SkillCdTest()
    {
        // Idle is the default state, so finding the animator in the other state means that the
        // cooldown sent it there.
        flash.SetController(AnimatorController::Parse(FlashController, "SkillBtn.controller.json", {}));
        image.RaycastTarget = false;
        image.SetFillAmount(0.0f);
        text.SetEnabled(false);
        // The component goes on last, when the image, label and animator around it already exist
        // and hold their resting values.
        skill = &overlay.AddComponent<SkillCd>();
    }

    // The game form calls OnUpdate from its own update, once a frame.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The tick comes first, so OnUpdate runs after the application's clock has moved on to
            // the current frame.
            app.Tick(Frame);
            skill->OnUpdate();
        }
    }
};

TEST_F(SkillCdTest, APressCoversTheButtonAndCountsDownToTheReadyFlash)
{
    skill->OnBtnClick();
    EXPECT_TRUE(skill->IsSkillCool());
    EXPECT_TRUE(image.RaycastTarget);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_TRUE(text.Enabled());
    EXPECT_EQ(text.Text(), "8.0");

    // Thirty frames are 0.5 s, which leaves 7.5 of 8 seconds and a fill of 0.9375.
    Frames(30);
    EXPECT_EQ(text.Text(), "7.5");
    EXPECT_NEAR(skill->SkillCdTimer(), 7.5f, 1e-3f);
    EXPECT_NEAR(image.FillAmount(), 7.5f / 8.0f, 1e-4f);
    EXPECT_TRUE(flash.IsInState(0, "Idle"));

    Frames(449); // 7.9833 s in all
    EXPECT_TRUE(skill->IsSkillCool());
    EXPECT_TRUE(flash.IsInState(0, "Idle"));

    // Now 481 frames have run, about 8.017 s. The checks stand one frame on either side of 480,
    // where rounding could tip the result.
    Frames(2);
    EXPECT_FALSE(skill->IsSkillCool());
    EXPECT_FALSE(image.RaycastTarget);
    EXPECT_FALSE(text.Enabled());
    EXPECT_TRUE(flash.IsInState(0, "SkillBtnEffect"));
}

TEST_F(SkillCdTest, APausedGameFreezesTheCooldown)
{
    skill->OnBtnClick();
    Frames(30);
    app.Time().SetTimeScale(0.0f);
    // At normal speed 600 frames would be 10 s, enough to finish the cooldown, so the unchanged
    // text shows that it follows scaled time.
    Frames(600);
    EXPECT_EQ(text.Text(), "7.5");
    EXPECT_TRUE(skill->IsSkillCool());
}

TEST_F(SkillCdTest, ASecondPressDuringTheCooldownChangesNothing)
{
    skill->OnBtnClick();
    Frames(60);
    skill->OnBtnClick();
    EXPECT_NEAR(skill->SkillCdTimer(), 7.0f, 1e-3f);
    EXPECT_EQ(text.Text(), "7.0");
}

TEST_F(SkillCdTest, ResetClearsTheOverlayAtOnceWithoutTheFlashAndTheNextPressStartsAFullCooldown)
{
    skill->OnBtnClick();
    Frames(60);
    skill->Reset();
    EXPECT_FALSE(skill->IsSkillCool());
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    EXPECT_FALSE(image.RaycastTarget);
    EXPECT_FALSE(text.Enabled());
    // Reset ends the cooldown but leaves the timer at its old value of 7. The press below has to
    // set it back to 8 itself.
    EXPECT_NEAR(skill->SkillCdTimer(), 7.0f, 1e-3f);
    // One more frame gives the animator the chance to change state, had Reset triggered the flash.
    Frames(1);
    EXPECT_TRUE(flash.IsInState(0, "Idle"));

    skill->OnBtnClick();
    EXPECT_FLOAT_EQ(skill->SkillCdTimer(), 8.0f);
    EXPECT_EQ(text.Text(), "8.0");
}
} // namespace
