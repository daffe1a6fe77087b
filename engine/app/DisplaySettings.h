#pragma once

#include "engine/app/Subsystem.h"

#include <array>

namespace Engine
{
class Application;

struct DisplayMode
{
    int Width = 1280; // the window's size; full screen takes the desktop's
    int Height = 720;
    bool Fullscreen = false;
    bool VSync = true;

    bool operator==(const DisplayMode&) const = default;
};

// Whatever shows the game on a screen and can change how (the desktop's window).
class IDisplayTarget
{
  public:
    virtual ~IDisplayTarget() = default;
    virtual void ApplyDisplayMode(const DisplayMode& mode) = 0;
};

// The display mode the player chose: window or full screen, the window's size, vsync. The game
// stores it and asks for changes here; the desktop's window, when there is one, is the target that
// applies them at once. Without a target (headless, a phone) a change is only kept. A subsystem of
// the Application, added by the game.
class DisplaySettings final : public Subsystem
{
  public:
    struct Size
    {
        int Width;
        int Height;
    };
    // The window sizes the options offer.
    static constexpr std::array<Size, 6> Sizes{
        {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};

    static DisplaySettings* Of(const Application& app);

    const DisplayMode& Mode() const { return m_Mode; }
    // Keeps the mode (a size is limited to 320 × 240 .. 7680 × 4320) and gives it to the target.
    void SetMode(const DisplayMode& mode);
    // Not owned; null to let go. A new target is given the current mode when `apply` is set.
    void SetTarget(IDisplayTarget* target, bool apply);
    bool HasTarget() const { return m_Target != nullptr; }
    int Version() const { return m_Version; }

  private:
    DisplayMode m_Mode;
    IDisplayTarget* m_Target = nullptr;
    int m_Version = 0;
};
} // namespace Engine
