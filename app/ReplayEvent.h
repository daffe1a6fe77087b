#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputCodes.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <string>

namespace App
{
// One input of a recorded run, as it reached the engine.
struct ReplayEvent
{
    enum class Kind : std::uint8_t
    {
        Key,           // a key went down or up (Code, Down)
        PadButton,     // a pad button (Code, Down)
        PadAxis,       // a pad axis moved (Code, Value)
        QueuedPointer, // a pointer event for the next input step (Pointer)
        ScriptPointer, // a pointer event a script dispatched at once (Pointer)
        Stick,         // a script set (Down) or cleared a joystick's deflection (Path, Stick)
        ScreenSize,    // the UI's screen size was set from the window (Stick: width, height)
        KeyBinding,    // a key reached the control bindings (Code): what they click follows from it
        PadBinding,    // a pad button reached the control bindings (Code)
        Focus,         // the window gained (Down) or lost focus
        Host,          // a host message delivered to the game (Path: its name, Text: its payload)
    };
    // Between two frames (before the frame's Tick), or inside the frame, where the autopilot's
    // Update put it (replayed from the same place in the frame).
    enum class Phase : std::uint8_t
    {
        BeforeTick,
        InFrame,
    };

    std::int64_t Frame = 0;
    Phase When = Phase::BeforeTick;
    Kind What = Kind::Key;
    int Code = 0;
    bool Down = false;
    float Value = 0.0f;
    Engine::PointerInput Pointer{};
    Engine::Vec2 Stick{0.0f};
    std::string Path;
    std::string Text;
};
} // namespace App
