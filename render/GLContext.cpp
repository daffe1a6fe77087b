/*
 * Wraps an SDL OpenGL context and reports which API it really speaks. Both public factories end in
 * the private Create, which makes the context, makes it current and checks the version the driver
 * gave; they differ in who owns the window. SDL video has to be running and the GL attributes set
 * before the window is made: CreateHidden sees to that itself, a caller of CreateForWindow does it
 * beforehand. CurrentApi and ShaderPrelude keep no state and ask the context current on the
 * thread.
 */
#include "render/GLContext.h"

#include <SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <fmt/format.h>

namespace Render
{
GLContext::~GLContext()
{
    // The context goes before the window it was made for. Create can fail halfway, so m_Context
    // may still be null here.
    if (m_Context)
    {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    }
    if (m_OwnsWindow && m_Window)
    {
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    }
}

bool GLContext::InitVideo(std::string& error)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        return true;
    }
    // A driver named in the environment wins over the offscreen hint; an empty value counts as
    // none.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool hasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if ((chosen == nullptr || *chosen == '\0') && !hasDisplay)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = fmt::format("SDL video did not start: {0}", SDL_GetError());
        return false;
    }
    return true;
}

void GLContext::PrepareWindowAttributes(GLApi api)
{
    // SDL uses these when a window and its context are created, so a window that already exists is
    // not changed by them.
    const bool es = api == GLApi::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

GLApi GLContext::CurrentApi()
{
    return epoxy_is_desktop_gl() != 0 ? GLApi::Core33 : GLApi::Es30;
}

const char* GLContext::ShaderPrelude()
{
    // highp everywhere: world positions and the fog distance need it, and every ES 3 GPU has it
    // in the fragment stage.
    return CurrentApi() == GLApi::Core33 ? "#version 330 core\n"
                                         : "#version 300 es\n"
                                           "precision highp float;\n"
                                           "precision highp int;\n"
                                           "precision highp sampler2D;\n";
}

std::unique_ptr<GLContext> GLContext::CreateForWindow(void* sdlWindow, GLApi api, std::string& error)
{
    return Create(sdlWindow, false, api, error);
}

std::unique_ptr<GLContext> GLContext::CreateHidden(int width, int height, std::string& error, GLApi api)
{
    if (!InitVideo(error))
    {
        return nullptr;
    }
    PrepareWindowAttributes(api);
    SDL_Window* window =
        SDL_CreateWindow("quorvane offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
    {
        error = fmt::format("no window for a GL context: {0}", SDL_GetError());
        return nullptr;
    }
    return Create(window, true, api, error);
}

std::unique_ptr<GLContext> GLContext::Create(void* window, bool ownsWindow, GLApi api, std::string& error)
{
    const bool es = api == GLApi::Es30;
    const char* wanted = es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    std::unique_ptr<GLContext> context(new GLContext());
    // Ownership is recorded before anything can fail, so the early returns below let the
    // destructor destroy a hidden window and leave an app's window alone.
    context->m_Window = window;
    context->m_OwnsWindow = ownsWindow;
    context->m_Api = api;
    SDL_GLContext gl = SDL_GL_CreateContext(static_cast<SDL_Window*>(window));
    if (!gl)
    {
        error = fmt::format("no {0} context: {1}", wanted, SDL_GetError());
        return nullptr;
    }
    context->m_Context = gl;
    // epoxy and glGetString answer for the current context, so this has to come before the check.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), gl);
    // epoxy gives 10 * major + minor, so 3.3 is 33. The second test refuses the wrong family:
    // asked for ES and given desktop 4.6, 46 passes the first test, but desktop and es are both
    // true and the context is turned down.
    if (epoxy_gl_version() < (es ? 30 : 33) || (epoxy_is_desktop_gl() != 0) == es)
    {
        error = fmt::format("{0} is needed, the driver gives {1}", wanted,
                            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        return nullptr;
    }
    context->m_Description = fmt::format("{0} ({1})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                         reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return context;
}

void GLContext::MakeCurrent()
{
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window), static_cast<SDL_GLContext>(m_Context));
}

void GLContext::SwapBuffers()
{
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_Window));
}

bool GLContext::SetSwapInterval(int interval)
{
    return SDL_GL_SetSwapInterval(interval) == 0;
}

// On a high-DPI display this can be larger than the window's size in screen units.
void GLContext::DrawableSize(int& width, int& height) const
{
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_Window), &width, &height);
}
} // namespace Render
