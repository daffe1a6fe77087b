#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputCodes.h"
#include "engine/ui/UIInputTap.h"

namespace Engine
{
class GameObject;
struct PointerInput;

// Sees every input as it enters the engine, whoever feeds it (the desktop's devices, a key script,
// the autopilot's touches), so a run can be recorded and fed again. Set on the InputSystem; called
// only for inputs that change something (a repeated down of a held key is not seen). The script's
// pointers and the screen size come from the UI event system (IUIInputTap).
class IInputTap : public IUIInputTap
{
  public:
    ~IInputTap() override = default;
    virtual void OnKey(Key key, bool down) = 0;
    virtual void OnPadButton(GamepadButton button, bool pressed) = 0;
    virtual void OnPadAxis(GamepadAxis axis, float value) = 0;
    // Queued for the next input step (InputSystem::QueuePointer).
    virtual void OnQueuedPointer(const PointerInput& input) = 0;
    // A script set (held) or cleared a joystick's deflection.
    virtual void OnScriptedStick(const GameObject& joystick, bool held, const Vec2& deflection) = 0;
};
} // namespace Engine
