#pragma once

#include "engine/input/InputCodes.h"
#include "engine/input/MoverTarget.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIMethodBinding.h"

#include <optional>
#include <string>

namespace Engine
{
class InputSystem;

// An on-screen button of the touch-control kit, pressed by a finger (left button) on its area
// (unless a canvas group above makes it not interactable), by its keyboard key or gamepad button,
// or by a script. While Activated is off it ignores every source: no state, no callbacks, no jump;
// a hold that began meanwhile does not count once it is back on.
//
// State per frame (read after the input step): Pressed in the frame it went down, Held while down
// (a tap that went down and up between two frames holds for one frame), Released in the frame after
// it let go. A press calls the OnDown listeners, then the "onDown" bindings; a release the OnUp
// listeners, then the "onUp" bindings.
//
// As a jump button (Jump on) it also moves the ICharacterMover of the object tagged TargetTag: a
// press while the mover is grounded launches it upwards at JumpSpeed; every frame while it is rising
// or not grounded (a jump, or walking off an edge) it moves by its vertical speed, which Gravity
// pulls down (metres per second squared). A Gravity of 0 holds the mover at its height: whatever
// vertical speed is left is dropped.
//
// Found by name through TouchControls while enabled and active. Owned by its object.
class TouchButton final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler
{
  public:
    std::string ControlName; // empty: the object's name
    bool Activated = true;
    std::optional<Engine::Key> KeyboardKey;
    std::optional<Engine::GamepadButton> PadButton;
    // The player's own binding, read instead of KeyboardKey and PadButton while set.
    std::optional<Engine::Key> ReboundKey;
    std::optional<Engine::GamepadButton> ReboundPad;

    bool Jump = false;
    float JumpSpeed = 8.0f;     // metres per second upwards at launch
    float Gravity = 10.0f;      // the pull, metres per second squared
    float MaxFallSpeed = 50.0f; // metres per second

    UIEvent<> OnDown;
    UIEvent<> OnUp;
    UIMethodBindings OnDownBindings;
    UIMethodBindings OnUpBindings;

    const std::string& Name() const;
    const std::string& TargetTag() const { return m_Target.Tag; }
    void SetTargetTag(std::string tag);
    GameObject* Target() const { return m_Target.Object(); }

    bool IsPressed() const { return m_Pressed; }
    bool IsHeld() const { return m_Held; }
    bool IsReleased() const { return m_Released; }
    float VerticalSpeed() const { return m_VerticalSpeed; }

    // A tap: pressed at the next input step, released at the one after.
    void Press() { m_ScriptTap = true; }
    // Holds the button down from the next input step until released by the script.
    void SetScriptedHeld(bool held) { m_ScriptHeld = held; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

    // Called by TouchControls: the input step (state, callbacks, launch) and the update step (the
    // pull).
    void UpdateInput(const InputSystem* input);
    void Drive(float dt);

  private:
    void Launch();

    MoverTarget m_Target;
    int m_PointersDown = 0;
    bool m_PointerTapped = false;
    bool m_ScriptTap = false;
    bool m_ScriptHeld = false;
    bool m_IgnoringHold = false;
    bool m_Held = false;
    bool m_Pressed = false;
    bool m_Released = false;
    float m_VerticalSpeed = 0.0f;
};
} // namespace Engine
