#pragma once

#include <memory>
#include <string>

namespace Render
{
// Which OpenGL the context speaks: desktop 3.3 core, or ES 3.0 as phones have it. The renderer's
// shaders and calls are the same for both; only their GLSL prelude follows the context.
enum class GLApi
{
    Core33,
    Es30,
};

// An OpenGL 3.3 core or ES 3.0 context made current on the calling thread. Either bound to a window the app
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

    // `sdlWindow` is an SDL_Window made with SDL_WINDOW_OPENGL after PrepareWindowAttributes(api).
    // nullptr and `error` when no context of that API can be made.
    static std::unique_ptr<GLContext> CreateForWindow(void* sdlWindow, GLApi api, std::string& error);
    static std::unique_ptr<GLContext> CreateHidden(int width, int height, std::string& error,
                                                   GLApi api = GLApi::Core33);

    // Sets SDL's GL attributes for a context of `api` with depth; call before creating the window.
    static void PrepareWindowAttributes(GLApi api = GLApi::Core33);
    // The first lines of every shader for the context current on this thread: the GLSL version
    // (330 core or 300 es) and, for ES, the default precisions.
    static const char* ShaderPrelude();
    // The API of the context current on this thread.
    static GLApi CurrentApi();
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
    GLApi Api() const { return m_Api; }
    const std::string& Description() const { return m_Description; }

  private:
    GLContext() = default;
    static std::unique_ptr<GLContext> Create(void* window, bool ownsWindow, GLApi api, std::string& error);

    void* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_OwnsWindow = false;
    GLApi m_Api = GLApi::Core33;
    std::string m_Description;
};
} // namespace Render
