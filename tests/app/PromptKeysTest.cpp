/*
 * Checks how key and pad presses are routed between open prompts, the padlocks of the game form
 * and the pause button. Presses enter through ControlBindings, and the returned bool tells whether
 * the bindings acted on them. The tests then read the outcome from callback counters, the form's
 * unlock state or the host's recorded video requests. Forms are opened on the fixture's App, and
 * frames must be run by hand wherever a fade or a newly opened form needs time.
 */
#include "app/ControlBindings.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "framework/ui/UIForm.h"
#include "game/data/OptionSettings.h"
#include "game/forms/TipsForm.h"
#include "game/forms/TipsSmallForm.h"
#include "game/hud/GameForm.h"
#include "tests/game/forms/GameFormsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using namespace Quorvane;
using Engine::GamepadButton;
using Engine::Key;

// The game's forms with the desktop's key table, keys sent the way the window sends them.
class PromptKeysTest : public ::testing::Test, protected FormTests::GameFormsFixture
{
  protected:
    bool KeyDown(Key key) { return bindings.OnKeyDown(App, key); }
    bool PadDown(GamepadButton button) { return bindings.OnPadButtonDown(App, button); }

    GameForm* OpenLockedGameForm()
    {
        Host->SetAppType(1); // a paid build on an ordinary channel shows the padlocks
        Engine::TemplateContext context(App, "test");
        Platform->Deserialize(nlohmann::json{{"CurrentPlatformType", ToValue(PlatformType::Vivo)}}, context);
        GameForm* form = Open<GameForm>(UIFormId::GameForm);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed open is
        // recorded here and each caller asserts on the pointer before using it.
        EXPECT_NE(form, nullptr);
        return form;
    }

    App::ControlBindings bindings;
    Engine::LogCapture log;
};

TEST_F(PromptKeysTest, EnterPressesTheSureButtonOfAnOpenPrompt)
{
    EXPECT_FALSE(KeyDown(Key::Enter)); // nothing open: Enter does nothing
    auto* tips = Open<TipsForm>(UIFormId::TipsForm);
    ASSERT_NE(tips, nullptr);
    int sure = 0;
    int cancel = 0;
    tips->Refresh(
        "解锁生存模式?", "看视频", [&] { ++sure; }, "算了", [&] { ++cancel; });
    EXPECT_TRUE(KeyDown(Key::Enter));
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(cancel, 0);
    // The prompt fades out, so half a second of frames has to pass before it counts as gone.
    Seconds(0.5f);
    EXPECT_FALSE(tips->Available()); // faded out as after a click
}

TEST_F(PromptKeysTest, EscapeCancelsThePromptOnTopInsteadOfPausing)
{
    GameForm* form = OpenLockedGameForm();
    ASSERT_NE(form, nullptr);
    int pauses = 0;
    // Escape reaches the pause through this button's click, so a listener on it is enough to count
    // pauses.
    Child(*form, "PauseBtn").GetComponent<Engine::UIButton>()->OnClick.AddListener([&pauses] { ++pauses; });
    auto* small = Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(small, nullptr);
    int sure = 0;
    int cancel = 0;
    small->Refresh(
        "是否要解锁技能[惊雷斩]?", "解锁", [&] { ++sure; }, [&] { ++cancel; });
    // The prompt must be known to the bindings before Escape is sent, or the key would go to the
    // pause button.
    ASSERT_NE(bindings.Prompts().TopPrompt(App), nullptr);

    EXPECT_TRUE(KeyDown(Key::Escape));
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(sure, 0);
    EXPECT_EQ(pauses, 0);
    // No frame is run before this check: the small prompt is unavailable as soon as it is
    // cancelled, while the TipsForm test first lets half a second pass.
    EXPECT_FALSE(small->Available());

    // With no prompt left Esc pauses as before.
    EXPECT_EQ(bindings.Prompts().TopPrompt(App), nullptr);
    EXPECT_TRUE(KeyDown(Key::Escape));
    EXPECT_EQ(pauses, 1);
}

TEST_F(PromptKeysTest, ThePadsAButtonConfirmsToo)
{
    auto* small = Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(small, nullptr);
    int sure = 0;
    // With no cancel callback given, confirming must still work.
    small->Refresh(
        "提示", "确定", [&] { ++sure; }, nullptr);
    EXPECT_TRUE(PadDown(GamepadButton::South));
    EXPECT_EQ(sure, 1);
}

TEST_F(PromptKeysTest, ThePromptOfTheHigherGroupIsTheOneOnTop)
{
    GameForm* form = OpenLockedGameForm();
    ASSERT_NE(form, nullptr);
    auto* small = Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(small, nullptr);
    Framework::UIForm* top = bindings.Prompts().TopPrompt(App);
    ASSERT_NE(top, nullptr);
    // TopPrompt returns the framework's UIForm, so the small prompt is compared with the logic
    // object that it carries.
    EXPECT_EQ(top->Logic(), small);
}

TEST_F(PromptKeysTest, TheKeyOfALockedTransformationOpensItsOfferWhichEnterAccepts)
{
    GameForm* form = OpenLockedGameForm();
    ASSERT_NE(form, nullptr);
    // The padlock has to be showing, since E is taken by the bindings only while the
    // transformation is locked.
    ASSERT_TRUE(Child(*form, "FlyBtn2/Unlock").ActiveInHierarchy());
    EXPECT_TRUE(KeyDown(Key::E));
    // State 3 marks the transformation as the pending offer. The rebinding test below looks for
    // the same value.
    EXPECT_EQ(form->UnlockState(), 3);
    LoadAndFrame(); // the prompt's layout, then its opened event
    Frame();
    auto* prompt = Find<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Child(*prompt, "Panel/TipsText").GetComponent<Engine::UIText>()->Text(),
              "是否要解锁技能[装甲变身]?");

    EXPECT_TRUE(KeyDown(Key::Enter));
    EXPECT_EQ(Host->RewardRequests(),
              (std::vector<std::string>{"Setting.Deformation"})); // the video was asked for
    // Once unlocked, E is the transformation's own key again.
    form->UnlockDeformation();
    Seconds(0.5f);
    EXPECT_FALSE(Child(*form, "FlyBtn2/Unlock").ActiveInHierarchy());
    // False means the bindings leave the key alone, so it is free for the game.
    EXPECT_FALSE(KeyDown(Key::E));
}

TEST_F(PromptKeysTest, APadlockFollowsItsActionsReboundKey)
{
    // The rebinding is in place before the form opens and before any key is sent, so T is the
    // transformation's key from the start.
    auto& rebound = App.AddSubsystem<Engine::InputBindings>(OptionSettings::DefaultBindings());
    ASSERT_TRUE(rebound.BindKey("Transform2", Key::T).Ok());
    GameForm* form = OpenLockedGameForm();
    ASSERT_NE(form, nullptr);
    // The default key has to be ignored and leave the state alone. Otherwise the check after T
    // could pass on what E had already done.
    EXPECT_FALSE(KeyDown(Key::E));
    EXPECT_NE(form->UnlockState(), 3);
    EXPECT_TRUE(KeyDown(Key::T));
    EXPECT_EQ(form->UnlockState(), 3);
}
} // namespace
