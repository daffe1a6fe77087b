#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ControlBindings.h"
#include "app/FrameStatistics.h"

namespace Engine
{
class Application;
class Texture;
} // namespace Engine

namespace Render
{
class GLContext;
class OffscreenTarget;
class SceneRenderer;
class UiRenderer;
} // namespace Render

namespace App
{
class DesktopInput;
class ImGuiHost;
class Window;

// The desktop program around the engine: the window and its renderer, the sound device, the input
// devices, the frame loop and the run's outputs (screenshot, frame statistics).
//
// Windowed: one Application::Tick per displayed frame with the real frame time (clamped to
// MaxFrameSeconds; the engine's fixed 50 Hz physics step is kept inside Tick), paced by vsync or,
// where the swap does not wait, by sleeping to 60 frames per second. --fixed-dt makes every frame
// that long instead (repeatable screenshots).
// Headless: ticks of the fixed frame time as fast as the CPU allows, no window and no sound
// device; a progress line per second of game time; the last frame is drawn offscreen only when a
// screenshot or frame statistics are asked for.
//
// The scene drawn each frame goes into an offscreen framebuffer that is then copied to the window,
// so screenshots never depend on the window being visible. Owns everything it makes; Run once.
class GameShell
{
public:
    static constexpr float MaxFrameSeconds = 0.1f;

    GameShell(LaunchOptions options, std::filesystem::path defaultContentDir);
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // The process exit code: 0 after a normal quit, 1 when start-up or an asked-for output failed.
    int Run();

private:
    bool Start();
    bool StartWindow();
    bool StartOffscreen();
    void StartUi();
    void StartAudio();
    bool LoadScene();
    // False once the player closed the window.
    bool PumpEvents();
    void DrawFrame(bool capture);
    bool SaveScreenshot(const std::filesystem::path& path);
    bool WriteStats() const;
    void PrintProgress(double frameMs);
    void Pace(std::chrono::steady_clock::time_point frameStart, double swapMs);

    LaunchOptions m_Options;
    std::filesystem::path m_ContentDir;
    std::filesystem::path m_DataDir;
    std::unique_ptr<Engine::Application> m_App;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<Render::GLContext> m_HiddenContext;
    std::unique_ptr<Render::SceneRenderer> m_Renderer;
    std::unique_ptr<Render::UiRenderer> m_Ui;
    std::unique_ptr<Render::OffscreenTarget> m_Target;
    std::unique_ptr<ImGuiHost> m_ImGui;
    ControlBindings m_Bindings;
    std::unique_ptr<DesktopInput> m_Input;
    std::unique_ptr<Engine::Texture> m_Capture;
    FrameStatistics m_Stats;
    int m_Width = 0;
    int m_Height = 0;
    bool m_ScreenshotWanted = false; // F12
    bool m_CaptureFailed = false;
    std::int64_t m_LastProgressSecond = 0;
    double m_ProgressMsSum = 0.0;
    int m_ProgressFrames = 0;
    double m_SwapMsAverage = 0.0;
    std::string m_GlDescription;
};
} // namespace App
