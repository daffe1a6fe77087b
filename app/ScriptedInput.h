#pragma once

#include "engine/input/InputCodes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
}

namespace App
{
class ControlBindings;

// One key of a --press script: pressed when game time reaches Down, let go when it reaches Up.
struct ScriptedPress
{
    ScriptedPress() = default;
    ScriptedPress(Engine::Key key, double down, double up) : Key(key), Down(down), Up(up) {}

    Engine::Key Key{};
    double Down = 0.0;
    double Up = 0.0;
    std::optional<Engine::GamepadButton> Pad; // a pad button instead of the key
    bool PadOff = false;                      // the pad is disconnected instead
};

// Keys pressed at given game seconds, for repeatable runs and screenshots (--press). A key goes the
// way a keyboard's does: into the InputSystem (the joystick and the touch buttons read it there) and
// through ControlBindings::OnKeyDown (plain UI buttons such as pause, and the desktop's own keys: F1
// help, F2 debug windows, F11 full screen, F12 screenshot), so the game can not tell it from a
// player at the keyboard.
//
// The script: comma-separated items "KEY@SECONDS" (a tap, held for TapSeconds) or
// "KEY@FROM-TO" (held from FROM to TO), KEY as the engine names keys ("Q", "Space", "1",
// "UpArrow", ...; "Pad" and a pad button as the engine names them, "PadA", "PadDpadDown",
// "PadStart", ..., for the pad's buttons, which go the way a pad's do; "PadOff" for the pad being
// disconnected), seconds of game time since the program started (the headless progress lines
// count the same seconds). Owned by the GameShell; Update runs before each Tick.
class ScriptedInput
{
  public:
    static constexpr double TapSeconds = 0.1;

    // The presses of a script in the order written, or false with a message naming the bad item.
    static bool Parse(std::string_view script, std::vector<ScriptedPress>& out, std::string& error);

    explicit ScriptedInput(std::vector<ScriptedPress> presses);

    // Presses and lets go of what is due at gameSeconds. Keys that are held when a frame limit ends
    // the run are simply left down.
    void Update(Engine::Application& app, const ControlBindings& bindings, double gameSeconds);
    bool Finished() const { return m_Released == m_Presses.size(); }

  private:
    std::vector<ScriptedPress> m_Presses;
    std::vector<bool> m_Down;
    std::vector<bool> m_Up;
    std::size_t m_Released = 0;
};
} // namespace App
