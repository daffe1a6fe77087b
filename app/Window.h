#pragma once

#include "engine/app/DisplaySettings.h"
#include "render/GLContext.h"

#include <memory>
#include <string>

namespace App
{
struct WindowDesc
{
    std::string Title = "Quorvane";
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    bool VSync = true;
    Render::GLApi Api = Render::GLApi::Core33;
};

// The game's resizable desktop window with its GL context. Needs SDL's video started
// (Render::GLContext::InitVideo). Owned by the GameShell; destroy the renderer before it. The
// target of the game's display settings: the options change its size, full screen and vsync.
class Window final : public Engine::IDisplayTarget
{
  public:
    // nullptr and `error` when no window or no context of the asked API can be made.
    static std::unique_ptr<Window> Create(const WindowDesc& desc, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void* Native() const { return m_Window; }
    Render::GLContext& Context() { return *m_Context; }
    void DrawableSize(int& width, int& height) const { m_Context->DrawableSize(width, height); }
    // Size in screen coordinates (what SDL's mouse and touch positions are measured in).
    void Size(int& width, int& height) const;

    bool IsFullscreen() const;
    // Full screen at the desktop's resolution, or back to the window.
    void SetFullscreen(bool fullscreen);
    // Whether the swap waits for the display (the driver may refuse).
    bool VSyncActive() const { return m_VSync; }
    // The display's refresh rate in Hz (60 when it is not known).
    int RefreshRate() const;
    void Swap() { m_Context->SwapBuffers(); }
    // Full screen or a window of the mode's size, and vsync on or off (as far as the driver lets).
    void ApplyDisplayMode(const Engine::DisplayMode& mode) override;

  private:
    Window() = default;
    void SetVSync(bool vsync);
    void* m_Window = nullptr;
    std::unique_ptr<Render::GLContext> m_Context;
    bool m_VSync = false;
};
} // namespace App
