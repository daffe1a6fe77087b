#pragma once

#include "engine/app/Subsystem.h"
#include "engine/input/InputCodes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;

// One thing the player does with a key and a pad button: the controls it presses (touch buttons or
// plain UI buttons, by name; empty for movement, which the joystick reads), its default key and pad
// button and the ones bound now.
struct InputAction
{
    std::string Name;  // a word: "Jump", "Attack1", "MoveForward"
    std::string Label; // for the desktop's help overlay
    std::vector<std::string> Controls;
    Engine::Key DefaultKey = Engine::Key::Space;
    std::optional<Engine::GamepadButton> DefaultPad;
    Engine::Key Key = Engine::Key::Space;
    std::optional<Engine::GamepadButton> Pad;

    bool KeyIsDefault() const { return Key == DefaultKey; }
    bool PadIsDefault() const { return Pad == DefaultPad; }
};

// The player's key and pad bindings: every action's current key and pad button, rebound one at a
// time with conflicts refused (a key or pad button belongs to one action), reset to the defaults,
// and written as text for the settings ("J|West", "B|" without a pad button). Keys the desktop keeps
// for itself (the function keys, and any it reserves) are never bound. A subsystem of the
// Application, added by the game; the desktop's ControlBindings apply it to the controls.
class InputBindings final : public Subsystem
{
  public:
    enum class BindResult
    {
        Bound,
        Conflict,      // Other names the action that has it
        Reserved,      // a desktop key
        UnknownAction, // no action of that name
    };
    struct Outcome
    {
        BindResult Result = BindResult::Bound;
        std::string Other;
        bool Ok() const { return Result == BindResult::Bound; }
    };

    // The actions with their defaults; Key and Pad start at the defaults.
    explicit InputBindings(std::vector<InputAction> actions);

    // The instance of the application, or null when the game added none.
    static InputBindings* Of(const Application& app);

    const std::vector<InputAction>& Actions() const { return m_Actions; }
    const InputAction* Find(std::string_view action) const;
    // The action bound to a key or pad button now, or null.
    const InputAction* ActionOfKey(Engine::Key key) const;
    const InputAction* ActionOfPad(Engine::GamepadButton button) const;

    // Binding an action's own key again is Bound and changes nothing.
    Outcome BindKey(std::string_view action, Engine::Key key);
    Outcome BindPad(std::string_view action, Engine::GamepadButton button);
    void ResetToDefaults();

    void Reserve(Engine::Key key);
    bool IsReserved(Engine::Key key) const;

    // While a form waits for the key to bind, the keys do nothing else.
    void SetCapturing(bool capturing) { m_Capturing = capturing; }
    bool IsCapturing() const { return m_Capturing; }

    static std::string ValueText(const InputAction& action);
    // Reads ValueText's form: a known key, "|", and a known pad button or nothing.
    static bool ParseValue(std::string_view text, Engine::Key& key,
                           std::optional<Engine::GamepadButton>& pad);
    // Sets an action's key and pad button without the conflict check (loading a whole set); the
    // loader calls Conflicts() afterwards.
    bool Set(std::string_view action, Engine::Key key, std::optional<Engine::GamepadButton> pad);
    // The actions that share a key or pad button with an earlier one.
    std::vector<std::string> Conflicts() const;

    // Grows with every change, so appliers can tell.
    int Version() const { return m_Version; }

  private:
    InputAction* FindMutable(std::string_view action);

    std::vector<InputAction> m_Actions;
    std::vector<Engine::Key> m_Reserved;
    bool m_Capturing = false;
    int m_Version = 0;
};
} // namespace Engine
