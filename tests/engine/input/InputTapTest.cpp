/*
 * Checks that an input tap is told of each change to the input, whichever way it arrives: keys,
 * gamepad, queued pointer, scripted pointer, scripted joystick or screen size. A recording tap
 * turns each callback into a short line, and the test compares the whole list in order. Calls that
 * change nothing must leave no line. No frame runs while the tap is set, so the callbacks come
 * from the feeding calls themselves and not from a later tick.
 */
#include "engine/input/InputTap.h"

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/engine/ui/UITestHelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Engine;
using namespace UITest;

// Writes what it sees as short lines.
struct TapLog : IInputTap
{
    std::vector<std::string> Lines;
    void OnKey(Key key, bool down) override
    {
        Lines.push_back(std::string(KeyName(key)) + (down ? " down" : " up"));
    }
    void OnPadButton(GamepadButton b, bool pressed) override
    {
        // Buttons, axes and pointer phases are logged as their enum numbers, so reordering those
        // enums changes the expected lines.
        Lines.push_back("pad " + std::to_string(static_cast<int>(b)) + (pressed ? " down" : " up"));
    }
    void OnPadAxis(GamepadAxis a, float v) override
    {
        // std::to_string writes a float with six decimals, hence 0.500000 for 0.5.
        Lines.push_back("axis " + std::to_string(static_cast<int>(a)) + " " + std::to_string(v));
    }
    void OnQueuedPointer(const PointerInput& p) override
    {
        Lines.push_back("queued " + std::to_string(static_cast<int>(p.Phase)));
    }
    void OnScriptPointer(const PointerInput& p) override
    {
        // The casts cut the position to whole numbers, which keeps decimals out of the expected
        // text.
        Lines.push_back("script " + std::to_string(static_cast<int>(p.Phase)) + " at " +
                        std::to_string(static_cast<int>(p.Position.x)) + "," +
                        std::to_string(static_cast<int>(p.Position.y)));
    }
    void OnScreenSize(const Vec2& size) override
    {
        Lines.push_back("screen " + std::to_string(static_cast<int>(size.x)) + "x" +
                        std::to_string(static_cast<int>(size.y)));
    }
    void OnScriptedStick(const GameObject& joystick, bool held, const Vec2& d) override
    {
        // Only the x part is logged, and the deflection is ignored when the stick is cleared.
        Lines.push_back("stick " + joystick.Name() + (held ? " " + std::to_string(d.x) : " cleared"));
    }
};

TEST(InputTap, SeesEveryInputThatChangesSomethingWhoeverFeedsIt)
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& canvas = MakeCanvas(scene, "GameForm", 0);
    GameObject& button = MakeImage(canvas, "Button", Vec2(0.0f), Vec2(100.0f));
    GameObject& stick = MakeImage(canvas, "Joystick", Vec2(-600.0f, -300.0f), Vec2(200.0f));
    TouchJoystick& joystick = stick.AddComponent<TouchJoystick>();
    // Runs before the tap is set, so nothing from this frame gets into the log.
    app.RunFrames(1, 1.0f / 60.0f);

    InputSystem& input = *app.GetSubsystem<InputSystem>();
    TapLog tap;
    input.SetTap(&tap);
    input.KeyDown(Key::Space);
    input.KeyDown(Key::Space); // held already: nothing changes
    input.SetGamepadButton(GamepadButton::South, true);
    input.SetGamepadButton(GamepadButton::South, true);
    input.SetGamepadAxis(GamepadAxis::LeftX, 0.5f);
    PointerInput move;
    // Seen when it is queued; a default PointerInput carries phase 2.
    input.QueuePointer(move);
    // Gives two script lines, phases 0 and 1, both at the button's centre in the middle of the
    // screen, (960, 540).
    UIDriver::Press(app, button); // the autopilot's way: dispatched at once
    joystick.SetScriptedDeflection(Vec2(0.25f, 0.0f));
    joystick.ClearScriptedDeflection();
    UIEventSystem& ui = *app.GetSubsystem<UIEventSystem>();
    ui.SetScreenSize(Vec2(1280.0f, 720.0f)); // the window's
    // The same size again is no change, so the list holds a single screen line.
    ui.SetScreenSize(Vec2(1280.0f, 720.0f));
    // Releases Space and the pad button, which gives the last two lines; the axis set to 0.5 adds
    // none.
    input.ReleaseAll(); // what it lets go of is seen one by one
    // The tap is declared after the application and so is destroyed before it; detaching keeps the
    // input system from holding a dangling pointer. The key press that follows must not be logged.
    input.SetTap(nullptr);
    input.KeyDown(Key::J);

    EXPECT_EQ(tap.Lines, (std::vector<std::string>{"Space down", "pad 0 down", "axis 0 0.500000", "queued 2",
                                                   "script 0 at 960,540", "script 1 at 960,540",
                                                   "stick Joystick 0.250000", "stick Joystick cleared",
                                                   "screen 1280x720", "Space up", "pad 0 up"}));
}
} // namespace
