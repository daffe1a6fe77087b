#pragma once

#include "engine/app/Subsystem.h"

#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class TouchButton;
class TouchJoystick;

// The touch-control kit's registry and driver. Joysticks and buttons register while enabled and
// active, in the order they went live. At the frame's input step (after the InputSystem and the UI
// event system) each control reads its input: buttons fire their press and release callbacks and
// launch jumps; at the update step (after the behaviours' Update) joysticks turn and move their
// targets and jump buttons apply the pull.
//
// Pointers returned by the Find functions are valid until the control is disabled or destroyed;
// keep a Ref across frames.
class TouchControls final : public Subsystem
{
  public:
    explicit TouchControls(Application& app);

    // The first live control with that name (ControlName, or the object's name), or null.
    TouchJoystick* FindJoystick(std::string_view name) const;
    TouchButton* FindButton(std::string_view name) const;
    std::size_t JoystickCount() const;
    std::size_t ButtonCount() const;
    // The live joysticks; an entry may be null while the list is being walked.
    const std::vector<TouchJoystick*>& Joysticks() const { return m_Joysticks; }

    void OnInput() override;
    void OnUpdate(float dt, float unscaledDt) override;

  private:
    friend class TouchJoystick;
    friend class TouchButton;
    void Add(TouchJoystick& joystick);
    void Remove(TouchJoystick& joystick);
    void Add(TouchButton& button);
    void Remove(TouchButton& button);
    void Compact();

    Application& m_App;
    // Entries removed while the lists are being walked are nulled and compacted afterwards.
    std::vector<TouchJoystick*> m_Joysticks;
    std::vector<TouchButton*> m_Buttons;
    int m_Walking = 0;
    bool m_NeedsCompact = false;
};
} // namespace Engine
