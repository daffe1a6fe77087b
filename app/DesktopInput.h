#pragma once

#include "engine/input/InputCodes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{
class Application;
class InputSystem;
} // namespace Engine

namespace App
{
class ControlBindings;

// SDL's keyboard, mouse, touch and game controllers turned into the engine's input: keys and pad
// buttons and sticks into the InputSystem, mouse and fingers into pointer events of the UI (so the
// on-screen joystick and buttons work by dragging and tapping, as on a phone). Positions are
// converted from window coordinates to framebuffer pixels with the origin at the bottom left.
// Opens every game controller that is plugged in, at the start and whenever one is plugged in
// later; one pulled out pauses a run being played (MenuNavigation::OnPadRemoved) and, when it was
// the last, lets go of everything the pads held. Owned by the GameShell; SDL's event and game
// controller subsystems must be running.
class DesktopInput
{
  public:
    DesktopInput(Engine::Application& app, const ControlBindings& bindings);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // The window's size in screen coordinates and its framebuffer's in pixels, for this frame's events.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // One SDL_Event; true when it was input (and taken).
    bool Handle(const void* sdlEvent);
    // Lets go of every key, button and pointer (focus lost, a debug window took the mouse).
    void ReleaseAll();

    static std::optional<Engine::Key> KeyFromScancode(int scancode);
    static std::optional<Engine::GamepadButton> PadButtonFromSdl(int button);
    std::size_t ControllerCount() const { return m_Controllers.size(); }

  private:
    // A pad went away: what it held is let go once no pad is left, and a run being played pauses.
    void PadRemoved();
    // A finger is known by its device and its id on that device (both may number fingers from 0).
    int FingerSlot(std::int64_t touchId, std::int64_t fingerId, bool create);
    void QueuePointer(int phase, int pointerId, int button, float windowX, float windowY, bool touch);

    Engine::Application& m_App;
    Engine::InputSystem* m_Input = nullptr;
    const ControlBindings& m_Bindings;
    std::vector<void*> m_Controllers;
    struct Finger
    {
        std::int64_t TouchId = 0;
        std::int64_t FingerId = 0;
    };
    std::array<Finger, 10> m_Fingers{};
    std::array<bool, 10> m_FingerUsed{};
    float m_WindowWidth = 1.0f, m_WindowHeight = 1.0f;
    float m_PixelWidth = 1.0f, m_PixelHeight = 1.0f;
};
} // namespace App
