/*
 * Feeds hand-made SDL events to the desktop input layer and checks what the fighter, the HUD
 * buttons and the key state do in answer. The fixture loads the sandbox scene; its helpers turn
 * keys, mouse points and finger points into events for Handle, and Frames then applies the
 * bindings and ticks the app so that movement can be measured. The tests without the fixture check
 * the key and pad mappings and how default keys reach the touch buttons.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/ControlBindings.h"
#include "app/DesktopInput.h"
#include "app/SandboxScene.h"
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"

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
    std::unique_ptr<App::DesktopInput> input;
    Engine::GameObject* fighter = nullptr;

    // The sizes are set before any event is sent, because the tests point in window points while
    // the HUD is laid out in pixels. A failed ASSERT here also keeps gtest from running the test
    // body, so fighter is not null there.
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

    // Bindings are applied before each tick, so the tick already sees that frame's keys on the
    // touch buttons. Frames(30) is half a second of game time.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            bindings.Apply(app);
            app.Tick(1.0f / 60.0f);
        }
    }

    void Send(const SDL_Event& e) { EXPECT_TRUE(input->Handle(&e)); }

    void Key(Uint32 type, SDL_Scancode code)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        Send(e);
    }

    // The centre of a HUD object in window points (y down).
    Vec2 WindowPointOf(const char* path)
    {
        Engine::GameObject* go = app.GetSubsystem<Engine::UIEventSystem>()->Find(path);
        EXPECT_NE(go, nullptr) << path;
        const Engine::UIRect r = go->GetComponent<Engine::RectTransform>()->ScreenRect(Vec2(1280, 720));
        // ScreenRect has y going up and SDL has it going down, so y is flipped in pixels before
        // the halving: a centre at pixel (200, 150) becomes window point (100, 285).
        return Vec2(r.Center().x / 2.0f, (720.0f - r.Center().y) / 2.0f);
    }

    // SDL_Event is a union, and motion and button keep their own x and y, so the struct that
    // belongs to the type has to be filled. The casts cut off fractions of a point.
    void Mouse(Uint32 type, Vec2 at)
    {
        SDL_Event e{};
        e.type = type;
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

    // SDL gives finger positions as fractions of the window, not as points: (320, 90) is sent as
    // (0.5, 0.25). The id stays the same from down to up, which makes the events one touch.
    void Finger(Uint32 type, Vec2 at)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 77;
        e.tfinger.x = at.x / 640.0f;
        e.tfinger.y = at.y / 360.0f;
        Send(e);
    }

    // Samples the height after each frame, since the peak of a jump lies somewhere inside the
    // span. The search starts at 0, so anything below that counts as 0.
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
    EXPECT_EQ(app.GetSubsystem<Engine::TouchControls>()->FindButton("JumpBtn")->KeyboardKey, Engine::Key::Space);
    // Both events arrive before a frame runs, so a tap shorter than one frame must still make the
    // fighter jump.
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
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Send(e);
    EXPECT_GT(HighestWithin(30), 1.0f);
}

TEST_F(DesktopInputTest, DraggingTheJoystickWithTheMouseWalksTheFighter)
{
    const Vec3 start = fighter->GetTransform().Position();
    const Vec2 centre = WindowPointOf("HUD/Joystick");
    Mouse(SDL_MOUSEBUTTONDOWN, centre);
    Mouse(SDL_MOUSEMOTION, centre + Vec2(0, -60)); // up the screen: forward
    Frames(30);
    const Vec3 moved = fighter->GetTransform().Position();
    EXPECT_GT(moved.z - start.z, 2.0f);
    EXPECT_NEAR(moved.x, start.x, 0.2f);

    Mouse(SDL_MOUSEBUTTONUP, centre + Vec2(0, -60));
    Frames(2);
    // The release gets two frames to take effect before this reference is taken; over the next ten
    // the fighter must stand still.
    const Vec3 stopped = fighter->GetTransform().Position();
    Frames(10);
    EXPECT_NEAR(fighter->GetTransform().Position().z, stopped.z, 1e-4f);
}

TEST_F(DesktopInputTest, AFingerOnTheJoystickWalksTheFighterLikeOnAPhone)
{
    const Vec3 start = fighter->GetTransform().Position();
    const Vec2 centre = WindowPointOf("HUD/Joystick");
    Finger(SDL_FINGERDOWN, centre);
    Finger(SDL_FINGERMOTION, centre + Vec2(0, -60));
    Frames(30);
    EXPECT_GT(fighter->GetTransform().Position().z - start.z, 2.0f);
    Finger(SDL_FINGERUP, centre + Vec2(0, -60));
    Frames(1);
}

TEST_F(DesktopInputTest, EscapeClicksThePauseButton)
{
    auto* pause = app.GetSubsystem<Engine::UIEventSystem>()->Find("HUD/PauseBtn")->GetComponent<Engine::UIButton>();
    ASSERT_NE(pause, nullptr);
    int clicks = 0;
    pause->OnClick.AddListener([&clicks] { ++clicks; });
    Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    // No frame runs between the key and this check, so the key has to click at once; the mouse
    // click below is given a frame first.
    EXPECT_EQ(clicks, 1);
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOf("HUD/PauseBtn"));
    Mouse(SDL_MOUSEBUTTONUP, WindowPointOf("HUD/PauseBtn"));
    Frames(1);
    EXPECT_EQ(clicks, 2);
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
    input->Handle(&e);
    Frames(1);
    EXPECT_FALSE(keys->GetKey(Engine::Key::W));
}

TEST(DesktopInput, ScancodesMapToTheEnginesKeys)
{
    struct Case
    {
        SDL_Scancode Code;
        std::optional<Engine::Key> Expected;
    };
    // SDL orders the digits 1 to 9 and then 0, so a plain offset from 0 would go wrong; both ends
    // are listed. Keypad 5 has no engine key and must give nullopt.
    const Case cases[] = {
        {SDL_SCANCODE_W, Engine::Key::W},         {SDL_SCANCODE_J, Engine::Key::J},
        {SDL_SCANCODE_1, Engine::Key::Digit1},    {SDL_SCANCODE_9, Engine::Key::Digit9},
        {SDL_SCANCODE_0, Engine::Key::Digit0},    {SDL_SCANCODE_SPACE, Engine::Key::Space},
        {SDL_SCANCODE_ESCAPE, Engine::Key::Escape}, {SDL_SCANCODE_F12, Engine::Key::F12},
        {SDL_SCANCODE_LEFT, Engine::Key::LeftArrow}, {SDL_SCANCODE_KP_5, std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(App::DesktopInput::KeyFromScancode(c.Code), c.Expected) << SDL_GetScancodeName(c.Code);
    }
    EXPECT_EQ(App::DesktopInput::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_A), Engine::GamepadButton::South);
    EXPECT_EQ(App::DesktopInput::PadButtonFromSdl(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), Engine::GamepadButton::RightShoulder);
}

TEST(ControlBindings, KeysGoToTouchButtonsByNameUnlessTheLayoutChoseOne)
{
    Engine::Application app(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR});
    std::string error;
    ASSERT_TRUE(App::SandboxScene::Load(app, "Sandbox", error)) << error;
    app.Tick(1.0f / 60.0f);
    auto* controls = app.GetSubsystem<Engine::TouchControls>();
    // Chosen before Apply runs: Apply gives the other buttons their default keys but must leave
    // this L in place.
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
        jump = jump || (line.Keys == "Space / A" && line.Action == "Jump");
    }
    EXPECT_TRUE(jump);
}
} // namespace
