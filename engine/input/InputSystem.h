#pragma once

#include "engine/app/Subsystem.h"
#include "engine/input/InputCodes.h"
#include "engine/input/InputTap.h"
#include "engine/ui/PointerEvents.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine
{
class Application;

// The frame's keyboard, gamepad and pointer input. The desktop app (or a test) feeds raw events
// between frames; at the frame's input step (OnInput) the key and button edges of the frame are
// latched and the queued pointer events go, in order, to the UIEventSystem, which then refreshes
// hover. Queries answer for the current frame: a key tapped down and up between two frames reads
// down and up (not held) in the next one.
//
// Registered before the UIEventSystem and the touch controls, which read it in the same step.
class InputSystem final : public Subsystem
{
  public:
    // Pointer events beyond this many per frame are dropped (consecutive moves of a pointer are
    // merged first).
    static constexpr std::size_t MaxQueuedPointerEvents = 256;

    explicit InputSystem(Application& app);

    // Feeding (between frames). Repeated downs of a held key are ignored.
    void KeyDown(Key key);
    void KeyUp(Key key);
    void SetGamepadButton(GamepadButton button, bool pressed);
    void SetGamepadAxis(GamepadAxis axis, float value);
    void QueuePointer(const PointerInput& input);
    // Lets go of everything (the window lost focus): keys and buttons read up next frame, pointers
    // are cancelled.
    void ReleaseAll();
    // Sees every input fed from now on (a recording); null for none. Not owned. The UIEventSystem
    // gets it too, for the pointers scripts dispatch and the screen size.
    void SetTap(IInputTap* tap);
    IInputTap* Tap() const { return m_Tap; }

    // The current frame.
    bool GetKey(Key key) const { return m_Held[Index(key)]; }
    bool GetKeyDown(Key key) const { return m_Down[Index(key)]; }
    bool GetKeyUp(Key key) const { return m_Up[Index(key)]; }
    bool GetButton(GamepadButton b) const { return m_PadHeld[Index(b)]; }
    bool GetButtonDown(GamepadButton b) const { return m_PadDown[Index(b)]; }
    bool GetButtonUp(GamepadButton b) const { return m_PadUp[Index(b)]; }
    float GetAxis(GamepadAxis axis) const { return m_Axes[Index(axis)]; }
    std::size_t QueuedPointerCount() const { return m_Pointers.size(); }

    void OnInput() override;

  private:
    template <typename E> static std::size_t Index(E e) { return static_cast<std::size_t>(e); }

    Application& m_App;
    std::array<bool, KeyCount> m_Raw{}, m_PendingDown{}, m_PendingUp{}, m_Held{}, m_Down{}, m_Up{};
    std::array<bool, GamepadButtonCount> m_PadRaw{}, m_PadPendingDown{}, m_PadPendingUp{}, m_PadHeld{},
        m_PadDown{}, m_PadUp{};
    std::array<float, GamepadAxisCount> m_Axes{};
    std::vector<PointerInput> m_Pointers;
    std::vector<int> m_ActivePointers;
    bool m_WarnedOverflow = false;
    IInputTap* m_Tap = nullptr;
};
} // namespace Engine
