#include "render/GLContext.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdlib>

namespace Render
{
GLContext::~GLContext()
{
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

void GLContext::PrepareWindowAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

std::unique_ptr<GLContext> GLContext::CreateForWindow(void* sdlWindow, std::string& error)
{
    return Create(sdlWindow, false, error);
}

std::unique_ptr<GLContext> GLContext::CreateHidden(int width, int height, std::string& error)
{
    if (!InitVideo(error))
    {
        return nullptr;
    }
    PrepareWindowAttributes();
    SDL_Window* window = SDL_CreateWindow("quorvane offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
    {
        error = fmt::format("no window for a GL context: {0}", SDL_GetError());
        return nullptr;
    }
    return Create(window, true, error);
}

std::unique_ptr<GLContext> GLContext::Create(void* window, bool ownsWindow, std::string& error)
{
    std::unique_ptr<GLContext> context(new GLContext());
    context->m_Window = window;
    context->m_OwnsWindow = ownsWindow;
    SDL_GLContext gl = SDL_GL_CreateContext(static_cast<SDL_Window*>(window));
    if (!gl)
    {
        error = fmt::format("no OpenGL 3.3 core context: {0}", SDL_GetError());
        return nullptr;
    }
    context->m_Context = gl;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), gl);
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0)
    {
        error = fmt::format("OpenGL 3.3 core is needed, the driver gives {0}",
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

void GLContext::DrawableSize(int& width, int& height) const
{
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_Window), &width, &height);
}
} // namespace Render
