#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{
// Keyboard keys the game can read, independent of the window system (the desktop app maps its
// key codes to these).
enum class Key : std::uint8_t
{
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count,
};

enum class GamepadButton : std::uint8_t
{
    South, // A on Xbox pads
    East,  // B
    West,  // X
    North, // Y
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count,
};

// Sticks in -1..1 with y up (the desktop app flips SDL's y); triggers in 0..1.
enum class GamepadAxis : std::uint8_t
{
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count,
};

inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);
inline constexpr std::size_t GamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);
inline constexpr std::size_t GamepadAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

// Names as written in templates: "A".."Z", "0".."9", "Space", "Enter", "Escape", "Tab",
// "Backspace", "LeftShift", ..., "UpArrow" (or "Up"), ..., "F1".."F12". Case-sensitive.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
// "South" (or "A"), "East" ("B"), "West" ("X"), "North" ("Y"), "LeftShoulder", ...
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
// "South", "East", ... as GamepadButtonFromName reads them.
std::string_view GamepadButtonName(GamepadButton button);
// What a player reads for the button (the pad's own print: "A", "LB", "D-pad up"); names are for files.
std::string_view GamepadButtonLabel(GamepadButton button);
} // namespace Engine
