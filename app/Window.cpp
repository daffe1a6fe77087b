/*
 * Wraps one SDL window and the GL context made for it. Create starts SDL's video, makes the
 * window, then the context, then sets the swap interval, and returns null at the first of the
 * steps up to the context that fails. Afterwards ApplyDisplayMode drives SetFullscreen and
 * SetVSync from the game's settings, and m_VSync keeps what the driver granted rather than what
 * was asked.
 */
#include "app/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace App
{
std::unique_ptr<Window> Window::Create(const WindowDesc& desc, std::string& error)
{
    if (!Render::GLContext::InitVideo(error))
    {
        return nullptr;
    }
    // SDL reads the GL attributes while it creates a window, so they have to be set by then.
    Render::GLContext::PrepareWindowAttributes(desc.Api);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.Fullscreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* sdl = SDL_CreateWindow(desc.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       desc.Width, desc.Height, flags);
    if (!sdl)
    {
        error = fmt::format("no window: {0}", SDL_GetError());
        return nullptr;
    }
    // Owned from here on, so if the context fails below, the destructor destroys the SDL window.
    std::unique_ptr<Window> window(new Window());
    window->m_Window = sdl;
    window->m_Context = Render::GLContext::CreateForWindow(sdl, desc.Api, error);
    if (!window->m_Context)
    {
        return nullptr;
    }
    window->SetVSync(desc.VSync);
    SDL_SetWindowMinimumSize(sdl, 320, 180);
    return window;
}

void Window::SetVSync(bool vsync)
{
    // Adaptive vsync first (a late frame tears rather than waits a whole refresh), then plain.
    m_VSync = vsync && (m_Context->SetSwapInterval(-1) || m_Context->SetSwapInterval(1));
    if (!m_VSync)
    {
        m_Context->SetSwapInterval(0);
    }
}

void Window::ApplyDisplayMode(const Engine::DisplayMode& mode)
{
    if (!mode.Fullscreen)
    {
        SetFullscreen(false);
        SDL_SetWindowSize(static_cast<SDL_Window*>(m_Window), mode.Width, mode.Height);
    }
    else
    {
        SetFullscreen(true);
    }
    SetVSync(mode.VSync);
    Engine::Log::Info("Display: {0}{1}",
                      mode.Fullscreen ? std::string("full screen")
                                      : fmt::format("a window of {0} x {1}", mode.Width, mode.Height),
                      m_VSync ? ", vsync" : "");
}

Window::~Window()
{
    // The context was made for this window, so it goes first.
    m_Context.reset();
    if (m_Window)
    {
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    }
}

void Window::Size(int& width, int& height) const
{
    SDL_GetWindowSize(static_cast<SDL_Window*>(m_Window), &width, &height);
}

bool Window::IsFullscreen() const
{
    // The desktop flag contains SDL_WINDOW_FULLSCREEN's bit, so either kind of full screen counts.
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(m_Window)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool fullscreen)
{
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(m_Window),
                            fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Window::RefreshRate() const
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(m_Window));
    // SDL gives 0 for an unknown rate; mode holds nothing until the call succeeds, so its rate is
    // tested last.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    {
        return mode.refresh_rate;
    }
    return 60;
}
} // namespace App
