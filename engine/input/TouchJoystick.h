#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputCodes.h"
#include "engine/input/MoverTarget.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"

#include <array>
#include <string>

namespace Engine
{
class InputSystem;
class RectTransform;

// The on-screen stick of the touch-control kit. Its deflection (x right, y forward, length at most
// 1) comes from, in this order of precedence: a scripted value (tests, autopilot); a finger (left
// button) pressed on its area while the canvas groups above let it be interactable, and dragged,
// measured from the area's centre over Radius with a dead zone; the keyboard (WASD and the arrows)
// and the gamepad's left stick.
//
// Each frame it drives the ICharacterMover of the object tagged TargetTag: it turns the object
// about the world's y axis by HorizontalSpeed × deflection.x degrees per second and moves it along
// its facing (flattened onto the ground) by VerticalSpeed × deflection.y metres per second. Speeds
// are the game's to set.
//
// The area needs a graphic that catches touches (an Image, transparent if need be). The child named
// by HandlePath, if any, is moved to show the deflection. Found by name through TouchControls while
// enabled and active. Owned by its object.
class TouchJoystick final : public Behaviour,
                            public IPointerDownHandler,
                            public IDragHandler,
                            public IPointerUpHandler
{
  public:
    // The name FindJoystick answers to; empty: the object's name.
    std::string ControlName;
    float HorizontalSpeed = 90.0f; // degrees per second at full deflection
    float VerticalSpeed = 5.0f;    // metres per second at full deflection
    float DeadZone = 0.1f;         // finger and stick deflections shorter than this read 0
    float Radius = 0.0f;           // canvas units; 0: half the area's shorter side
    bool KeyboardInput = true;
    // The keys that push forward, back, left and right (the arrows always do too).
    std::array<Engine::Key, 4> MoveKeys{Engine::Key::W, Engine::Key::S, Engine::Key::A, Engine::Key::D};
    bool GamepadInput = true;
    bool DriveTarget = true;
    std::string HandlePath = "Handle";

    const std::string& Name() const;
    const std::string& TargetTag() const { return m_Target.Tag; }
    void SetTargetTag(std::string tag);
    GameObject* Target() const { return m_Target.Object(); }

    // This frame's deflection.
    const Vec2& Deflection() const { return m_Deflection; }
    float AxisX() const { return m_Deflection.x; }
    float AxisY() const { return m_Deflection.y; }
    bool IsTouched() const { return m_PointerId != NoPointer; }

    // Overrides every other source from the next input step until cleared.
    void SetScriptedDeflection(const Vec2& deflection);
    void ClearScriptedDeflection();

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }
    void OnPointerUp(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

    // Called by TouchControls: the input step (deflection) and the update step (motion).
    void UpdateInput(const InputSystem* input, const Vec2& screenSize);
    void Drive(float dt);

  private:
    // Tells the input tap (a recording) of a scripted deflection.
    void TapStick() const;
    static constexpr int NoPointer = -1000000;
    void FollowPointer(const PointerEventData& e);
    float RadiusPixels(const Vec2& screenSize, float* canvasScale) const;

    MoverTarget m_Target;
    int m_PointerId = NoPointer;
    Vec2 m_PointerDeflection{0.0f};
    bool m_HasScripted = false;
    Vec2 m_Scripted{0.0f};
    Vec2 m_Deflection{0.0f};
    Ref<RectTransform> m_Handle;
};
} // namespace Engine
