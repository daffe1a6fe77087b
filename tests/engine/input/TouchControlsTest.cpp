/*
 * Drives the on-screen joystick and buttons through a running Application and checks what reaches
 * the character. The fixture supplies a canvas and a character with a ground mover; a test adds
 * the control it needs, feeds it scripted values, pointer events, keys or driver presses, and then
 * runs fixed frames. Results are read from the player's transform, the mover and the control's own
 * state. Input has to come before the frames that are meant to act on it.
 */
#include "engine/input/TouchControls.h"

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/UIDriver.h"
#include "tests/engine/ui/UITestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using namespace UITest;

constexpr float Frame = 1.0f / 60.0f;

struct TouchControlsTest : ::testing::Test
{
    // Members are built in this order: the scene comes from app, and the canvas and player come
    // from the scene, so app has to stay first.
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& canvas = MakeCanvas(scene, "GameForm", 0);
    TouchControls& controls = *app.GetSubsystem<TouchControls>();
    GameObject& player = scene.CreateGameObject("Player");
    FlatGroundMover& mover = player.AddComponent<FlatGroundMover>();

    // The tests don't pass the player to a control, so this tag is what links the two.
    TouchControlsTest() { player.SetTag("Player"); }

    // Bottom left, 240 × 240 units, centre at (168, 168) on a 1920 × 1080 screen.
    TouchJoystick& MakeJoystick()
    {
        GameObject& go = MakeImage(canvas, "Joystick", Vec2(48.0f), Vec2(240.0f), Vec2(0.0f));
        // With the pivot in the corner, the position of 48 is the lower left corner, so the centre
        // is 48 + 240 / 2 = 168, which the finger test relies on.
        go.GetComponent<RectTransform>()->Pivot = Vec2(0.0f);
        return go.AddComponent<TouchJoystick>();
    }
    TouchButton& MakeJumpButton()
    {
        // Anchored at the bottom right, so the x offset has to be negative to bring the button
        // onto the screen.
        GameObject& go = MakeImage(canvas, "JumpBtn", Vec2(-200.0f, 200.0f), Vec2(160.0f), Vec2(1.0f, 0.0f));
        auto& b = go.AddComponent<TouchButton>();
        b.Jump = true;
        return b;
    }
    // Adding 0.5 rounds to the nearest whole frame, as the cast alone would drop a frame when the
    // product falls just short. Run(0.3f) gives 18 frames.
    void Run(float seconds) { app.RunFrames(static_cast<std::int64_t>(seconds * 60.0f + 0.5f), Frame); }
};

TEST_F(TouchControlsTest, ControlsAreFoundByNameWhileLive)
{
    TouchJoystick& joystick = MakeJoystick();
    TouchButton& jump = MakeJumpButton();
    EXPECT_EQ(controls.FindJoystick("Joystick"), &joystick);
    EXPECT_EQ(controls.FindButton("JumpBtn"), &jump);
    // The joystick exists under this name, but a button lookup must not return it.
    EXPECT_EQ(controls.FindButton("Joystick"), nullptr);
    jump.GetGameObject().SetActive(false);
    // No frame runs after the deactivation, so the lookup has to reflect it at once.
    EXPECT_EQ(controls.FindButton("JumpBtn"), nullptr);
}

TEST_F(TouchControlsTest, TheJoystickTurnsAndDrivesTheTaggedCharacterAtItsAxisSpeeds)
{
    TouchJoystick& joystick = MakeJoystick();
    joystick.HorizontalSpeed = 90.0f; // degrees per second at full deflection
    joystick.VerticalSpeed = 4.0f;    // metres per second at full deflection

    // One second of full sideways deflection at 90 degrees per second is a quarter turn, and
    // turning alone must not shift the character.
    joystick.SetScriptedDeflection(Vec2(1.0f, 0.0f));
    Run(1.0f);
    EXPECT_NEAR(player.GetTransform().EulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(Math::Length(player.GetTransform().Position()), 0.0f, 1e-5f);

    // Half deflection at 4 m/s for one second gives 0.5 * 4 = 2 m along the character's own
    // forward direction.
    joystick.SetScriptedDeflection(Vec2(0.0f, 0.5f));
    Run(1.0f);
    EXPECT_FLOAT_EQ(joystick.AxisY(), 0.5f);
    const Vec3 p = player.GetTransform().Position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f); // facing +x after the turn
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(player.GetTransform().EulerAngles().y, 90.0f, 0.01f);

    // The deflection is still 0.5, so a mover that went on working would add another metre in this
    // half second.
    mover.Enabled = false;
    Run(0.5f);
    EXPECT_NEAR(player.GetTransform().Position().x, 2.0f, 1e-3f);
}

TEST_F(TouchControlsTest, AFingerOnTheJoystickAndTheKeyboardGiveTheSameDeflection)
{
    TouchJoystick& joystick = MakeJoystick();
    // Keeps the character out of it, as this test reads just the deflection.
    joystick.DriveTarget = false;
    UIEventSystem& ui = *app.GetSubsystem<UIEventSystem>();
    PointerInput finger;
    finger.PointerId = 0;
    finger.IsTouch = true;

    finger.Phase = PointerPhase::Down;
    finger.Position = Vec2(168.0f + 60.0f, 168.0f); // half the radius to the right
    ui.Dispatch(finger);
    app.Tick(Frame);
    EXPECT_NEAR(joystick.AxisX(), 0.5f, 1e-5f);
    EXPECT_NEAR(joystick.AxisY(), 0.0f, 1e-5f);

    // The position lies outside the joystick's rectangle, but the finger went down on it, so the
    // joystick keeps following the drag.
    finger.Phase = PointerPhase::Move;
    finger.Position = Vec2(168.0f, 168.0f + 500.0f); // far above: clamped to full
    ui.Dispatch(finger);
    app.Tick(Frame);
    EXPECT_NEAR(joystick.AxisY(), 1.0f, 1e-5f);

    // 5 of 120 units is a deflection of about 0.04. The result has to be exactly zero, hence the
    // comparison without a tolerance.
    finger.Position = Vec2(168.0f + 5.0f, 168.0f); // inside the dead zone
    ui.Dispatch(finger);
    app.Tick(Frame);
    EXPECT_EQ(joystick.Deflection(), Vec2(0.0f));

    // The finger is lifted first so that the keys alone set the deflection.
    finger.Phase = PointerPhase::Up;
    ui.Dispatch(finger);
    app.GetSubsystem<InputSystem>()->KeyDown(Key::W);
    app.GetSubsystem<InputSystem>()->KeyDown(Key::LeftArrow);
    app.Tick(Frame);
    // Left and up together would be (-1, 1), with a length of 1.414. Scaled back to length 1, each
    // axis is 0.70711, so a diagonal is no faster than a straight push.
    EXPECT_NEAR(joystick.AxisX(), -0.70711f, 1e-4f);
    EXPECT_NEAR(joystick.AxisY(), 0.70711f, 1e-4f);
}

TEST_F(TouchControlsTest, TheJumpButtonLaunchesAndThePullBringsTheCharacterDown)
{
    TouchButton& jump = MakeJumpButton();
    jump.JumpSpeed = 8.0f;
    jump.Gravity = 10.0f;
    int downs = 0;
    jump.OnDown.AddListener([&] { ++downs; });

    EXPECT_EQ(UIDriver::PressButton(app, "GameForm/JumpBtn"), UIClickResult::Delivered);
    float highest = 0.0f;
    int framesInAir = 0;
    // 240 frames are 4 seconds and the flight lasts 1.6, so the character has landed well before
    // the loop ends. The expected peak is 64 / 20 = 3.2 m and the expected air time 96 frames; the
    // tolerances absorb the frame steps.
    for (int i = 0; i < 240; ++i)
    {
        app.Tick(Frame);
        highest = std::max(highest, player.GetTransform().Position().y);
        framesInAir += mover.IsGrounded() ? 0 : 1;
    }
    EXPECT_EQ(downs, 1);
    EXPECT_NEAR(highest, 8.0f * 8.0f / (2.0f * 10.0f), 0.1f);    // v² / 2g
    EXPECT_NEAR(framesInAir, 2.0f * 8.0f / 10.0f * 60.0f, 3.0f); // 2v / g seconds
    EXPECT_TRUE(mover.IsGrounded());
}

TEST_F(TouchControlsTest, APullOfZeroHoldsTheCharacterAtItsHeight)
{
    TouchButton& jump = MakeJumpButton();
    // Presses from code, without the UI, and leaves the jump speed and the pull at their defaults.
    jump.Press();
    Run(0.3f);
    const float height = player.GetTransform().Position().y;
    // The character has to be clearly in the air here, or holding its height would prove nothing.
    ASSERT_GT(height, 1.0f);

    jump.Gravity = 0.0f;
    Run(2.0f);
    // The height is unchanged after two seconds, so speed left over from the jump must not carry
    // the character on either.
    EXPECT_FLOAT_EQ(player.GetTransform().Position().y, height);

    jump.Gravity = 10.0f;
    Run(2.0f);
    EXPECT_TRUE(mover.IsGrounded());
}

TEST_F(TouchControlsTest, ThePullAlsoActsWhenTheCharacterWalksOffAnEdge)
{
    // The button is not pressed in this test; its presence is enough to apply the pull.
    MakeJumpButton();
    mover.EdgeX = 1.0f;
    // x = 2 lies past the edge at 1, so there is no ground below. One second of falling covers 0.5
    // * 10 * 1² = 5 m.
    player.GetTransform().SetPosition(Vec3(2.0f, 0.0f, 0.0f));
    Run(1.0f);
    EXPECT_NEAR(player.GetTransform().Position().y, -0.5f * 10.0f, 0.2f);
}

TEST_F(TouchControlsTest, AButtonThatIsNotActivatedIgnoresPresses)
{
    TouchButton& jump = MakeJumpButton();
    jump.KeyboardKey = Key::Space;
    int downs = 0;
    jump.OnDown.AddListener([&] { ++downs; });
    jump.Activated = false;

    // Tries the three ways to press: through the UI, from code and by key.
    UIDriver::PressButton(app, "GameForm/JumpBtn");
    jump.Press();
    app.GetSubsystem<InputSystem>()->KeyDown(Key::Space);
    Run(0.5f);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(jump.IsHeld());
    EXPECT_TRUE(mover.IsGrounded());

    // The key still held from before does not press it once it is activated again.
    jump.Activated = true;
    Run(0.1f);
    EXPECT_EQ(downs, 0);
    // A press needs a fresh key-down, so the key is released first; one frame is then enough to
    // register it.
    app.GetSubsystem<InputSystem>()->KeyUp(Key::Space);
    app.GetSubsystem<InputSystem>()->KeyDown(Key::Space);
    app.Tick(Frame);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(jump.IsPressed());
}
} // namespace
