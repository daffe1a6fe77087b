/*
 * Turns a finger, keys, a gamepad stick or a script into one deflection, and that deflection into
 * turning and walking of a character. Pointer events store the finger's deflection as they arrive;
 * UpdateInput picks the source at the input step and places the handle. Drive reads the result at
 * the update step. Finger positions are in screen pixels while the handle is placed in canvas
 * units, so RadiusPixels supplies both the radius and the scale between them.
 */
#include "engine/input/TouchJoystick.h"

#include "engine/app/Application.h"
#include "engine/input/ICharacterMover.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace Engine
{
namespace
{
// Shortens vectors longer than 1 and keeps their direction: (3, 4) has length 5 and becomes (0.6,
// 0.8).
Vec2 ClampLength(const Vec2& v)
{
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

Vec2 ApplyDeadZone(const Vec2& v, float deadZone)
{
    // Values past the dead zone are not rescaled: with 0.1, a length of 0.05 reads 0 but 0.5 stays
    // 0.5.
    return glm::length(v) < deadZone ? Vec2(0.0f) : ClampLength(v);
}
} // namespace

const std::string& TouchJoystick::Name() const
{
    return ControlName.empty() ? GetGameObject().Name() : ControlName;
}

void TouchJoystick::SetTargetTag(std::string tag)
{
    m_Target.Tag = std::move(tag);
    m_Target.Reset();
}

void TouchJoystick::SetScriptedDeflection(const Vec2& deflection)
{
    m_HasScripted = true;
    m_Scripted = ClampLength(deflection);
    // Called after the fields are set, because it reports them; a recording gets the clamped
    // value.
    TapStick();
}

void TouchJoystick::ClearScriptedDeflection()
{
    m_HasScripted = false;
    m_Scripted = Vec2(0.0f);
    TapStick();
}

void TouchJoystick::TapStick() const
{
    if (const InputSystem* inputs = GetApplication().GetSubsystem<InputSystem>(); inputs && inputs->Tap())
    {
        inputs->Tap()->OnScriptedStick(GetGameObject(), m_HasScripted, m_Scripted);
    }
}

// Returns 0 when the frame cannot be computed, and then leaves canvasScale untouched, so callers
// set it beforehand. A Radius of 50 at a scale of 2 gives 100 pixels.
float TouchJoystick::RadiusPixels(const Vec2& screenSize, float* canvasScale) const
{
    UIFrame frame;
    if (!UILayout::ComputeFrame(GetGameObject(), screenSize, frame))
    {
        return 0.0f;
    }
    if (canvasScale)
    {
        *canvasScale = frame.Scale.x;
    }
    if (Radius > 0.0f)
    {
        return Radius * frame.Scale.x;
    }
    const UIRect r = frame.ScreenRect();
    return 0.5f * std::min(r.Width(), r.Height());
}

void TouchJoystick::FollowPointer(const PointerEventData& e)
{
    UIFrame frame;
    const float radius = RadiusPixels(e.ScreenSize, nullptr);
    if (radius <= 0.0f || !UILayout::ComputeFrame(GetGameObject(), e.ScreenSize, frame))
    {
        m_PointerDeflection = Vec2(0.0f);
        return;
    }
    // With the centre at (200, 200) and a radius of 100, a finger at (260, 200) gives (0.6, 0). A
    // finger beyond the rim is clamped to length 1.
    m_PointerDeflection = ApplyDeadZone((e.Position - frame.ScreenRect().Center()) / radius, DeadZone);
}

void TouchJoystick::OnPointerDown(const PointerEventData& e)
{
    // The first finger owns the stick until it lifts; later ones are ignored, and their drags and
    // ups fail the id checks below.
    if (e.Button != PointerButton::Left || m_PointerId != NoPointer ||
        !UILayout::GroupsOf(GetGameObject()).Interactable)
    {
        return;
    }
    m_PointerId = e.PointerId;
    FollowPointer(e);
}

void TouchJoystick::OnDrag(const PointerEventData& e)
{
    if (e.PointerId == m_PointerId && e.Button == PointerButton::Left)
    {
        FollowPointer(e);
    }
}

void TouchJoystick::OnPointerUp(const PointerEventData& e)
{
    if (e.PointerId == m_PointerId && e.Button == PointerButton::Left)
    {
        m_PointerId = NoPointer;
        m_PointerDeflection = Vec2(0.0f);
    }
}

void TouchJoystick::Awake()
{
    if (!HandlePath.empty())
    {
        if (GameObject* handle = GetGameObject().Find(HandlePath))
        {
            // The handle is looked up once, so changing HandlePath after Awake has no effect.
            // Without a handle the stick still works.
            m_Handle = handle->GetComponent<RectTransform>();
        }
    }
}

void TouchJoystick::OnEnable()
{
    if (auto* controls = GetApplication().GetSubsystem<TouchControls>())
    {
        controls->Add(*this);
    }
}

void TouchJoystick::OnDisable()
{
    m_PointerId = NoPointer;
    m_PointerDeflection = Vec2(0.0f);
    m_Deflection = Vec2(0.0f);
    if (RectTransform* handle = m_Handle.Get())
    {
        // UpdateInput no longer runs once the stick is unregistered, so the handle is centred
        // here.
        handle->AnchoredPosition = Vec2(0.0f);
    }
    if (auto* controls = GetApplication().GetSubsystem<TouchControls>())
    {
        controls->Remove(*this);
    }
}

void TouchJoystick::UpdateInput(const InputSystem* input, const Vec2& screenSize)
{
    Vec2 d(0.0f);
    if (m_HasScripted)
    {
        d = m_Scripted;
    }
    else if (m_PointerId != NoPointer)
    {
        d = m_PointerDeflection;
    }
    else if (input)
    {
        if (KeyboardInput)
        {
            // Opposite keys cancel out, and a letter key plus its arrow counts once.
            d.x += (input->GetKey(MoveKeys[3]) || input->GetKey(Key::RightArrow) ? 1.0f : 0.0f) -
                   (input->GetKey(MoveKeys[2]) || input->GetKey(Key::LeftArrow) ? 1.0f : 0.0f);
            d.y += (input->GetKey(MoveKeys[0]) || input->GetKey(Key::UpArrow) ? 1.0f : 0.0f) -
                   (input->GetKey(MoveKeys[1]) || input->GetKey(Key::DownArrow) ? 1.0f : 0.0f);
        }
        if (GamepadInput)
        {
            d += ApplyDeadZone(Vec2(input->GetAxis(GamepadAxis::LeftX), input->GetAxis(GamepadAxis::LeftY)),
                               DeadZone);
        }
        // Keys and stick add up, so the sum is clamped: forward and right together give (1, 1),
        // which becomes about (0.71, 0.71).
        d = ClampLength(d);
    }
    m_Deflection = d;
    if (RectTransform* handle = m_Handle.Get())
    {
        float scale = 1.0f;
        const float radius = RadiusPixels(screenSize, &scale);
        // Dividing by the scale turns pixels into canvas units: 100 pixels at scale 2 let the
        // handle travel 50 units.
        handle->AnchoredPosition = scale > 0.0f ? d * (radius / scale) : Vec2(0.0f);
    }
}

void TouchJoystick::Drive(float dt)
{
    if (!DriveTarget || dt <= 0.0f || m_Deflection == Vec2(0.0f))
    {
        return;
    }
    // Resolve has to run before Object(), which returns what the last Resolve found.
    ICharacterMover* mover = m_Target.Resolve(GetApplication());
    GameObject* target = m_Target.Object();
    if (!mover || !target || !mover->MoverEnabled())
    {
        return;
    }
    Transform& t = target->GetTransform();
    if (m_Deflection.x != 0.0f && HorizontalSpeed != 0.0f)
    {
        // Turning comes first, so the move below uses the new facing. At 90 degrees per second,
        // half deflection and dt 0.02, this turns 0.9 degrees.
        t.Rotate(Math::Up, HorizontalSpeed * m_Deflection.x * dt, Space::World);
    }
    if (m_Deflection.y != 0.0f && VerticalSpeed != 0.0f)
    {
        Vec3 forward = t.Forward();
        forward.y = 0.0f;
        // Normalizing after flattening keeps the walking speed the same however far the target is
        // pitched. A zero direction is skipped.
        forward = Math::Normalize(forward);
        if (forward != Vec3(0.0f))
        {
            mover->Move(forward * (VerticalSpeed * m_Deflection.y * dt));
        }
    }
}

void TouchJoystick::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = true;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    Json::Read(fields, "name", ControlName, context);
    std::string tag;
    if (Json::Read(fields, "targetTag", tag, context))
    {
        SetTargetTag(std::move(tag));
    }
    Json::Read(fields, "horizontalSpeed", HorizontalSpeed, context);
    Json::Read(fields, "verticalSpeed", VerticalSpeed, context);
    Json::Read(fields, "deadZone", DeadZone, context);
    Json::Read(fields, "radius", Radius, context);
    Json::Read(fields, "keyboard", KeyboardInput, context);
    Json::Read(fields, "gamepad", GamepadInput, context);
    Json::Read(fields, "driveTarget", DriveTarget, context);
    Json::Read(fields, "handle", HandlePath, context);
    // Keeps a full deflection of length 1 outside the dead zone: 1.5 in the data becomes 0.99.
    DeadZone = Math::Clamp(DeadZone, 0.0f, 0.99f);
}
} // namespace Engine
