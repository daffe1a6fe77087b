#pragma once

#include <memory>
#include <string>

namespace Render
{
// An OpenGL 3.3 core context made current on the calling thread. Either bound to a window the app
// made (CreateForWindow, the window stays the app's), or to a small hidden window of its own
// (CreateHidden: tests, headless screenshots); without a display the hidden one asks SDL for its
// offscreen driver. Destroying it deletes the context (and the hidden window). Every Render object
// that holds GL resources must be destroyed while its context is still alive and current.
class GLContext
{
public:
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // `sdlWindow` is an SDL_Window made with SDL_WINDOW_OPENGL after PrepareWindowAttributes().
    // nullptr and `error` when no 3.3 core context can be made.
    static std::unique_ptr<GLContext> CreateForWindow(void* sdlWindow, std::string& error);
    static std::unique_ptr<GLContext> CreateHidden(int width, int height, std::string& error);

    // Sets SDL's GL attributes for a 3.3 core context with depth; call before creating the window.
    static void PrepareWindowAttributes();
    // Starts SDL's video (the offscreen driver when there is no display and none was chosen).
    // False and `error` when SDL's video can not start.
    static bool InitVideo(std::string& error);

    void MakeCurrent();
    void SwapBuffers();
    // 1 vsync, 0 immediate; false when the driver refuses.
    bool SetSwapInterval(int interval);
    // Size of the window's drawable in pixels.
    void DrawableSize(int& width, int& height) const;
    void* Window() const { return m_Window; }
    void* NativeContext() const { return m_Context; }
    const std::string& Description() const { return m_Description; }

private:
    GLContext() = default;
    static std::unique_ptr<GLContext> Create(void* window, bool ownsWindow, std::string& error);

    void* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_OwnsWindow = false;
    std::string m_Description;
};
} // namespace Render
