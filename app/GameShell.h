#pragma once

#include "app/AppLifecycle.h"
#include "app/CommandLine.h"
#include "app/ControlBindings.h"
#include "app/CountingAllocator.h"
#include "app/DataFolder.h"
#include "app/HostSetup.h"
#include "app/ProgressStream.h"
#include "app/RunStatistics.h"
#include "app/ScriptedInput.h"
#include "app/VideoOverlay.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
class Application;
class Texture;
} // namespace Engine

namespace Framework
{
class FrameworkRoot;
}

namespace Render
{
class DebugLinePass;
class GLContext;
class OffscreenTarget;
class SceneRenderer;
class UiRenderer;
} // namespace Render

namespace App
{
class DebugWindows;
class DesktopInput;
class ImGuiHost;
class ReplayPlayer;
class ReplayRecorder;
class ReplayViewer;
class RunMonitor;
class Window;

// The desktop program around the engine: the window and its renderer, the sound device, the input
// devices, the frame loop and the run's outputs (screenshot, frame statistics, run summary).
//
// The game: without --scene it starts the real game from its launch procedure (the framework root
// on the asset store, GameSetup::CreateGame) and watches it with a RunMonitor, which prints each
// procedure as it is entered and the loading progress. --mode level|survival goes straight into a
// run through the real procedures (the menu starts the game at once); headless, such a run ends as
// soon as the game is won or lost. --autoplay without --mode plays from the menu (start, the highest
// open level, back to the menu from the result); headless, it ends once the menu is on screen again. A
// start-up that can not go on (a config, a table or a scene that failed) is printed and ends a headless run
// with exit code 1; the window shows it on the loading screen and in an overlay. --scene Sandbox shows the
// engine sandbox instead.
//
// Windowed: one Application::Tick per displayed frame with the real frame time (clamped to
// MaxFrameSeconds; the engine's fixed 50 Hz physics step is kept inside Tick), paced by vsync or,
// where the swap does not wait, by sleeping to 60 frames per second. --fixed-dt makes every frame
// that long instead (repeatable screenshots).
// Headless: ticks of the fixed frame time as fast as the CPU allows, no window and no sound
// device; a progress line per second of game time, a few per second of wall time at most (with the
// run's time left, enemies left, the fighter's health, kills and the coin balance during a run); the
// last frame (and one that F12 asks for) is drawn offscreen only when a screenshot or frame
// statistics are asked for. Without --frames a headless run ends by itself: a --mode run when won or
// lost, the autopilot from the menu back in the menu, a game nobody plays DemoSeconds after the menu
// came up (the sandbox after DemoSeconds), and any run after HeadlessCapMinutes of frame time.
//
// --record writes the run's replay (else the data folder keeps the last run's); --replay plays one
// back, headless or in a window with the ReplayViewer's controls (docs/REPLAYS.md).
//
// Saving: when the loop ends (the window closed, SIGINT, SIGTERM or SIGHUP, the last frame, a
// headless run that ended) the settings store saves what is unsaved, and the framework's shutdown
// once more. The signal handler only sets a flag; the loop sees it at the next frame. The data
// folder is locked for the game's life (one game per folder, see LockDataFolder).
//
// The graphics quality the launch procedure chose (Quorvane::QualitySettings) is applied before
// each drawn frame: the scene is drawn at the quality's render scale and stretched to fit (the HUD
// always at full size), and the minimap's render texture gets the quality's size.
//
// The scene drawn each frame goes into an offscreen framebuffer that is then copied to the window,
// so screenshots never depend on the window being visible. Owns everything it makes; Run once.
class GameShell
{
  public:
    static constexpr float MaxFrameSeconds = 0.1f;
    // Headless without --frames: how long the menu (or the sandbox) is shown before the demo ends,
    // in seconds of frame time, and the most any run lasts.
    static constexpr double DemoSeconds = 5.0;
    static constexpr int HeadlessCapMinutes = 10;
    // The log file in the data folder: every line at every level, rotated so it never grows past
    // a few files of this size.
    static constexpr const char* LogFileName = "quorvane.log";
    static constexpr std::size_t LogFileBytes = 5 * 1024 * 1024;
    static constexpr std::size_t LogFilesKept = 3;
    // Headless progress lines: one per second of game time, at most one per this much wall time.
    static constexpr std::chrono::milliseconds ProgressInterval{250};
    // The replay of the last run that had no --record, kept in the data folder, and its size cap.
    static constexpr std::string_view LastRunReplay = "last-run.replay";
    static constexpr std::uintmax_t LastRunReplayMaxBytes = 8u * 1024u * 1024u;
    static constexpr std::uintmax_t RecordMaxBytes = 256u * 1024u * 1024u;

    GameShell(LaunchOptions options, std::filesystem::path defaultContentDir);
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // The process exit code: 0 after a normal quit, 1 when start-up or an asked-for output failed.
    int Run();
    // The executable's count of allocations, for the statistics' allocations per frame (without
    // one the statistics leave it null).
    void SetAllocationCounter(AllocationCounter counter) { m_RunStats.SetAllocationCounter(counter); }

  private:
    int RunGame();
    bool Start();
    void OpenLogFile();
    bool StartWindow();
    bool StartOffscreen();
    void StartUi();
    // The help and debug overlay on the window, or headless on the hidden context's window when the
    // script presses F1 or F2.
    void StartOverlay(void* sdlWindow, void* glContext);
    void BindDesktopKeys();
    bool ScriptPresses(Engine::Key key) const;
    void StartAudio();
    bool LoadScene();
    bool StartGame();
    // One game per data folder: false when another holds it and --if-locked quit was given; else
    // true, with saving off (said in the log and in a window) when another holds it.
    bool LockDataFolder();
    void SaveProgress();
    // True when the frame loop should stop: a headless start-up that can not go on, or a headless
    // run that has ended. Sets the exit code.
    bool WatchGame(int& code);
    void ApplyQuality();
    bool WriteSummary() const;
    // False once the player closed the window.
    bool PumpEvents();
    void DrawFrame(bool capture);
    // The F2 window's chosen world lines into the scene just drawn, depth tested against it.
    void DrawDebugLines(unsigned framebuffer, int width, int height);
    bool SaveScreenshot(const std::filesystem::path& path);
    bool WriteStats() const;
    // A line per second of game time, at most one per ProgressInterval, and one at the last frame.
    void PrintProgress(double frameMs, bool last);
    void Pace(std::chrono::steady_clock::time_point frameStart, double swapMs);
    // The desktop host's rewarded video, over the whole window: the offer, a countdown, a close button.
    void DrawVideoOverlay();
    bool VideoShowing() const;
    nlohmann::json Summary() const;

    // Replays (docs/REPLAYS.md). OpenReplay before Start: false when the replay is refused.
    bool OpenReplay();
    // The settings file as the run finds it, for the replay's header.
    void NoteStartSettings();
    // After Start: records the run (--record, else the data folder's LastRunReplay).
    void StartRecording();
    // Where the autopilot would be attached: the replay's driver.
    void AttachReplay();
    float ReplayBeforeTick(std::int64_t frame, float dt);
    void ReplayAfterTick();
    void NoteWindowEvent(const void* sdlEvent);
    // The run's end: the recording's end, or the replay's comparison (false when it differs).
    bool FinishReplay(bool failed);
    std::string ReplayStatus() const;
    // A replay in the window: true when the viewer holds this shown frame (paused, or between the
    // frames of a slow speed), which is then drawn again without a Tick.
    bool ReplayHolds(std::chrono::steady_clock::time_point frameStart);
    // False for the frames played between two shown ones at a fast speed.
    bool ReplayShowsFrame() const;
    void DrawReplayWindow();
    std::function<std::string()> m_ReplayStatus;
    std::optional<std::string> m_StartSettings; // the settings file's text before the game started

    LaunchOptions m_Options;
    ProgressStream m_Progress{std::cout};
    std::filesystem::path m_ContentDir;
    DataFolder m_DataFolder;                // outlives m_App: the framework's shutdown saves into it
    std::unique_ptr<ReplayPlayer> m_Replay; // --replay; holds its own data folder, so outlives m_App too
    std::filesystem::path m_DataDir;
    std::unique_ptr<Engine::Application> m_App;
    std::unique_ptr<ReplayRecorder> m_Recorder; // the InputSystem's tap while it lives
    // A failed run's replay, named once everything else has been said (the teardown logs too).
    std::filesystem::path m_FailedRunReplay;
    std::unique_ptr<ReplayViewer> m_Viewer;     // a replay in the window
    int m_ViewerFrames = 0;                     // still to play before the next shown frame
    Framework::FrameworkRoot* m_Root = nullptr; // owned by m_App
    std::unique_ptr<RunMonitor> m_Monitor;
    bool m_FailureShown = false;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<Render::GLContext> m_HiddenContext;
    std::unique_ptr<Render::SceneRenderer> m_Renderer;
    std::unique_ptr<Render::UiRenderer> m_Ui;
    std::unique_ptr<Render::OffscreenTarget> m_Target;
    std::unique_ptr<Render::OffscreenTarget> m_SceneTarget; // the scene below full render scale
    float m_RenderScale = 1.0f;
    int m_QualityVersion = -1;
    RunStatistics m_RunStats; // read by --stats-json and the F2 window, so it outlives them
    std::unique_ptr<ImGuiHost> m_ImGui;
    std::unique_ptr<DebugWindows> m_DebugWindows;        // drawn by m_ImGui, so it goes after it
    std::unique_ptr<Render::DebugLinePass> m_DebugLines; // made when a line is first asked for
    bool m_DebugLinesFailed = false;
    VideoOverlay m_VideoOverlay;
    ControlBindings m_Bindings;
    ScriptedInput m_Script;
    std::unique_ptr<DesktopInput> m_Input;
    AppLifecycle m_Lifecycle;
    std::unique_ptr<Engine::Texture> m_Capture;
    int m_Width = 0;
    int m_Height = 0;
    bool m_ScreenshotWanted = false; // F12
    bool m_CaptureFailed = false;
    std::optional<double> m_MenuSince; // frame time at which the menu came up, for the demo's end
    std::int64_t m_LastProgressSecond = 0;
    std::chrono::steady_clock::time_point m_LastProgressLine{};
    double m_ProgressMsSum = 0.0;
    int m_ProgressFrames = 0;
    double m_SwapMsAverage = 0.0;
    std::string m_GlDescription;
    HostSetup m_Host;
};
} // namespace App
