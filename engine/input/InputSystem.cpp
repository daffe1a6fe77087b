/*
 * Collects raw input between frames and turns it into one steady picture per frame. Feeding
 * methods update the raw state and mark pending edges, or queue pointer events; OnInput then
 * copies the raw state and edges into the arrays the queries read, and hands the queue to the
 * UIEventSystem. Axes are the exception: they skip the latch, so a new value is readable at once.
 */
#include "engine/input/InputSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

namespace Engine
{
InputSystem::InputSystem(Application& app) : m_App(app)
{
    // The queue never grows past this size, so pushing events doesn't reallocate it.
    m_Pointers.reserve(MaxQueuedPointerEvents);
    m_ActivePointers.reserve(16);
}

void InputSystem::SetTap(IInputTap* tap)
{
    m_Tap = tap;
    // Only a UIEventSystem that exists at this moment gets the tap.
    if (UIEventSystem* ui = m_App.GetSubsystem<UIEventSystem>())
    {
        ui->SetTap(tap);
    }
}

void InputSystem::KeyDown(Key key)
{
    const std::size_t i = Index(key);
    // Only a change of state passes, so key repeat makes no second edge and isn't reported to the
    // tap.
    if (i >= KeyCount || m_Raw[i])
    {
        return;
    }
    m_Raw[i] = true;
    m_PendingDown[i] = true;
    if (m_Tap)
        m_Tap->OnKey(key, true);
}

void InputSystem::KeyUp(Key key)
{
    const std::size_t i = Index(key);
    if (i >= KeyCount || !m_Raw[i])
    {
        return;
    }
    // A pending down is left standing: a key pressed and released between frames has both edges
    // set while its raw state is already false.
    m_Raw[i] = false;
    m_PendingUp[i] = true;
    if (m_Tap)
        m_Tap->OnKey(key, false);
}

void InputSystem::SetGamepadButton(GamepadButton button, bool pressed)
{
    const std::size_t i = Index(button);
    if (i >= GamepadButtonCount || m_PadRaw[i] == pressed)
    {
        return;
    }
    m_PadRaw[i] = pressed;
    (pressed ? m_PadPendingDown : m_PadPendingUp)[i] = true;
    if (m_Tap)
        m_Tap->OnPadButton(button, pressed);
}

void InputSystem::SetGamepadAxis(GamepadAxis axis, float value)
{
    const std::size_t i = Index(axis);
    if (i < GamepadAxisCount)
    {
        // The tap gets the value before it is clamped.
        if (m_Tap)
            m_Tap->OnPadAxis(axis, value);
        m_Axes[i] = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
    }
}

void InputSystem::QueuePointer(const PointerInput& input)
{
    if (m_Tap)
        m_Tap->OnQueuedPointer(input);
    // Only the newest queued event can be merged, which keeps the order between pointers: moves of
    // pointers 0, 0, 1, 0 become three entries. Merging comes before the size check, so it still
    // works on a full queue.
    if (input.Phase == PointerPhase::Move && !m_Pointers.empty())
    {
        PointerInput& last = m_Pointers.back();
        if (last.Phase == PointerPhase::Move && last.PointerId == input.PointerId)
        {
            last = input; // the delta comes from positions, so nothing is lost
            return;
        }
    }
    if (m_Pointers.size() >= MaxQueuedPointerEvents)
    {
        if (!m_WarnedOverflow)
        {
            m_WarnedOverflow = true;
            Log::Warning("Input: more than {0} pointer events in one frame; the rest are dropped",
                         MaxQueuedPointerEvents);
        }
        return;
    }
    m_Pointers.push_back(input);
}

void InputSystem::ReleaseAll()
{
    for (std::size_t i = 0; i < KeyCount; ++i)
    {
        // Going through KeyUp sets the up edge and tells the tap, which clearing the array would
        // not.
        if (m_Raw[i])
            KeyUp(static_cast<Key>(i));
    }
    for (std::size_t i = 0; i < GamepadButtonCount; ++i)
    {
        if (m_PadRaw[i])
            SetGamepadButton(static_cast<GamepadButton>(i), false);
    }
    m_Axes = {};
    // Cancel every pointer that is down, after whatever is already queued.
    std::vector<int> ids;
    // Pointers whose Down is still queued are not in m_ActivePointers yet, so both lists are
    // searched, without repeating an id.
    for (const PointerInput& p : m_Pointers)
    {
        if (p.Phase == PointerPhase::Down && std::find(ids.begin(), ids.end(), p.PointerId) == ids.end())
            ids.push_back(p.PointerId);
    }
    for (int id : m_ActivePointers)
    {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    for (int id : ids)
    {
        PointerInput cancel;
        cancel.Phase = PointerPhase::Cancel;
        cancel.PointerId = id;
        QueuePointer(cancel);
    }
}

void InputSystem::OnInput()
{
    // Latched before any pointer is dispatched, so UI handlers that query keys see this frame's
    // state.
    m_Held = m_Raw;
    m_Down = m_PendingDown;
    m_Up = m_PendingUp;
    // Cleared so that an edge lasts exactly one frame.
    m_PendingDown = {};
    m_PendingUp = {};
    m_PadHeld = m_PadRaw;
    m_PadDown = m_PadPendingDown;
    m_PadUp = m_PadPendingUp;
    m_PadPendingDown = {};
    m_PadPendingUp = {};

    UIEventSystem* ui = m_App.GetSubsystem<UIEventSystem>();
    for (const PointerInput& p : m_Pointers)
    {
        if (p.Phase == PointerPhase::Down)
        {
            if (std::find(m_ActivePointers.begin(), m_ActivePointers.end(), p.PointerId) ==
                m_ActivePointers.end())
                m_ActivePointers.push_back(p.PointerId);
        }
        else if (p.Phase == PointerPhase::Cancel || (p.Phase == PointerPhase::Up && p.IsTouch))
        {
            // A mouse Up does not remove the pointer, so a later ReleaseAll still cancels it; a
            // touch ends with its Up.
            m_ActivePointers.erase(std::remove(m_ActivePointers.begin(), m_ActivePointers.end(), p.PointerId),
                                   m_ActivePointers.end());
        }
        if (ui)
        {
            ui->Dispatch(p);
        }
    }
    m_Pointers.clear();
    if (ui)
    {
        // Runs even in frames without pointer events.
        ui->RefreshHover();
    }
}
} // namespace Engine
