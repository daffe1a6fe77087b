/*
 * Plays the sandbox's HUD with SDL events made by hand and checks what arrives at the controls and
 * the fighter. DesktopInput turns an event into engine keys, pad input or pointers, with positions
 * scaled from window points to pixels; the next tick passes these on to the touch controls and the
 * scene. A test therefore sends events, runs frames and then reads a control or a position. The
 * bindings are applied before each tick, so a rebound key counts from the next frame on. The later
 * tests cover the key tables and a virtual pad.
 */
#include "app/DesktopInput.h"

#include "app/ControlBindings.h"
#include "app/SandboxScene.h"
#include "engine/app/Application.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "game/data/OptionSettings.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
using Engine::Vec2;
using Engine::Vec3;

// The sandbox's HUD played through SDL events, in a window of 640 x 360 points drawn at 1280 x 720
// pixels (a high-density screen).
struct DesktopInputTest : ::testing::Test
{
    Engine::Application app{Engine::ApplicationDesc{QUORVANE_CONTENT_DIR}};
    App::ControlBindings bindings;
    // Works on app and bindings, so it stays declared after them: members are destroyed in reverse
    // order and this one has to go first.
    std::unique_ptr<App::DesktopInput> input;
    Engine::GameObject* fighter = nullptr;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(App::SandboxScene::Load(app, "Sandbox", error)) << error;
        input = std::make_unique<App::DesktopInput>(app, bindings);
        input->SetSizes(640, 360, 1280, 720);
        Frames(1);
        fighter = app.FindWithTag("Player");
        ASSERT_NE(fighter, nullptr);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            bindings.Apply(app);
            app.Tick(1.0f / 60.0f);
        }
    }

    // Also checks that the event was taken. Tests whose event may go unused call Handle directly.
    void Send(const SDL_Event& e) { EXPECT_TRUE(input->Handle(&e)); }

    void Key(Uint32 type, SDL_Scancode code)
    {
        SDL_Event e{};
        e.type = type;
        // The scancode is the key's place on the keyboard, so the tests do not depend on the
        // keyboard layout.
        e.key.keysym.scancode = code;
        Send(e);
    }

    // The centre of a HUD object in window points (y down).
    Vec2 WindowPointOf(const char* path)
    {
        Engine::GameObject* go = app.GetSubsystem<Engine::UIEventSystem>()->Find(path);
        EXPECT_NE(go, nullptr) << path;
        const Engine::UIRect r = go->GetComponent<Engine::RectTransform>()->ScreenRect(Vec2(1280, 720));
        // The rectangle is in pixels with y up, so y is flipped before both are halved. A centre
        // at (200, 180) pixels becomes (100, 270) in window points.
        return Vec2(r.Center().x / 2.0f, (720.0f - r.Center().y) / 2.0f);
    }

    void Mouse(Uint32 type, Vec2 at)
    {
        SDL_Event e{};
        e.type = type;
        // Motion and button events keep their position in different members of the SDL union, so
        // the type decides which one is filled.
        if (type == SDL_MOUSEMOTION)
        {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        }
        else
        {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        Send(e);
    }

    void Finger(Uint32 type, Vec2 at, SDL_FingerID id = 77)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as a share of the window from 0 to 1: 320 points across
        // become 0.5.
        e.tfinger.x = at.x / 640.0f;
        e.tfinger.y = at.y / 360.0f;
        Send(e);
    }

    // Takes the bare name of the control, while WindowPointOf wants the path with HUD/ in front.
    Engine::TouchButton& Button(const char* name)
    {
        Engine::TouchButton* b = app.GetSubsystem<Engine::TouchControls>()->FindButton(name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }

    Engine::TouchJoystick& Joystick()
    {
        return *app.GetSubsystem<Engine::TouchControls>()->FindJoystick("Joystick");
    }

    // Keeps the highest point of the whole stretch, because a jump may already be on its way down
    // when the frames are over.
    float HighestWithin(int frames)
    {
        float top = 0.0f;
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            top = std::max(top, fighter->GetTransform().Position().y);
        }
        return top;
    }
};

TEST_F(DesktopInputTest, SpaceJumpsThroughTheJumpButton)
{
    EXPECT_EQ(app.GetSubsystem<Engine::TouchControls>()->FindButton("JumpBtn")->KeyboardKey,
              Engine::Key::Space);
    // Press and release both arrive before the next tick. The jump must still happen, so a tap
    // shorter than a frame may not get lost.
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    EXPECT_GT(HighestWithin(30), 1.0f);
    Frames(90);
    EXPECT_NEAR(fighter->GetTransform().Position().y, 0.0f, 0.1f); // landed again, on its skin width
}

TEST_F(DesktopInputTest, TheGamepadsAButtonJumpsToo)
{
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    // The press alone has to start the jump; no release is sent.
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(e);
    EXPECT_GT(HighestWithin(30), 1.0f);
}

TEST_F(DesktopInputTest, DraggingTheJoystickWithTheMouseWalksTheFighter)
{
    const Vec3 start = fighter->GetTransform().Position();
    const Vec2 centre = WindowPointOf("HUD/Joystick");
    Mouse(SDL_MOUSEBUTTONDOWN, centre);
    // Sixty window points are 120 pixels. Window y runs downwards, so a negative value pushes the
    // stick forward, which is +z in the scene.
    Mouse(SDL_MOUSEMOTION, centre + Vec2(0, -60)); // up the screen: forward
    Frames(30);
    const Vec3 moved = fighter->GetTransform().Position();
    EXPECT_GT(moved.z - start.z, 2.0f);
    EXPECT_NEAR(moved.x, start.x, 0.2f);

    Mouse(SDL_MOUSEBUTTONUP, centre + Vec2(0, -60));
    // The release gets two frames to take effect before the resting place is measured; ten more
    // must not move the fighter.
    Frames(2);
    const Vec3 stopped = fighter->GetTransform().Position();
    Frames(10);
    EXPECT_NEAR(fighter->GetTransform().Position().z, stopped.z, 1e-4f);
}

TEST_F(DesktopInputTest, AFingerOnTheJoystickWalksTheFighterLikeOnAPhone)
{
    const Vec3 start = fighter->GetTransform().Position();
    const Vec2 centre = WindowPointOf("HUD/Joystick");
    // The same drag as with the mouse, sent as touch events and held to the same distance.
    Finger(SDL_FINGERDOWN, centre);
    Finger(SDL_FINGERMOTION, centre + Vec2(0, -60));
    Frames(30);
    EXPECT_GT(fighter->GetTransform().Position().z - start.z, 2.0f);
    Finger(SDL_FINGERUP, centre + Vec2(0, -60));
    Frames(1);
}

// Phone fingers: SDL's ids are arbitrary (large, reused after a lift), and each finger is its own
// pointer all the way to the control it pressed.
constexpr SDL_FingerID ThumbLeft = 0x7f00000000001;
// The left thumb's id needs more than 32 bits; cut down to 32 it would turn into 1. The two ids
// together show that they are neither narrowed nor used as small indexes.
constexpr SDL_FingerID ThumbRight = 3;

TEST_F(DesktopInputTest, TheJoystickHeldByOneThumbKeepsWalkingWhileTheOtherTapsAttack)
{
    const Vec3 start = fighter->GetTransform().Position();
    const Vec2 stick = WindowPointOf("HUD/Joystick");
    Finger(SDL_FINGERDOWN, stick, ThumbLeft);
    Finger(SDL_FINGERMOTION, stick + Vec2(0, -60), ThumbLeft);
    Frames(10);
    // The later checks compare with this value. It has to be well above 0 first, or a stick that
    // never moved would pass them all.
    const float deflection = Joystick().AxisY();
    ASSERT_GT(deflection, 0.5f);

    const Vec2 attack = WindowPointOf("HUD/Attack1Btn");
    Finger(SDL_FINGERDOWN, attack, ThumbRight);
    // One frame only: the press is looked for in the frame that follows the touch.
    Frames(1);
    EXPECT_TRUE(Button("Attack1Btn").IsPressed());
    EXPECT_NEAR(Joystick().AxisY(), deflection, 1e-4f) << "the second finger moved the stick";
    // The tapping thumb wobbles on its button: the stick does not follow it.
    Finger(SDL_FINGERMOTION, attack + Vec2(3, 2), ThumbRight);
    Frames(1);
    EXPECT_NEAR(Joystick().AxisY(), deflection, 1e-4f);
    Finger(SDL_FINGERUP, attack + Vec2(3, 2), ThumbRight);
    Frames(1);
    EXPECT_TRUE(Button("Attack1Btn").IsReleased());
    EXPECT_TRUE(Joystick().IsTouched()) << "lifting the second finger let go of the stick";
    EXPECT_NEAR(Joystick().AxisY(), deflection, 1e-4f);

    // A second tap with a reused id, then the walking thumb moves on and lifts.
    Finger(SDL_FINGERDOWN, attack, ThumbRight);
    Frames(1);
    EXPECT_TRUE(Button("Attack1Btn").IsPressed());
    // One thumb's lift and the other's move reach the same frame, and each has to go to its own
    // control.
    Finger(SDL_FINGERUP, attack, ThumbRight);
    Finger(SDL_FINGERMOTION, stick + Vec2(60, 0), ThumbLeft);
    Frames(1);
    EXPECT_GT(Joystick().AxisX(), 0.5f);
    EXPECT_GT(fighter->GetTransform().Position().z - start.z, 0.5f);
    Finger(SDL_FINGERUP, stick + Vec2(60, 0), ThumbLeft);
    Frames(1);
    EXPECT_FALSE(Joystick().IsTouched());
    EXPECT_FALSE(Button("Attack1Btn").IsHeld());
}

TEST_F(DesktopInputTest, AFingerThatSlidesOffAButtonHoldsItUntilItLiftsAndTakesNothingElse)
{
    const Vec2 skill = WindowPointOf("HUD/Skill1Btn");
    const Vec2 stick = WindowPointOf("HUD/Joystick");
    // Counted over the whole slide, so a button that let go and was pressed again on the way would
    // show as a 2 even if it looked held after each frame.
    int downs = 0, ups = 0;
    Button("Skill1Btn").OnDown.AddListener([&downs] { ++downs; });
    Button("Skill1Btn").OnUp.AddListener([&ups] { ++ups; });
    Finger(SDL_FINGERDOWN, skill, ThumbRight);
    Frames(1);
    // Off the button, across the screen and over the joystick.
    for (float t = 0.1f; t <= 1.0f; t += 0.1f)
    {
        // Goes from the button towards the stick in steps of a tenth with a frame after each, so a
        // control on the way would have its chance to take the finger.
        Finger(SDL_FINGERMOTION, skill + (stick - skill) * t, ThumbRight);
        Frames(1);
        EXPECT_TRUE(Button("Skill1Btn").IsHeld());
    }
    EXPECT_FALSE(Joystick().IsTouched()) << "a finger that slid onto the stick took it";
    EXPECT_NEAR(Joystick().AxisX(), 0.0f, 1e-4f);
    Finger(SDL_FINGERUP, stick, ThumbRight);
    Frames(1);
    EXPECT_TRUE(Button("Skill1Btn").IsReleased());
    // The release is seen in the first frame after the lift; the button is checked as no longer
    // held one frame later.
    Frames(1);
    EXPECT_FALSE(Button("Skill1Btn").IsHeld());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(DesktopInputTest, TwoFingersOnTwoButtonsHoldBothAndEachLiftLetsGoOfItsOwn)
{
    Finger(SDL_FINGERDOWN, WindowPointOf("HUD/Attack1Btn"), ThumbRight);
    Finger(SDL_FINGERDOWN, WindowPointOf("HUD/Skill1Btn"), ThumbLeft);
    Frames(3);
    EXPECT_TRUE(Button("Attack1Btn").IsHeld());
    EXPECT_TRUE(Button("Skill1Btn").IsHeld());
    // The finger that came second lifts first, so letting go of the oldest touch would release the
    // wrong button.
    Finger(SDL_FINGERUP, WindowPointOf("HUD/Skill1Btn"), ThumbLeft);
    Frames(1);
    EXPECT_TRUE(Button("Skill1Btn").IsReleased());
    EXPECT_TRUE(Button("Attack1Btn").IsHeld()) << "one finger's lift let go of the other's button";
    Frames(3);
    EXPECT_TRUE(Button("Attack1Btn").IsHeld());
    Finger(SDL_FINGERUP, WindowPointOf("HUD/Attack1Btn"), ThumbRight);
    Frames(1);
    EXPECT_TRUE(Button("Attack1Btn").IsReleased());
}

TEST_F(DesktopInputTest, TwoFingersOnOneButtonHoldItUntilTheLastLifts)
{
    const Vec2 attack = WindowPointOf("HUD/Attack1Btn");
    Finger(SDL_FINGERDOWN, attack, ThumbRight);
    // Four points to the side is still on the same button. The first finger's lift must then not
    // release it, as this one is still down.
    Finger(SDL_FINGERDOWN, attack + Vec2(4, 0), ThumbLeft);
    Frames(1);
    Finger(SDL_FINGERUP, attack, ThumbRight);
    Frames(2);
    EXPECT_TRUE(Button("Attack1Btn").IsHeld());
    Finger(SDL_FINGERUP, attack + Vec2(4, 0), ThumbLeft);
    Frames(1);
    EXPECT_TRUE(Button("Attack1Btn").IsReleased());
}

TEST_F(DesktopInputTest, AnotherTouchDevicesFingerWithTheSameIdIsAFingerOfItsOwn)
{
    // A touch screen and a touch pad may both number their fingers from 0.
    const Vec2 attack = WindowPointOf("HUD/Attack1Btn");
    const Vec2 skill = WindowPointOf("HUD/Skill1Btn");
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 0;
    e.tfinger.x = attack.x / 640.0f;
    e.tfinger.y = attack.y / 360.0f;
    Send(e);
    // The event is used again with finger id 0 unchanged. Were fingers told apart by that id
    // alone, this touch would be taken for the first one.
    e.tfinger.touchId = 2;
    e.tfinger.x = skill.x / 640.0f;
    e.tfinger.y = skill.y / 360.0f;
    Send(e);
    Frames(1);
    e.type = SDL_FINGERUP;
    // Device and position are still those of the second touch, so only the skill button may let
    // go.
    Send(e); // device 2's finger lifts from the skill button
    Frames(1);
    EXPECT_TRUE(Button("Skill1Btn").IsReleased());
    EXPECT_TRUE(Button("Attack1Btn").IsHeld());
}

TEST_F(DesktopInputTest, LosingFocusLetsGoOfEveryFingersControl)
{
    Finger(SDL_FINGERDOWN, WindowPointOf("HUD/Joystick"), ThumbLeft);
    Finger(SDL_FINGERMOTION, WindowPointOf("HUD/Joystick") + Vec2(0, -60), ThumbLeft);
    Finger(SDL_FINGERDOWN, WindowPointOf("HUD/Attack1Btn"), ThumbRight);
    Frames(2);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Neither finger is lifted before this, so the loss of focus by itself has to free both
    // controls.
    input->Handle(&e);
    Frames(2);
    EXPECT_FALSE(Button("Attack1Btn").IsHeld());
    EXPECT_FALSE(Joystick().IsTouched());
    EXPECT_NEAR(Joystick().AxisY(), 0.0f, 1e-4f);
    // The lifts that come after (or never) change nothing; a fresh touch works again.
    Finger(SDL_FINGERUP, WindowPointOf("HUD/Attack1Btn"), ThumbRight);
    // The late lift and the new touch with the same id arrive before one frame. The lift belongs
    // to a touch already dropped and must not cancel the new one.
    Finger(SDL_FINGERDOWN, WindowPointOf("HUD/Attack1Btn"), ThumbRight);
    Frames(1);
    EXPECT_TRUE(Button("Attack1Btn").IsPressed());
}

TEST_F(DesktopInputTest, EscapeClicksThePauseButton)
{
    auto* pause =
        app.GetSubsystem<Engine::UIEventSystem>()->Find("HUD/PauseBtn")->GetComponent<Engine::UIButton>();
    ASSERT_NE(pause, nullptr);
    int clicks = 0;
    pause->OnClick.AddListener([&clicks] { ++clicks; });
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    // No frame has run: the key clicks the button while its events are handled. The mouse click
    // below is given a frame before it is checked.
    EXPECT_EQ(clicks, 1);
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOf("HUD/PauseBtn"));
    Mouse(SDL_MOUSEBUTTONUP, WindowPointOf("HUD/PauseBtn"));
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

// The player's bindings (the options form changes them): the controls follow a rebound key at once.
struct ReboundInputTest : DesktopInputTest
{
    // Returns the application's bindings and adds them with the game's defaults on the first call.
    // Later calls in the same test get the same object, so a rebind and a reset act on one set.
    Engine::InputBindings& Rebound()
    {
        if (Engine::InputBindings* b = Engine::InputBindings::Of(app))
            return *b;
        return app.AddSubsystem<Engine::InputBindings>(Quorvane::OptionSettings::DefaultBindings());
    }
};

TEST_F(ReboundInputTest, AReboundJumpKeyJumpsTheFighterAndTheOldOneNoLonger)
{
    ASSERT_TRUE(Rebound().BindKey("Jump", Engine::Key::G).Ok());
    // The new key reaches the jump button through the Apply call in this frame; without it the
    // button would still have the old one.
    Frames(1);
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    EXPECT_LT(HighestWithin(30), 0.2f);
    Key(SDL_KEYDOWN, SDL_SCANCODE_G);
    Key(SDL_KEYUP, SDL_SCANCODE_G);
    EXPECT_GT(HighestWithin(30), 1.0f);

    // Lets the fighter land. Otherwise the height left over from this jump could pass for the next
    // one.
    Frames(90);
    Rebound().ResetToDefaults();
    Frames(1);
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    EXPECT_GT(HighestWithin(30), 1.0f);
}

TEST_F(ReboundInputTest, ReboundMovementAndPauseKeysMoveTheirActions)
{
    ASSERT_TRUE(Rebound().BindKey("MoveForward", Engine::Key::I).Ok());
    ASSERT_TRUE(Rebound().BindKey("Pause", Engine::Key::P).Ok());
    Frames(1);
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    Frames(2);
    // The old key is still held here, so it must have no effect on the stick at all.
    EXPECT_FLOAT_EQ(Joystick().AxisY(), 0.0f);
    // Lifted before the new key goes down, so the movement seen next comes from that key alone.
    Key(SDL_KEYUP, SDL_SCANCODE_W);
    Key(SDL_KEYDOWN, SDL_SCANCODE_I);
    Frames(2);
    EXPECT_GT(Joystick().AxisY(), 0.5f);
    Key(SDL_KEYUP, SDL_SCANCODE_I);

    auto* pause =
        app.GetSubsystem<Engine::UIEventSystem>()->Find("HUD/PauseBtn")->GetComponent<Engine::UIButton>();
    int clicks = 0;
    pause->OnClick.AddListener([&clicks] { ++clicks; });
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(clicks, 0);
    Key(SDL_KEYDOWN, SDL_SCANCODE_P);
    Key(SDL_KEYUP, SDL_SCANCODE_P);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ReboundInputTest, WhileTheOptionsWaitForAKeyNoUIButtonIsPressed)
{
    // Escape would otherwise click the pause button, as the tests above show. While a key is being
    // waited for, the count must stay at 0.
    Rebound().SetCapturing(true);
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    auto* pause =
        app.GetSubsystem<Engine::UIEventSystem>()->Find("HUD/PauseBtn")->GetComponent<Engine::UIButton>();
    int clicks = 0;
    pause->OnClick.AddListener([&clicks] { ++clicks; });
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(clicks, 0);
}

TEST_F(DesktopInputTest, LosingFocusLetsGoOfHeldKeys)
{
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    Frames(1);
    auto* keys = app.GetSubsystem<Engine::InputSystem>();
    EXPECT_TRUE(keys->GetKey(Engine::Key::W));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up is sent for W. A window without focus does not get one, so the key would stay down
    // for ever if the focus loss did not release it.
    input->Handle(&e);
    Frames(1);
    EXPECT_FALSE(keys->GetKey(Engine::Key::W));
}

TEST(DesktopInput, ScancodesMapToTheEnginesKeys)
{
    struct Case
    {
        SDL_Scancode Code;
        // Empty for a key that the engine has no match for, such as the keypad's 5 in the last
        // case.
        std::optional<Engine::Key> Expected;
    };
    // SDL numbers the digit keys from 1 to 9 and puts 0 after 9, so both ends and the 0 are tried:
    // a plain offset from 0 would get them wrong.
    const Case cases[] = {
        {SDL_SCANCODE_W, Engine::Key::W},
        {SDL_SCANCODE_J, Engine::Key::J},
        {SDL_SCANCODE_1, Engine::Key::Digit1},
        {SDL_SCANCODE_9, Engine::Key::Digit9},
        {SDL_SCANCODE_0, Engine::Key::Digit0},
        {SDL_SCANCODE_SPACE, Engine::Key::Space},
        {SDL_SCANCODE_ESCAPE, Engine::Key::Escape},
        {SDL_SCANCODE_F12, Engine::Key::F12},
        {SDL_SCANCODE_LEFT, Engine::Key::LeftArrow},
        {SDL_SCANCODE_KP_5, std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(App::DesktopInput::KeyFromScancode(c.Code), c.Expected) << SDL_GetScancodeName(c.Code);
    }
    // The engine names face buttons by their position: SDL's A is the lower one, South.
    EXPECT_EQ(App::DesktopInput::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_A), Engine::GamepadButton::South);
    EXPECT_EQ(App::DesktopInput::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
              Engine::GamepadButton::RightShoulder);
}

TEST(ControlBindings, KeysGoToTouchButtonsByNameUnlessTheLayoutChoseOne)
{
    Engine::Application app(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR});
    std::string error;
    ASSERT_TRUE(App::SandboxScene::Load(app, "Sandbox", error)) << error;
    app.Tick(1.0f / 60.0f);
    auto* controls = app.GetSubsystem<Engine::TouchControls>();
    // Set before Apply, as a layout would do it. Apply must leave it at L while the other buttons
    // get their keys by name.
    controls->FindButton("Attack2Btn")->KeyboardKey = Engine::Key::L;
    App::ControlBindings bindings;
    bindings.Apply(app);
    EXPECT_EQ(controls->FindButton("Attack1Btn")->KeyboardKey, Engine::Key::J);
    EXPECT_EQ(controls->FindButton("Attack1Btn")->PadButton, Engine::GamepadButton::West);
    EXPECT_EQ(controls->FindButton("FlyBtn")->KeyboardKey, Engine::Key::Q);
    EXPECT_EQ(controls->FindButton("FlyBtn2")->PadButton, Engine::GamepadButton::RightShoulder);
    EXPECT_EQ(controls->FindButton("Attack2Btn")->KeyboardKey, Engine::Key::L);

    const auto help = bindings.Help();
    bool jump = false;
    for (const App::HelpLine& line : help)
    {
        // Looks through all lines, so the test does not depend on the order of the help.
        jump = jump || (line.Keys == "Space / A" && line.Action == "Jump");
    }
    EXPECT_TRUE(jump);
}
} // namespace

namespace
{
// A pad plugged in and pulled out while the game runs: SDL's virtual game controller, so the device
// events are SDL's own.
TEST_F(DesktopInputTest, APadPluggedInWhilePlayingIsOpenedAndOnePulledOutLetsGoOfItsStick)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Hands on whatever SDL has queued. It calls Handle directly because the queue may hold events
    // that DesktopInput does not take, and Send would report these as failures.
    auto pump = [this]
    {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
        {
            input->Handle(&e);
        }
    };
    // Takes in the pads that are really connected to the machine first, so the count below is a
    // fair starting point; it need not be 0.
    pump();
    const std::size_t before = input->ControllerCount();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    EXPECT_EQ(input->ControllerCount(), before + 1);

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The top of SDL's signed 16-bit axis range, which has to arrive as exactly 1.0.
    axis.caxis.value = 32767;
    Send(axis);
    Frames(1);
    auto* engineInput = app.GetSubsystem<Engine::InputSystem>();
    EXPECT_FLOAT_EQ(engineInput->GetAxis(Engine::GamepadAxis::LeftX), 1.0f);

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    pump();
    EXPECT_EQ(input->ControllerCount(), before);
    // With another pad still connected the axis may have a value of its own, so the return to 0 is
    // checked only when the virtual pad was the only one.
    if (before == 0)
    {
        EXPECT_FLOAT_EQ(engineInput->GetAxis(Engine::GamepadAxis::LeftX), 0.0f); // the fighter stops
    }
    // SDL counts how often a subsystem was started, so this undoes the call at the top of the test
    // and leaves other users of it running.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}
} // namespace
