/*
 * Merges finger, key, gamepad and script input into one pressed, held and released state, and
 * turns presses of a jump button into vertical motion of a character. Pointer events and script
 * calls only store raw input; UpdateInput consumes it at the input step, fires the callbacks and
 * may launch the jump. Drive then integrates the vertical speed at the update step. Both steps
 * arrive through TouchControls, with which the button is registered while it is enabled.
 */
#include "engine/input/TouchButton.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/ICharacterMover.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace Engine
{
const std::string& TouchButton::Name() const
{
    return ControlName.empty() ? GetGameObject().Name() : ControlName;
}

void TouchButton::SetTargetTag(std::string tag)
{
    m_Target.Tag = std::move(tag);
    // Without the reset, Target() could go on returning the object found for the old tag until the
    // next Resolve.
    m_Target.Reset();
}

void TouchButton::OnPointerDown(const PointerEventData& e)
{
    if (e.Button != PointerButton::Left || !UILayout::GroupsOf(GetGameObject()).Interactable)
    {
        return;
    }
    // Counting fingers keeps the button held until the last one lifts. The tapped flag remembers a
    // down whose up comes before the next input step, when the count is already back at 0.
    ++m_PointersDown;
    m_PointerTapped = true;
}

void TouchButton::OnPointerUp(const PointerEventData& e)
{
    if (e.Button != PointerButton::Left)
    {
        return;
    }
    // Stops at 0 because an up can come without a counted down, for example after OnDisable
    // cleared the count or when the press was refused as not interactable.
    m_PointersDown = std::max(0, m_PointersDown - 1);
}

void TouchButton::OnEnable()
{
    if (auto* controls = GetApplication().GetSubsystem<TouchControls>())
    {
        controls->Add(*this);
    }
}

void TouchButton::OnDisable()
{
    // Disabling ends a hold silently: OnUp is not fired.
    m_PointersDown = 0;
    m_PointerTapped = false;
    m_Held = m_Pressed = m_Released = false;
    m_VerticalSpeed = 0.0f;
    if (auto* controls = GetApplication().GetSubsystem<TouchControls>())
    {
        controls->Remove(*this);
    }
}

void TouchButton::UpdateInput(const InputSystem* input)
{
    bool rawHeld = m_PointersDown > 0 || m_ScriptHeld;
    bool downEdge = m_PointerTapped || m_ScriptTap;
    // Taps are consumed even while Activated is off, so they cannot fire once it is back on.
    m_PointerTapped = false;
    m_ScriptTap = false;
    if (input)
    {
        const std::optional<Key> key = ReboundKey ? ReboundKey : KeyboardKey;
        const std::optional<GamepadButton> pad = ReboundPad ? ReboundPad : PadButton;
        if (key)
        {
            rawHeld = rawHeld || input->GetKey(*key);
            downEdge = downEdge || input->GetKeyDown(*key);
        }
        if (pad)
        {
            rawHeld = rawHeld || input->GetButton(*pad);
            downEdge = downEdge || input->GetButtonDown(*pad);
        }
    }
    if (!Activated)
    {
        m_Held = m_Pressed = m_Released = false;
        m_IgnoringHold = rawHeld;
        return;
    }
    // Ignoring ends when every source is let go, or on a fresh down edge even if the old hold goes
    // on.
    if (m_IgnoringHold)
    {
        // A finger or key that went down while the button was off does not press it later.
        if (rawHeld && !downEdge)
        {
            return;
        }
        m_IgnoringHold = false;
    }
    const bool wasHeld = m_Held;
    // A tap shorter than a frame has rawHeld false but downEdge true: this step gives Held and
    // Pressed, the next gives Released. A second finger landing during a hold gives Pressed again.
    m_Held = rawHeld || downEdge;
    m_Pressed = downEdge || (m_Held && !wasHeld);
    m_Released = wasHeld && !m_Held;

    // A listener may destroy this button, so the reference is checked before members are touched
    // again.
    Ref<TouchButton> self(this);
    if (m_Pressed)
    {
        if (Jump)
        {
            Launch();
        }
        OnDown.Invoke(*this);
        if (self)
        {
            OnDownBindings.Invoke(*this);
        }
    }
    if (self && m_Released)
    {
        OnUp.Invoke(*this);
        if (self)
        {
            OnUpBindings.Invoke(*this);
        }
    }
}

void TouchButton::Launch()
{
    ICharacterMover* mover = m_Target.Resolve(GetApplication());
    if (mover && mover->MoverEnabled() && mover->IsGrounded())
    {
        m_VerticalSpeed = JumpSpeed;
    }
}

void TouchButton::Drive(float dt)
{
    if (!Jump || dt <= 0.0f)
    {
        return;
    }
    ICharacterMover* mover = m_Target.Resolve(GetApplication());
    if (!mover || !mover->MoverEnabled())
    {
        return;
    }
    if (Gravity <= 0.0f)
    {
        m_VerticalSpeed = 0.0f; // no pull: the mover keeps its height
        return;
    }
    // The speed test comes first because a just launched mover still reads as grounded; testing
    // the ground alone would cancel the jump.
    if (m_VerticalSpeed <= 0.0f && mover->IsGrounded())
    {
        m_VerticalSpeed = 0.0f;
        return;
    }
    // At the default speeds with dt 0.02, a launch at 8 drops to 7.8 and asks for a rise of 0.156.
    // If the mover rises less than half of that, 0.078, the jump ends and the fall begins.
    m_VerticalSpeed = std::max(m_VerticalSpeed - Gravity * dt, -MaxFallSpeed);
    const float wanted = m_VerticalSpeed * dt;
    const Vec3 moved = mover->Move(Vec3(0.0f, wanted, 0.0f));
    if (wanted > 0.0f && moved.y < wanted * 0.5f)
    {
        m_VerticalSpeed = 0.0f; // hit a ceiling
    }
}

void TouchButton::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = true;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    Json::Read(fields, "name", ControlName, context);
    Json::Read(fields, "activated", Activated, context);
    std::string text;
    if (Json::Read(fields, "targetTag", text, context))
    {
        SetTargetTag(text);
    }
    if (Json::Read(fields, "key", text, context))
    {
        // An unknown name reports an error and leaves the button with no key, replacing any set
        // before.
        KeyboardKey = KeyFromName(text);
        if (!KeyboardKey)
            context.Error(fmt::format("unknown key '{0}'", text));
    }
    if (Json::Read(fields, "gamepadButton", text, context))
    {
        PadButton = GamepadButtonFromName(text);
        if (!PadButton)
            context.Error(fmt::format("unknown gamepad button '{0}'", text));
    }
    Json::Read(fields, "jump", Jump, context);
    Json::Read(fields, "jumpSpeed", JumpSpeed, context);
    Json::Read(fields, "gravity", Gravity, context);
    Json::Read(fields, "maxFallSpeed", MaxFallSpeed, context);
    OnDownBindings.Read(fields, "onDown", context);
    OnUpBindings.Read(fields, "onUp", context);
}
} // namespace Engine
