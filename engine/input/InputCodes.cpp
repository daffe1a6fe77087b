/*
 * Turns key and pad button codes into text and back by using the enum value as an index into a
 * name table. The tables must therefore keep the order of the enums in the header. Reading a name
 * is a linear, case-sensitive search that falls back to a few short aliases, while writing gives
 * only the table's name, so an alias read from a file comes back in its long form.
 */
#include "engine/input/InputCodes.h"

#include <array>

namespace Engine
{
namespace
{
// One entry per Key, in enum order: Digit0 has value 26 and so finds "0". A new key needs its name
// at the same position; a missing entry would leave an empty name at the end and shift those after
// the gap.
constexpr std::array<std::string_view, KeyCount> s_KeyNames = {
    "A",         "B",         "C",          "D",        "E",         "F",       "G",        "H",
    "I",         "J",         "K",          "L",        "M",         "N",       "O",        "P",
    "Q",         "R",         "S",          "T",        "U",         "V",       "W",        "X",
    "Y",         "Z",         "0",          "1",        "2",         "3",       "4",        "5",
    "6",         "7",         "8",          "9",        "Space",     "Enter",   "Escape",   "Tab",
    "Backspace", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "UpArrow",
    "DownArrow", "LeftArrow", "RightArrow", "F1",       "F2",        "F3",      "F4",       "F5",
    "F6",        "F7",        "F8",         "F9",       "F10",       "F11",     "F12",
};

constexpr std::array<std::string_view, GamepadButtonCount> s_ButtonNames = {
    "South", "East",      "West",       "North",  "LeftShoulder", "RightShoulder", "Back",
    "Start", "LeftStick", "RightStick", "DpadUp", "DpadDown",     "DpadLeft",      "DpadRight",
};
} // namespace

std::optional<Key> KeyFromName(std::string_view name)
{
    for (std::size_t i = 0; i < s_KeyNames.size(); ++i)
    {
        if (s_KeyNames[i] == name)
        {
            return static_cast<Key>(i);
        }
    }
    // Aliases are accepted on reading only: "Up" gives UpArrow, which KeyName writes as "UpArrow".
    if (name == "Up")
        return Key::UpArrow;
    if (name == "Down")
        return Key::DownArrow;
    if (name == "Left")
        return Key::LeftArrow;
    if (name == "Right")
        return Key::RightArrow;
    return std::nullopt;
}

std::string_view KeyName(Key key)
{
    const auto i = static_cast<std::size_t>(key);
    // Count and anything above it give an empty view instead of reading past the table.
    return i < s_KeyNames.size() ? s_KeyNames[i] : std::string_view{};
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name)
{
    for (std::size_t i = 0; i < s_ButtonNames.size(); ++i)
    {
        if (s_ButtonNames[i] == name)
        {
            return static_cast<GamepadButton>(i);
        }
    }
    // These letters can't be confused with the keyboard's A, B, X and Y, because keys are read by
    // KeyFromName.
    if (name == "A")
        return GamepadButton::South;
    if (name == "B")
        return GamepadButton::East;
    if (name == "X")
        return GamepadButton::West;
    if (name == "Y")
        return GamepadButton::North;
    return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button)
{
    const auto i = static_cast<std::size_t>(button);
    return i < s_ButtonNames.size() ? s_ButtonNames[i] : std::string_view{};
}

std::string_view GamepadButtonLabel(GamepadButton button)
{
    // Also in enum order. Labels such as "LB" or "D-pad up" are not read back by
    // GamepadButtonFromName, so they don't belong in saved text.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> Labels{
        "A",     "B",  "X",  "Y",        "LB",         "RB",         "Back",
        "Start", "L3", "R3", "D-pad up", "D-pad down", "D-pad left", "D-pad right"};
    const auto i = static_cast<std::size_t>(button);
    return i < Labels.size() ? Labels[i] : std::string_view{};
}
} // namespace Engine
