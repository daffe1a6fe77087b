/*
 * Carries one launch of the game from its options to its exit code. Run sets the console's log
 * level and calls RunGame, which opens a replay if there is one, calls Start, loops over the
 * frames and then writes the progress, summary, replay, screenshot and statistics. A frame takes
 * in events, advances either the host's video or the application, asks WatchGame whether to end,
 * and may draw into m_Target, from which the window is filled and screenshots are read. Windowed
 * and headless runs share this loop: m_Window, m_Renderer, m_ImGui, m_Root and m_Monitor are null
 * where a run has no use for them or could not make them, and the methods branch on that.
 */
#include "app/GameShell.h"

#include "app/DataFolder.h"
#include "app/DebugWindows.h"
#include "app/DesktopInput.h"
#include "app/ImGuiHost.h"
#include "app/MenuNavigation.h"
#include "app/OpenAlBackend.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayViewer.h"
#include "app/RunMonitor.h"
#include "app/SandboxScene.h"
#include "app/Window.h"
#include "engine/app/Application.h"
#include "engine/app/DisplaySettings.h"
#include "engine/assets/ImageCodec.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/root/FrameworkRoot.h"
#include "game/autopilot/Autopilot.h"
#include "game/data/QualitySettings.h"
#include "game/economy/CoinComponent.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/DesktopHostActivity.h"
#include "game/hostservices/NativeMsgReceiver.h"
#include "render/DebugLinePass.h"
#include "render/FontCache.h"
#include "render/GLContext.h"
#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <ctime>
#include <fmt/format.h>
#include <fstream>
#include <imgui.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

namespace App
{
namespace
{
// Read by the frame loop at the start of a frame, and once more after it, where a headless run
// that was stopped by a signal prints its last line.
std::atomic<bool> s_StopRequested{false};

// Only sets the flag (all a signal handler may safely do); the frame loop ends and saves.
void OnStopSignal(int)
{
    s_StopRequested = true;
}

// Uses the steady clock, so that setting the system time during a frame can not distort a
// duration.
double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string TimestampForFile()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct instead of a shared static one. The text has 15
    // characters, which the buffer of 32 holds with its terminator.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}
} // namespace

// m_Script is built from m_Options and not from the parameter, which has been moved from by then.
// For that m_Options has to be declared before m_Script in the class, as members are initialised
// in the order of their declaration.
GameShell::GameShell(LaunchOptions options, std::filesystem::path defaultContentDir)
    : m_Options(std::move(options)), m_ContentDir(std::move(defaultContentDir)), m_Script(m_Options.Presses)
{
    if (!m_Options.ContentDir.empty())
    {
        m_ContentDir = m_Options.ContentDir;
    }
}

// The explicit resets fix the order of destruction whatever the order of the members in the class.
// A new member that holds GL objects belongs before m_HiddenContext and m_Window, and one that
// refers to the application before m_App.
GameShell::~GameShell()
{
    // GL objects go while their context lives; the application's scenes go before the window.
    m_Recorder.reset(); // the input system it taps goes with the application
    m_Input.reset();
    m_ImGui.reset();
    m_DebugWindows.reset();
    m_DebugLines.reset();
    m_Monitor.reset(); // it listens to the game's event bus, which goes with the application
    m_SceneTarget.reset();
    m_Target.reset();
    m_Ui.reset();
    m_Renderer.reset();
    m_App.reset();
    m_HiddenContext.reset();
    m_Window.reset();
    // With 0 SDL_WasInit returns the mask of all running subsystems, so a headless run that never
    // started SDL skips the quit.
    if (SDL_WasInit(0) != 0)
    {
        SDL_Quit();
    }
    // Run clears this path when the exit code is 0, so the message appears for a failed run only,
    // after the application has shut down and while the log file is still open.
    if (!m_FailedRunReplay.empty())
    {
        Engine::Log::Error("The replay of this run is {0}", m_FailedRunReplay.string());
    }
    // Before the data folder goes (a headless run's own is removed with it).
    Engine::Log::CloseFile();
}

int GameShell::Run()
{
    Engine::LogLevel level = Engine::LogLevel::Warning;
    // A level that does not parse leaves the console level as it was.
    if (Engine::Log::ParseLevel(m_Options.LogLevel, level))
    {
        Engine::Log::SetConsoleLevel(level);
    }
    const int code = RunGame();
    if (code == 0)
    {
        m_FailedRunReplay.clear();
    }
    return code;
}

// Returns the process's exit code: 0, or 1 when the replay, the start or an output that was asked
// for failed, or when WatchGame set it. After the loop a failure only sets the code and does not
// return, so the remaining outputs are still written.
int GameShell::RunGame()
{
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGHUP, OnStopSignal); // the terminal that started it closed
    if (!OpenReplay())
    {
        return 1;
    }
    if (!Start())
    {
        // The argument tells whether the run failed, as code != 0 does after the loop.
        FinishReplay(true);
        return 1;
    }
    StartRecording();

    const bool headless = m_Options.Headless;
    const bool fixedFrames = headless || m_Options.FixedDtGiven;
    const auto fixedDt = static_cast<float>(m_Options.FixedDt);
    // Headless without --frames the run, the demo or the sandbox ends by itself (WatchGame); the cap
    // is for a run that would not (a survival fighter the autopilot keeps alive).
    const std::int64_t frameCap =
        headless && !m_Options.Frames ? std::llround(HeadlessCapMinutes * 60.0 / m_Options.FixedDt) : 0;
    // 0 means no limit: the loop then ends by a signal, a closed window, or WatchGame or the game
    // asking for it. The cap is minutes * 60 / step, so 10 minutes at a step of 0.02 s would be
    // 30000 frames.
    const std::int64_t frameLimit = m_Options.Frames.value_or(frameCap);
    // Both outputs need a drawn frame: the screenshot its pixels, the statistics the draw call and
    // triangle counts of the renderer's last frame. Headless frames are otherwise not drawn.
    const bool needsFinalDraw = !m_Options.Screenshot.empty() || !m_Options.StatsJson.empty();
    auto previous = std::chrono::steady_clock::now();
    int code = 0;

    std::int64_t frame = 0;
    bool stopped = false;
    for (; frameLimit == 0 || frame < frameLimit; ++frame)
    {
        const auto frameStart = std::chrono::steady_clock::now();
        m_RunStats.BeginFrame();
        // PumpEvents uses m_Window without a test, so a headless run must not reach it.
        if (s_StopRequested || (!headless && !PumpEvents()))
        {
            break;
        }
        if (ReplayHolds(frameStart))
        {
            --frame; // nothing was played: the same frame comes next
            continue;
        }
        float dt = fixedDt;
        if (!fixedFrames)
        {
            // Real time since the last played frame, cut at MaxFrameSeconds so that a long stall
            // becomes one bounded step instead of a leap. A frame held by a replay does not move
            // previous on, so the time of the hold is cut here too.
            dt = std::min(static_cast<float>(std::chrono::duration<double>(frameStart - previous).count()),
                          MaxFrameSeconds);
        }
        previous = frameStart;
        // While a video shows, the bindings, the scripted presses and Tick are all skipped, so
        // game time stands still and a press timed by it waits as well.
        const bool videoShowing = VideoShowing();
        if (videoShowing)
        {
            // The video covers the game, which waits as it does behind a phone's video.
            m_Host.Desktop->AdvanceVideo(dt);
        }
        else
        {
            if (headless && m_Host.Activity)
            {
                // A host that plays its videos in real time (the Java host): the game waits behind
                // the video as on a phone, instead of racing past it at headless speed.
                for (int waited = 0; waited < 10000 && m_Host.Activity->PendingAnswers() > 0; ++waited)
                {
                    // At most 10000 sleeps of at least 1 ms, so about ten seconds or somewhat
                    // more; after that the frame goes on even if answers are still pending.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            // Bindings, scripted presses and ReplayBeforeTick come before Tick, so that what they
            // do counts for this frame and not the next. A replay leaves the script out, as its
            // inputs are the recorded ones.
            m_Bindings.Apply(*m_App);
            if (!m_Replay)
            {
                m_Script.Update(*m_App, m_Bindings, m_App->Time().GameTime());
            }
            // The step it returns, not the one measured above, is what Tick plays.
            dt = ReplayBeforeTick(frame, dt);
            const auto tickStart = std::chrono::steady_clock::now();
            m_App->Tick(dt);
            m_RunStats.AddSimulation(MillisecondsSince(tickStart));
            ReplayAfterTick();
        }
        // WatchGame stands first so that it also runs in a frame in which the game asks to quit:
        // it passes the frame on to the monitor and may set code.
        const bool stop = WatchGame(code) || m_App->IsQuitRequested();

        // Known before drawing, because the screenshot is read from the last frame. With a limit
        // of 600 that is frame 599.
        const bool last = stop || (frameLimit != 0 && frame + 1 == frameLimit);
        double swapMs = 0.0;
        const auto renderStart = std::chrono::steady_clock::now();
        // A replay may leave frames undrawn, but the last one is drawn in any case, for the
        // screenshot and the statistics.
        if (m_Window && (last || ReplayShowsFrame()))
        {
            DrawFrame(last && !m_Options.Screenshot.empty());
            m_RunStats.AddRender(MillisecondsSince(renderStart));
            // Framebuffer 0 is the window's own. The frame is complete in m_Target by now, and any
            // capture has been read from there, so the swap can not affect it.
            m_Target->BlitTo(0, m_Width, m_Height);
            const auto swapStart = std::chrono::steady_clock::now();
            m_Window->Swap();
            swapMs = MillisecondsSince(swapStart);
        }
        else if (!m_Window && ((last && needsFinalDraw) || m_ScreenshotWanted) && m_Renderer)
        {
            // Without a window a frame is drawn only when something reads it: the last one for the
            // outputs, or one that F12 asked for. An earlier capture is replaced by the last
            // frame's. Where no offscreen renderer could be made, m_Renderer is null and nothing
            // is drawn.
            DrawFrame(!m_Options.Screenshot.empty());
            m_RunStats.AddRender(MillisecondsSince(renderStart));
        }
        const double frameMs = MillisecondsSince(frameStart);
        m_RunStats.EndFrame(frameMs);
        if (headless)
        {
            PrintProgress(frameMs, last);
        }
        else if (ReplayShowsFrame())
        {
            Pace(frameStart, swapMs);
        }
        if (stop)
        {
            stopped = true;
            break;
        }
    }
    if (headless && s_StopRequested)
    {
        // Stopped by a signal: the state the game ends with, as the last frame of a run shows it.
        PrintProgress(0.0, true);
    }
    // Only the loop's own count brings frame up to frameCap: a break skips the increment, so a run
    // that ends by itself in the last allowed frame leaves it one lower and prints no such line.
    if (frameCap != 0 && !stopped && frame == frameCap)
    {
        m_Progress << fmt::format(
                          "[{0:>6.2f}s] stopped after {1} minutes of frame time (--frames N runs longer)\n",
                          m_App->Time().GameTime(), HeadlessCapMinutes)
                   << std::flush;
    }

    // Comes first among the outputs, so the progress is on its way to the disk before any of the
    // others can fail.
    SaveProgress();
    if (!m_Options.SummaryJson.empty() && !WriteSummary())
    {
        code = 1;
    }
    // Gets the code as it stands here, so a summary that could not be written counts as a failed
    // run for the replay too.
    if (!FinishReplay(code != 0))
    {
        code = 1;
    }
    if (!m_Options.Screenshot.empty())
    {
        // When a signal or a closed window breaks the loop, no last frame is drawn. m_Capture is
        // then null unless F12 filled it earlier, and the missing screenshot turns the exit code
        // to 1.
        if (!m_Capture || m_CaptureFailed || !SaveScreenshot(m_Options.Screenshot))
        {
            Engine::Log::Error("No screenshot was written to {0}", m_Options.Screenshot);
            code = 1;
        }
    }
    if (!m_Options.StatsJson.empty() && !WriteStats())
    {
        code = 1;
    }
    return code;
}

// Builds things in the order in which they need each other: the data folder (the log lies there by
// default), the application, the window or offscreen renderer, the scene, and the debug windows,
// which refer to most of these. Returns false at the first step the run can not do without; the
// destructor clears away what exists by then.
bool GameShell::Start()
{
    std::string error;
    m_DataFolder = DataFolder::Resolve(m_Options.DataDir, m_Options.Headless, error);
    m_DataDir = m_DataFolder.Path();
    if (m_DataDir.empty())
    {
        Engine::Log::Error("{0}", error);
        return false;
    }
    OpenLogFile();
    if (!std::filesystem::is_directory(m_ContentDir / "Assets"))
    {
        Engine::Log::Error("No content at {0} (expected an Assets folder there)", m_ContentDir.string());
        return false;
    }
    Engine::Log::Info("Content from {0}", m_ContentDir.string());
    Engine::ApplicationDesc desc;
    desc.ContentRoot = m_ContentDir;
    desc.Seed = m_Options.Seed;
    m_App = std::make_unique<Engine::Application>(desc);
    // Possible before the window and the overlays exist, because the callbacks test those pointers
    // when the key is pressed and not here.
    BindDesktopKeys();

    if (!m_Options.Headless)
    {
        if (!StartWindow())
        {
            return false;
        }
        StartAudio();
    }
    else if ((!m_Options.Screenshot.empty() || !m_Options.StatsJson.empty() ||
              ScriptPresses(Engine::Key::F12)) &&
             !StartOffscreen())
    {
        // Statistics without a GPU still say how fast the simulation ran.
        if (!m_Options.Screenshot.empty())
        {
            // Headless drawing is tried only when a screenshot, the statistics or a scripted F12
            // needs it, and of these only the screenshot makes its failure end the start.
            return false;
        }
    }
    if (!LoadScene())
    {
        return false;
    }
    // Only StartGame sets m_Root, so a sandbox scene has no debug windows.
    if (m_ImGui && m_Root != nullptr)
    {
        m_DebugWindows = std::make_unique<DebugWindows>(*m_App, *m_Root, m_RunStats);
        m_DebugWindows->Register(*m_ImGui, m_Width, m_Height);
    }
    return true;
}

// A log file that can not be opened costs a warning and not the run.
void GameShell::OpenLogFile()
{
    const std::filesystem::path path =
        m_Options.LogFile.empty() ? m_DataDir / LogFileName : std::filesystem::path(m_Options.LogFile);
    std::string error;
    if (!Engine::Log::OpenFile(path.string(), LogFileBytes, LogFilesKept, error))
    {
        Engine::Log::Warning("No log file at {0}: {1}", path.string(), error);
    }
}

bool GameShell::StartWindow()
{
    std::string error;
    WindowDesc desc;
    desc.Width = m_Options.Width;
    desc.Height = m_Options.Height;
    desc.Fullscreen = m_Options.Fullscreen;
    desc.VSync = m_Options.VSync;
    desc.Api = m_Options.Gles ? Render::GLApi::Es30 : Render::GLApi::Core33;
    m_Window = Window::Create(desc, error);
    if (!m_Window)
    {
        Engine::Log::Error("The game window could not open: {0}", error);
        return false;
    }
    // DesktopInput, made at the end of this method, needs both subsystems running.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    // The size in pixels, which on a high-density display is larger than the window size asked
    // for. The render target and the HUD use this one.
    m_Window->DrawableSize(m_Width, m_Height);
    m_Renderer = Render::SceneRenderer::Create(error);
    // Tried only with a renderer, so that error still holds the first reason when the message
    // below prints it.
    m_Target = m_Renderer ? Render::OffscreenTarget::Create(m_Width, m_Height, error) : nullptr;
    if (!m_Renderer || !m_Target)
    {
        Engine::Log::Error("The renderer could not start: {0}", error);
        return false;
    }
    m_GlDescription = m_Window->Context().Description();
    Engine::Log::Info("OpenGL {0}, {1} x {2}{3}", m_GlDescription, m_Width, m_Height,
                      m_Window->VSyncActive() ? ", vsync" : "");
    StartUi();
    StartOverlay(m_Window->Native(), m_Window->Context().NativeContext());
    m_Input = std::make_unique<DesktopInput>(*m_App, m_Bindings);
    return true;
}

// Makes a hidden GL context and the same renderer and target a window would have. Returns false
// with m_Renderer null when any of the three fails, which the rest of the class takes as nothing
// can be drawn.
bool GameShell::StartOffscreen()
{
    std::string error;
    // The hidden window has the frame's size: the help and debug overlays lay out on it.
    m_HiddenContext =
        Render::GLContext::CreateHidden(m_Options.Width, m_Options.Height, error,
                                        m_Options.Gles ? Render::GLApi::Es30 : Render::GLApi::Core33);
    if (m_HiddenContext)
    {
        m_Width = m_Options.Width;
        m_Height = m_Options.Height;
        m_Renderer = Render::SceneRenderer::Create(error);
        m_Target = m_Renderer ? Render::OffscreenTarget::Create(m_Width, m_Height, error) : nullptr;
    }
    if (!m_Target)
    {
        Engine::Log::Error("Nothing can be drawn headless here: {0}", error);
        // The renderer's GL objects go before the context they live in.
        m_Renderer.reset();
        m_HiddenContext.reset();
        return false;
    }
    m_GlDescription = m_HiddenContext->Description();
    StartUi();
    // These are the scripted keys that open the overlays. Without either m_ImGui stays null, and
    // the code that adds windows to it is skipped.
    if (ScriptPresses(Engine::Key::F1) || ScriptPresses(Engine::Key::F2))
    {
        StartOverlay(m_HiddenContext->Window(), m_HiddenContext->NativeContext());
    }
    return true;
}

// Failure is not fatal: m_ImGui stays null, and the keys, the messages and DrawFrame do without
// it.
void GameShell::StartOverlay(void* sdlWindow, void* glContext)
{
    std::string error;
    m_ImGui = ImGuiHost::Create(sdlWindow, glContext, error);
    if (!m_ImGui)
    {
        Engine::Log::Warning("No help overlay or debug windows: {0}", error);
        return;
    }
    m_ImGui->SetHelp(m_Bindings.Help());
}

// Looks through the whole script, whatever the time of the press, so that Start can decide
// beforehand what has to be made.
bool GameShell::ScriptPresses(Engine::Key key) const
{
    return std::any_of(m_Options.Presses.begin(), m_Options.Presses.end(),
                       [key](const ScriptedPress& press) { return press.Key == key; });
}

// The callbacks capture this and are held by m_Bindings, a member, so they are meant to run only
// while the shell lives. Each tests the object it acts on, which may be missing for the whole run.
void GameShell::BindDesktopKeys()
{
    // Typed or scripted (--press), these keys do the same; headless there is no window to put in
    // full screen, and the overlays are seen in screenshots only.
    m_Bindings.SetDesktopKey(Engine::Key::F1,
                             [this]
                             {
                                 if (m_ImGui)
                                 {
                                     m_ImGui->SetHelp(m_Bindings.Help(*m_App)); // as rebound now
                                     m_ImGui->ToggleHelp();
                                 }
                             });
    m_Bindings.SetDesktopKey(Engine::Key::F2,
                             [this]
                             {
                                 if (m_ImGui)
                                     m_ImGui->ToggleDebug();
                             });
    m_Bindings.SetDesktopKey(Engine::Key::F3,
                             [this]
                             {
                                 if (m_DebugWindows)
                                     m_DebugWindows->ToggleNavMesh();
                             });
    m_Bindings.SetDesktopKey(Engine::Key::F11,
                             [this]
                             {
                                 if (!m_Window)
                                     return;
                                 // Through the display settings, so the options show it (not stored).
                                 Engine::DisplaySettings* display = Engine::DisplaySettings::Of(*m_App);
                                 if (display != nullptr && display->HasTarget())
                                 {
                                     // A copy of the current mode with one field changed, so size
                                     // and vsync stay as they are.
                                     Engine::DisplayMode mode = display->Mode();
                                     mode.Fullscreen = !m_Window->IsFullscreen();
                                     display->SetMode(mode);
                                 }
                                 else
                                 {
                                     m_Window->SetFullscreen(!m_Window->IsFullscreen());
                                 }
                             });
    // Sets a flag only, because a key is handled before the frame is drawn. DrawFrame reads the
    // pixels once scene, HUD and overlays are all in the target.
    m_Bindings.SetDesktopKey(Engine::Key::F12, [this] { m_ScreenshotWanted = true; });
}

// Needs m_Renderer. On failure m_Ui stays null: the game runs on without its HUD, and the
// statistics give 0 UI draw calls.
void GameShell::StartUi()
{
    std::string error;
    m_Ui = Render::UiRenderer::Create(*m_Renderer, Render::FontCache::DefaultFontPath, error);
    if (!m_Ui)
    {
        Engine::Log::Error("The HUD can not be drawn: {0}", error);
    }
}

void GameShell::StartAudio()
{
    Engine::AudioSystem* audio = Engine::AudioSystem::Of(*m_App);
    if (!audio)
    {
        return;
    }
    std::string why;
    std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Create(why);
    if (!backend)
    {
        Engine::Log::Info("No sound device ({0}); the game runs silently", why);
        return;
    }
    // Logged before the backend is moved into the audio system, as the pointer is empty
    // afterwards.
    if (backend->IsSilentDevice())
        Engine::Log::Info("No sound device (OpenAL's null output); the game runs silently");
    else
        Engine::Log::Info("Sound on {0}", backend->DeviceName());
    audio->SetBackend(std::move(backend));
}

// A scene named in the options is loaded as a sandbox, which leaves m_Root and m_Monitor null.
// SaveProgress, WatchGame and Summary tell the sandbox from the game by that.
bool GameShell::LoadScene()
{
    if (m_Options.Scene.empty())
    {
        return StartGame();
    }
    std::string error;
    if (!SandboxScene::Load(*m_App, m_Options.Scene, error))
    {
        Engine::Log::Error("Scene {0} did not load: {1}", m_Options.Scene, error);
        return false;
    }
    return true;
}

// Creates the framework, the game on top of it, and then what watches or drives the game: display
// target, video overlay, autopilot, replay and monitor. m_Root points at a subsystem of m_App and
// must not be used after that is gone.
bool GameShell::StartGame()
{
    Framework::FrameworkRootDesc root;
    root.UseAssetStore = true;
    root.SettingsFolder = m_DataDir;
    NoteStartSettings(); // before the settings store reads (or writes) them
    m_Root = &m_App->AddSubsystem<Framework::FrameworkRoot>(*m_App, root);
    // Ahead of CreateGame, so that a folder in use by another game ends the start, or switches
    // saving off, before the game launches.
    if (!LockDataFolder())
    {
        return false;
    }

    Quorvane::GameLaunchDesc launch;
    // Without a mode the launch keeps its own defaults. The level option is used for the level
    // mode only.
    if (m_Options.Mode == "level")
    {
        launch.StartMode = Quorvane::GameMode::Simple;
        launch.StartLevel = m_Options.Level;
    }
    else if (m_Options.Mode == "survival")
    {
        launch.StartMode = Quorvane::GameMode::Survival;
    }
    if (!m_Options.Language.empty())
    {
        launch.Language = Framework::LanguageFromString(m_Options.Language);
    }
    // The host answers from the launch's first call on (the app type, the channel's rules).
    launch.BeforeLaunch = [this](Framework::FrameworkRoot& root)
    { return m_Host.Attach(*m_App, root, m_Options, m_ContentDir.parent_path() / "docs"); };
    if (!Quorvane::GameSetup::CreateGame(*m_App, *m_Root, launch))
    {
        return false;
    }
    MenuNavigation::Of(*m_App); // made here, not at a key press inside a frame
    if (Engine::DisplaySettings* display = Engine::DisplaySettings::Of(*m_App); display && m_Window)
    {
        // The window's options on the command line win for this run; else the stored mode.
        const Engine::DisplayMode given{m_Options.Width, m_Options.Height, m_Options.Fullscreen,
                                        m_Options.VSync};
        // Options that equal the defaults can not be told from none at all, so the stored mode
        // applies then.
        const bool commandLine = !(given == Engine::DisplayMode{});
        if (commandLine)
        {
            display->SetMode(given);
        }
        // The window was opened with given. The second argument is true when nothing was on the
        // command line and the stored mode differs from that; after SetMode(given) it is false.
        display->SetTarget(m_Window.get(), !commandLine && !(display->Mode() == given));
    }
    // Has to follow CreateGame, since the host is attached by its BeforeLaunch callback. The
    // overlay asks VideoShowing anew instead of keeping a state of its own.
    if (m_ImGui && m_Host.Desktop)
    {
        m_ImGui->SetOverlay([this] { DrawVideoOverlay(); }, [this] { return VideoShowing(); });
    }
    // Sprites of the asset store and the renderer's render textures (the HUD's minimap).
    SandboxScene::InstallSpriteResolver(*m_App);
    if (m_Options.Autoplay)
    {
        Quorvane::AutopilotOptions autopilot;
        if (!m_Options.Mode.empty())
        {
            // A single run: the result form stays up for the summary.
            autopilot.OnWin = Quorvane::ResultChoice::Wait;
            autopilot.OnLoss = Quorvane::ResultChoice::Wait;
        }
        else
        {
            // From the menu: a won level goes on through the next-level video, unless the store
            // has an outfit for its coins: then back to the menu, for the store, which starts the
            // next run, as a loss does. Offers are taken as a player would: a revive or extra time
            // when offered, the survival video once the levels it can win are open.
            autopilot.OnWin = Quorvane::ResultChoice::Continue;
            autopilot.ShopAfterWin = true;
            // A headless game ends in the menu after its --runs.
            autopilot.MenuAfterRuns = m_Options.Headless ? std::max(1, m_Options.Runs) : 0;
            autopilot.OnLoss = Quorvane::ResultChoice::Return;
            autopilot.ContinueFallback = Quorvane::ResultChoice::Return;
            autopilot.OnPrompt = Quorvane::PromptChoice::Accept;
            autopilot.SurvivalAfterLevel = 9003;
        }
        Quorvane::Autopilot::Attach(*m_App, autopilot);
    }
    AttachReplay();
    // Listens to the game's event bus, so it needs the game to be there.
    m_Monitor =
        std::make_unique<RunMonitor>(*m_App, *m_Root, RunDesc{m_Options.Mode, m_Options.Level}, m_Progress);
    return true;
}

// Tells whether the start may go on, not whether the lock was taken: a folder that can not be
// locked and one held by another game both return true, except with --if-locked quit in the second
// case.
bool GameShell::LockDataFolder()
{
    Framework::SettingManager& settings = m_Root->Setting();
    switch (settings.LockFolder())
    {
    case Framework::SettingManager::LockResult::Locked:
        return true;
    case Framework::SettingManager::LockResult::Unavailable:
        // Saving will fail too, and say so.
        Engine::Log::Warning("The data folder {0} can not be locked: a second game on it would go unnoticed.",
                             m_DataDir.string());
        return true;
    case Framework::SettingManager::LockResult::HeldByOther:
        break;
    }
    // A number of 0 or less means the holder is not known, and the message leaves the process out.
    const int holder = settings.LockHolder();
    const std::string who =
        holder > 0 ? fmt::format("Another Quorvane (process {0})", holder) : "Another Quorvane";
    if (m_Options.IfLocked == "quit")
    {
        Engine::Log::Error("{0} is using the data folder {1}; quitting (--if-locked quit).", who,
                           m_DataDir.string());
        return false;
    }
    const std::string message = fmt::format(
        "{0} is using the data folder {1}: this game runs without saving its progress (give another "
        "--data-dir, or --if-locked quit to quit instead).",
        who, m_DataDir.string());
    Engine::Log::Error("{0}", message);
    // Two games writing one folder would overwrite each other's progress, so this one plays on
    // without writing.
    settings.SetSavingEnabled(false);
    if (m_ImGui)
    {
        // The window is drawn long after this method has returned, so the lambda keeps its own
        // copy of the message. It is passed as an argument to "%s" because a percent sign in the
        // path would otherwise be read as a format.
        m_ImGui->AddWindow("Progress is not saved",
                           [message]() { ImGui::TextWrapped("%s", message.c_str()); });
        // ToggleDebug would hide windows that are already shown, hence the test.
        if (!m_ImGui->DebugShown())
        {
            m_ImGui->ToggleDebug();
        }
    }
    return true;
}

void GameShell::SaveProgress()
{
    // Quitting (the window closed, SIGINT or SIGTERM, the last frame): the framework's shutdown saves
    // again whatever its procedures write on their way out.
    if (m_Root != nullptr && !m_Root->IsShutDown())
    {
        m_Root->Setting().SaveIfDirty();
    }
}

// True ends the loop after this frame. With a window only the game or the player ends a run, so it
// returns false there except for a sandbox, whose demo needs a headless run as well. Headless, the
// end depends on the options: one run, a number of autopilot runs, or a short stay in the menu.
// code is changed only by a headless start-up failure.
bool GameShell::WatchGame(int& code)
{
    // Waits for the last scripted press, so that a script longer than the demo is not cut short.
    // With --frames the frame limit decides instead.
    const bool demo = m_Options.Headless && !m_Options.Frames && m_Script.Finished();
    if (!m_Monitor)
    {
        // A look at the sandbox, which has no end of its own.
        return demo && m_App->Time().RealTimeSinceStartup() >= DemoSeconds;
    }
    // Goes ahead of the questions to the monitor below, so that they are answered with this frame
    // taken in.
    m_Monitor->AfterFrame();
    if (std::optional<std::string> failure = m_Monitor->StartupFailure())
    {
        if (m_Options.Headless)
        {
            m_Progress << "Start-up failed:\n" << *failure << "\n" << std::flush;
            code = 1;
            return true;
        }
        // This branch is entered in each frame in which the monitor reports the failure; the flag
        // keeps it to one log entry and one window.
        if (!m_FailureShown)
        {
            m_FailureShown = true;
            Engine::Log::Error("Start-up failed: {0}", *failure);
            if (m_ImGui)
            {
                m_ImGui->AddWindow("Start-up failed",
                                   [text = *failure]() { ImGui::TextUnformatted(text.c_str()); });
                if (!m_ImGui->DebugShown())
                {
                    m_ImGui->ToggleDebug();
                }
            }
        }
        // The loop goes on, so the window stays open with the message in it.
        return false;
    }
    if (!m_Options.Headless)
    {
        return false;
    }
    if (!m_Options.Mode.empty())
    {
        // With --frames the run goes on to its last frame (the result form shows by then).
        return !m_Options.Frames && m_Monitor->RunEnded();
    }
    if (m_Options.Autoplay)
    {
        // The autopilot from the menu: --runs runs there and back, ending once the menu is on screen again.
        const Quorvane::Autopilot* pilot = Quorvane::Autopilot::Find(*m_App);
        // The same count as MenuAfterRuns in StartGame, so the autopilot heads for the menu after
        // the run this waits for; 0 or a negative number counts as 1.
        const auto runs = static_cast<std::size_t>(std::max(1, m_Options.Runs));
        return pilot != nullptr && m_Monitor->FinishedRuns().size() >= runs && m_Monitor->InMenu() &&
               pilot->CurrentMode() == Quorvane::Autopilot::Mode::Menu;
    }
    // Nobody plays: the start-up up to the menu, a few seconds of the menu, and the end.
    if (!m_Monitor->InMenu())
    {
        // Leaving the menu starts the wait over: only an unbroken stay counts.
        m_MenuSince.reset();
        return false;
    }
    const double now = m_App->Time().RealTimeSinceStartup();
    if (!m_MenuSince)
    {
        m_MenuSince = now;
    }
    // The stay is also timed while scripted presses are outstanding, so the demo may end right
    // after the last press if the menu has been up for DemoSeconds by then.
    if (!demo || now - *m_MenuSince < DemoSeconds)
    {
        return false;
    }
    m_Progress << fmt::format(
                      "[{0:>6.2f}s] the demo ends in the menu (--autoplay plays a level, --frames N runs "
                      "longer)\n",
                      m_App->Time().GameTime())
               << std::flush;
    return true;
}

// The monitor's summary with the runs and the host's counters added, or four basic figures for a
// sandbox, which has no monitor.
nlohmann::json GameShell::Summary() const
{
    if (m_Monitor)
    {
        nlohmann::json summary = m_Monitor->Summary();
        nlohmann::json runs = nlohmann::json::array();
        for (const RunRecord& run : m_Monitor->PlayedRuns(true))
        {
            // A run without a level gets null, so each entry has the same four keys.
            runs.push_back({{"mode", run.Mode},
                            {"level", run.Level ? nlohmann::json(*run.Level) : nlohmann::json(nullptr)},
                            {"outcome", run.Outcome},
                            {"coins", run.Coins}});
        }
        summary["runsPlayed"] = runs;
        nlohmann::json granted = nlohmann::json::object();
        nlohmann::json calls = nlohmann::json::object();
        // Either the root, the ad component or its receiver may be missing. The two objects are
        // then written empty, and a reader of the summary finds the keys all the same.
        if (Corvath::AdComponent* ad =
                m_Root != nullptr ? m_Root->Services().Get<Corvath::AdComponent>() : nullptr)
        {
            if (const Corvath::NativeMsgReceiver* receiver = ad->NativeMsgReceiver())
            {
                for (const auto& [key, count] : receiver->RewardsGranted())
                {
                    granted[key] = count;
                }
            }
            for (const auto& [method, count] : ad->HostCallCounts())
            {
                calls[method] = count;
            }
        }
        summary["rewardsGranted"] = granted;
        summary["hostCalls"] = calls;
        return summary;
    }
    return {{"mode", "sandbox"},
            {"outcome", "running"},
            {"gameSeconds", m_App->Time().GameTime()},
            {"frames", m_App->Time().FrameCount()}};
}

bool GameShell::WriteSummary() const
{
    const nlohmann::json summary = Summary();
    std::ofstream file(m_Options.SummaryJson, std::ios::trunc);
    // The stream tests false both when the file did not open and when writing to it failed.
    if (!(file << summary.dump(2) << "\n"))
    {
        Engine::Log::Error("The run summary could not be written to {0}", m_Options.SummaryJson);
        return false;
    }
    return true;
}

// Takes over the quality settings when their version has changed, and returns at once in the other
// frames. Called by DrawFrame, so m_Renderer exists.
void GameShell::ApplyQuality()
{
    const Quorvane::QualitySettings* quality = Quorvane::QualitySettings::Of(*m_App);
    if (quality == nullptr || quality->Version() == m_QualityVersion)
    {
        return;
    }
    m_QualityVersion = quality->Version();
    const int size = quality->MiniMapTextureSize();
    m_Renderer->SetRenderTargetSize("MiniMap", size, size);
    m_RenderScale = quality->RenderScale();
    // Makes DrawFrame create a target for the new scale if it needs one. Setting m_RenderScale
    // anew also gives a scale that had fallen back to 1 another try.
    m_SceneTarget.reset();
}

// Offers each event to its takers in turn: lifecycle and window notes, the overlays, the video's
// Escape key, the game's input and last the window's own handling. An event taken by the overlays
// or the video goes no further. Returns false when the window is closed. Needs m_Window and
// m_Input.
bool GameShell::PumpEvents()
{
    int windowW = 0, windowH = 0;
    m_Window->Size(windowW, windowH);
    if (!m_Replay) // a replay's UI has the recorded screen size
    {
        // Both sizes are needed because SDL reports the mouse in window coordinates while the UI
        // works in pixels.
        m_Input->SetSizes(windowW, windowH, m_Width, m_Height);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e))
    {
        // A replay pauses where the recorded run did (its focus sink), not on this window's focus.
        if (!m_Replay && m_Lifecycle.Handle(&e) && m_Recorder)
        {
            // m_Lifecycle.Handle stands before m_Recorder in the condition, so it sees the event
            // even when nothing is being recorded.
            m_Recorder->Focus(false);
        }
        NoteWindowEvent(&e);
        if (m_ImGui && m_ImGui->ProcessEvent(&e))
        {
            continue;
        }
        if (VideoShowing() && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)
        {
            m_Host.Desktop->CancelVideo(); // closed before its end: no reward
            continue;
        }
        if (!m_Replay) // a replay's inputs are the recorded ones
        {
            m_Input->Handle(&e);
        }
        switch (e.type)
        {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            {
                int w = 0, h = 0;
                m_Window->DrawableSize(w, h);
                // SDL can send both events for one resize, and the comparison makes the second do
                // nothing. A size of 0 is passed over, as no target can have it.
                if ((w != m_Width || h != m_Height) && w > 0 && h > 0)
                {
                    std::string error;
                    // The new target is made before the old one is given up. If that fails,
                    // m_Target, m_Width and m_Height stay as they were and still agree with each
                    // other.
                    auto target = Render::OffscreenTarget::Create(w, h, error);
                    if (target)
                    {
                        m_Target = std::move(target);
                        m_Width = w;
                        m_Height = h;
                        m_Window->Size(windowW, windowH);
                        if (!m_Replay)
                        {
                            m_Input->SetSizes(windowW, windowH, m_Width, m_Height);
                        }
                    }
                }
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// Draws the scene, then the debug lines, HUD and overlays on top, all ending up in m_Target, and
// reads that back when a capture is wanted. The order is what makes a screenshot hold everything
// the player sees.
void GameShell::DrawFrame(bool capture)
{
    ApplyQuality();
    if (m_RenderScale < 1.0f)
    {
        // Adding 0.5 rounds to the nearest pixel: 1366 at 0.75 is 1024.5, which becomes 1025. The
        // lower bound of 1 keeps a tiny scale from asking for an empty target.
        const int width = std::max(1, static_cast<int>(static_cast<float>(m_Width) * m_RenderScale + 0.5f));
        const int height = std::max(1, static_cast<int>(static_cast<float>(m_Height) * m_RenderScale + 0.5f));
        if (!m_SceneTarget || m_SceneTarget->Width() != width || m_SceneTarget->Height() != height)
        {
            std::string error;
            m_SceneTarget = Render::OffscreenTarget::Create(width, height, error);
            if (!m_SceneTarget)
            {
                Engine::Log::Warning("The scene is drawn at full size: {0}", error);
                // Stays at full size until the quality settings change, so the attempt and its
                // warning are not repeated each frame.
                m_RenderScale = 1.0f;
            }
        }
    }
    if (m_RenderScale < 1.0f && m_SceneTarget)
    {
        m_Renderer->Render(*m_App, m_SceneTarget->Width(), m_SceneTarget->Height(),
                           m_SceneTarget->Framebuffer());
        DrawDebugLines(m_SceneTarget->Framebuffer(), m_SceneTarget->Width(), m_SceneTarget->Height());
        // Stretches the scene to the full size before the HUD is drawn, so the HUD keeps the full
        // resolution at any render scale.
        m_SceneTarget->BlitTo(m_Target->Framebuffer(), m_Width, m_Height);
    }
    else
    {
        m_Renderer->Render(*m_App, m_Width, m_Height, m_Target->Framebuffer());
        DrawDebugLines(m_Target->Framebuffer(), m_Width, m_Height);
    }
    if (m_Ui)
    {
        m_Ui->Render(*m_App, m_Width, m_Height, m_Target->Framebuffer());
    }
    if (m_ImGui)
    {
        if (VideoShowing())
        {
            const auto* events = m_App->GetSubsystem<Engine::UIEventSystem>();
            m_VideoOverlay.Prepare(*m_Host.Desktop, events != nullptr ? &events->Translator() : nullptr,
                                   m_ImGui.get());
        }
        // Into the frame rather than over the window, so a screenshot shows what the player sees
        // (a host's video too).
        m_Target->Bind();
        m_ImGui->Frame();
    }
    if (capture || m_ScreenshotWanted)
    {
        if (!m_Capture)
        {
            // Kept from one capture to the next; RunGame saves the last frame's from it after the
            // loop.
            m_Capture = std::make_unique<Engine::Texture>();
        }
        if (!m_Target->Read(*m_Capture))
        {
            m_CaptureFailed = true;
        }
    }
    if (m_ScreenshotWanted)
    {
        // Cleared whatever becomes of the file, so one press makes one attempt.
        m_ScreenshotWanted = false;
        SaveScreenshot(m_DataDir / fmt::format("quorvane-{0}.png", TimestampForFile()));
    }
}

// Draws into the framebuffer the scene has just been drawn to, at that framebuffer's size, which
// is smaller than the window's at a reduced render scale. Does nothing while the debug windows are
// hidden.
void GameShell::DrawDebugLines(unsigned framebuffer, int width, int height)
{
    if (!m_DebugWindows || !m_ImGui || !m_ImGui->DebugShown() || !m_DebugWindows->DrawsWorldLines() ||
        m_DebugLinesFailed)
    {
        return;
    }
    // Made at the first use. A failure is remembered in m_DebugLinesFailed, so creating it is
    // tried once and not in each frame.
    if (!m_DebugLines)
    {
        std::string error;
        m_DebugLines = Render::DebugLinePass::Create(error);
        if (!m_DebugLines)
        {
            Engine::Log::Warning("The debug lines can not be drawn: {0}", error);
            m_DebugLinesFailed = true;
            return;
        }
    }
    m_DebugWindows->DrawWorldLines(*m_DebugLines, framebuffer, width, height);
}

// Encodes what DrawFrame last read into m_Capture, which must exist: RunGame tests it before
// calling, and DrawFrame makes it first.
bool GameShell::SaveScreenshot(const std::filesystem::path& path)
{
    const std::string png = Engine::ImageCodec::EncodePng(*m_Capture);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (png.empty() || !file.write(png.data(), static_cast<std::streamsize>(png.size())))
    {
        Engine::Log::Error("The screenshot could not be written to {0}", path.string());
        return false;
    }
    Engine::Log::Info("Screenshot saved: {0}", path.string());
    return true;
}

bool GameShell::WriteStats() const
{
    // The counts are those of the last drawn frame alone, while the medians cover the whole run.
    // Without a renderer the counts come from a default FrameStats.
    const Render::FrameStats last = m_Renderer ? m_Renderer->LastFrame() : Render::FrameStats{};
    const RunStatistics::Figures figures = m_RunStats.Whole();
    // Null keeps a figure that was not measured apart from one that was measured as 0.
    const auto orNull = [](const std::optional<double>& value)
    { return value ? nlohmann::json(*value) : nlohmann::json(); };
    nlohmann::json stats = {
        {"frames", m_RunStats.Frame().Frames()},
        {"frameMsMedian", figures.FrameMsMedian},
        {"frameMsP95", figures.FrameMsP95},
        {"simulationMsMedian", figures.SimulationMsMedian},
        {"simulationMsP95", figures.SimulationMsP95},
        // Null when no frame was drawn on the CPU side (headless without a GPU).
        {"renderCpuMsMedian", orNull(figures.RenderCpuMsMedian)},
        // The median frame's: the steady state, not the loading frames.
        {"allocationsPerFrame", orNull(figures.AllocationsPerFrame)},
        {"maxRssMb", figures.MaxRssMb},
        {"drawCalls", last.DrawCalls},
        {"triangles", last.Triangles},
        {"instances", last.Instances},
        {"uiDrawCalls", m_Ui ? m_Ui->LastFrame().DrawCalls : 0},
        {"width", m_Width},
        {"height", m_Height},
        {"headless", m_Options.Headless},
        {"gameSeconds", m_App->Time().GameTime()},
        {"gl", m_GlDescription},
    };
    std::ofstream file(m_Options.StatsJson, std::ios::trunc);
    if (!(file << stats.dump(2) << "\n"))
    {
        Engine::Log::Error("The frame statistics could not be written to {0}", m_Options.StatsJson);
        return false;
    }
    return true;
}

// Adds the frame to the running sum and prints a line when one is due. The average covers the
// frames since the previous line and not the whole run: 30 frames that took 6 ms together print as
// 0.200 ms per frame.
void GameShell::PrintProgress(double frameMs, bool last)
{
    m_ProgressMsSum += frameMs;
    // Counted before the division below, so the divisor is at least 1, even for the extra call
    // after a signal.
    ++m_ProgressFrames;
    const auto second = static_cast<std::int64_t>(m_App->Time().GameTime());
    // A game second can pass in microseconds headless: a reader gets a few lines per second of
    // the clock on the wall, and the last frame's.
    const auto now = std::chrono::steady_clock::now();
    // A line needs both a new whole game second and ProgressInterval on the clock. After a line at
    // 12.1 s nothing is printed at 12.9 s, however long that took.
    if (!last && (second <= m_LastProgressSecond || now - m_LastProgressLine < ProgressInterval))
    {
        return;
    }
    m_LastProgressLine = now;
    m_LastProgressSecond = second;
    const bool inRun = m_Monitor && m_Monitor->InRun();
    std::size_t objects = 0;
    for (const auto& scene : m_App->Scenes())
    {
        objects += scene->ObjectCount();
    }
    std::string line = fmt::format("[{0:>4}s] frame {1}, {2:.3f} ms per frame, {3} objects", second,
                                   m_App->Time().FrameCount(), m_ProgressMsSum / m_ProgressFrames, objects);
    if (inRun)
    {
        line += " | " + m_Monitor->RunStatus();
        // The coin balance is asked for only once the game's entry is ready.
        if (Quorvane::GameEntry::IsReady())
        {
            // The balance as the game holds it, to compare with what is on the disk.
            line += fmt::format(", coins {0}", Quorvane::GameEntry::Coin().CoinCount());
        }
    }
    m_Progress << line << "\n" << std::flush;
    m_ProgressMsSum = 0.0;
    m_ProgressFrames = 0;
}

void GameShell::Pace(std::chrono::steady_clock::time_point frameStart, double swapMs)
{
    // A swap that waits for the display takes most of a refresh; one that returns at once means
    // vsync is not working here (offscreen drivers, some compositors), so sleep to 60 fps.
    m_SwapMsAverage = m_SwapMsAverage * 0.9 + swapMs * 0.1;
    // The average keeps one odd swap from switching the pacing: among swaps of 16 ms an instant
    // one lowers it only to 14.4. From 0 it passes the limit at the second 16 ms swap (1.6, then
    // 3.04).
    if (m_Window->VSyncActive() && m_SwapMsAverage > 2.0)
    {
        return;
    }
    // One sixtieth of a second after the frame's start, so the time already spent counts. For a
    // frame that took longer the target lies in the past and the sleep returns at once.
    const auto target = frameStart + std::chrono::microseconds(16667);
    std::this_thread::sleep_until(target);
}
// True guarantees that m_Host.Desktop is set, and its callers use the pointer on the strength of
// that. False before the host is attached.
bool GameShell::VideoShowing() const
{
    return m_Host.Desktop != nullptr && m_Host.Desktop->IsVideoShowing();
}

// Called back from within the overlay's frame, after DrawFrame has prepared m_VideoOverlay. The
// video is tested again here because Draw needs the desktop host.
void GameShell::DrawVideoOverlay()
{
    if (VideoShowing())
    {
        m_VideoOverlay.Draw(*m_Host.Desktop);
    }
}
} // namespace App
