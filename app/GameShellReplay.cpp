/*
 * Ties one run of the game either to a recorder that writes a replay or to a player that drives it
 * from one; StartRecording makes no recorder while m_Replay is set, so the two never meet.
 * OpenReplay settles which it is, and lets the player adjust m_Options before they are used.
 * Around each tick, ReplayBeforeTick fixes the frame's length and ReplayAfterTick closes the
 * frame, both acting on whichever object exists. FinishReplay then ends the recording or gives the
 * verdict of the comparison. With a window, a ReplayViewer also decides through m_ViewerFrames
 * which frames are played and shown.
 */
#include "app/GameShell.h"

// The GameShell's part in replays (docs/REPLAYS.md): recording a run, playing one back. Kept apart
// from GameShell.cpp, which only calls these at their moments.

#include "app/DesktopInput.h"
#include "app/ImGuiHost.h"
#include "app/ReplayCrashNote.h"
#include "app/ReplayFile.h"
#include "app/ReplayHashes.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayViewer.h"
#include "app/RunMonitor.h"
#include "app/Window.h"
#include "engine/app/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/GameVersion.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/DesktopHostActivity.h"
#include "render/OffscreenTarget.h"

#include <SDL.h>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <imgui.h>
#include <sstream>

namespace App
{
namespace
{
// The locale the system language is read from (LC_ALL, LC_MESSAGES, LANG: the first one set).
std::string CurrentLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset: LC_ALL="" with LANG="de_DE.UTF-8"
        // gives "de_DE.UTF-8".
        if (value != nullptr && value[0] != '\0')
        {
            return value;
        }
    }
    return {};
}

} // namespace

// Has to run before the game can write its settings, since StartRecording puts this text in the
// header as the state the run began from. Without a readable file m_StartSettings stays empty and
// the header gets no settings.
void GameShell::NoteStartSettings()
{
    std::ifstream in(m_DataDir / std::string(Framework::SettingManager::FileName), std::ios::binary);
    if (in)
    {
        std::ostringstream text;
        text << in.rdbuf();
        m_StartSettings = text.str();
    }
}

bool GameShell::OpenReplay()
{
    // Set ahead of the early return because recordings use it too: ReplayAfterTick hands it to the
    // recorder, and calling an empty std::function would throw.
    m_ReplayStatus = [this] { return ReplayStatus(); };
    if (m_Options.Replay.empty())
    {
        return true;
    }
    std::string error;
    m_Replay = ReplayPlayer::Open(m_Options.Replay, m_ContentDir, error);
    // Prepare gets the launch options to change, so this must come before anything is built from
    // them. A replay that opens but can't be prepared is dropped, and both failures end in the one
    // error below.
    if (m_Replay && !m_Replay->Prepare(m_Options, error))
    {
        m_Replay.reset();
    }
    if (!m_Replay)
    {
        Engine::Log::Error("{0}", error);
        return false;
    }
    const ReplayHeader& h = m_Replay->File().Header;
    // Frames is read without a check here, so it must hold a value once Prepare has succeeded.
    Engine::Log::Info("Replaying {0}: {1}, seed {2}, {3} frames", m_Options.Replay,
                      h.Mode.empty() ? std::string("from the menu")
                                     : (h.Mode == "level" ? fmt::format("level {0}", h.Level) : h.Mode),
                      h.Seed, *m_Options.Frames);
    return true;
}

// Fills the header from the options the run really uses, starts the recorder, then hooks it to the
// bindings and the host messages. A failure leaves m_Recorder null and the game plays on; it is
// only a warning for the automatic last-run replay, but with --record FinishReplay later returns
// false for it.
void GameShell::StartRecording()
{
    if (m_Replay || m_Root == nullptr)
    {
        return;
    }
    // A headless run's folder of its own goes with it: its last run is kept only when asked for.
    if (m_Options.Record.empty() && m_DataFolder.IsThrowaway())
    {
        return;
    }
    const std::filesystem::path path = m_Options.Record.empty() ? m_DataDir / std::string(LastRunReplay)
                                                                : std::filesystem::path(m_Options.Record);
    ReplayHeader header;
    header.Version = ReplayFile::FormatVersion;
    header.Build = std::string(Quorvane::GameVersion());
    header.Content = ReplayHashes::Content(m_ContentDir);
    header.Seed = m_Options.Seed;
    header.FrameSeconds = m_Options.FixedDt;
    header.Mode = m_Options.Mode;
    header.Level = m_Options.Level;
    header.Autoplay = m_Options.Autoplay;
    header.Locale = CurrentLocale();
    header.Host = m_Options.Host.empty() ? "desktop" : m_Options.Host;
    header.AppType = m_Options.AppType;
    header.Channel = m_Options.Channel;
    if (m_StartSettings)
    {
        nlohmann::json settings;
        std::string fault;
        // Settings that parse are stored as re-dumped JSON; text that doesn't is kept exactly as
        // found and marked raw, so a run begun on a broken settings file can be told from one
        // begun on a good file.
        header.RawSettings = !Engine::JsonText::Parse(*m_StartSettings, "settings", settings, fault);
        header.Settings = header.RawSettings ? *m_StartSettings : settings.dump();
    }
    std::string error;
    m_Recorder = ReplayRecorder::Start(*m_App, path, header, error,
                                       m_Options.Record.empty() ? LastRunReplayMaxBytes : RecordMaxBytes);
    if (!m_Recorder)
    {
        if (m_Options.Record.empty())
            Engine::Log::Warning("The replay of this run can not be kept at {0}: {1}", path.string(), error);
        else
            Engine::Log::Error("The replay can not be written to {0}: {1}", path.string(), error);
        return;
    }
    m_Bindings.SetWatch(
        [this](bool pad, int code, bool entering)
        {
            // The watch can outlive the recorder for a moment: FinishReplay resets m_Recorder
            // before it clears the watches.
            if (m_Recorder)
                m_Recorder->OnBinding(pad, code, entering);
        });
    if (auto* ad = m_Root->Services().Get<Corvath::AdComponent>())
    {
        ad->SetDeliveryWatch(
            [this](const Corvath::HostMessage& message)
            {
                if (m_Recorder)
                    m_Recorder->HostMessage(message.ObjectName + "." + message.MethodName, message.Message);
            });
    }
    ReplayCrashNote::Arm(path);
}

void GameShell::AttachReplay()
{
    if (!m_Replay)
    {
        return;
    }
    m_Replay->Attach(*m_App, m_Bindings);
    if (m_Host.Desktop)
    {
        m_Host.Desktop->SetAnswersVideos(false); // the recording's messages answer
    }
    if (auto* ad = m_Root != nullptr ? m_Root->Services().Get<Corvath::AdComponent>() : nullptr)
    {
        std::shared_ptr<Corvath::HostMessageQueue> messages = ad->Messages();
        // The sink holds its own shared_ptr to the queue, so the queue lives as long as the sink
        // does.
        m_Replay->SetHostSink(
            [messages](const std::string& name, const std::string& payload)
            {
                // Undoes the "Object.Method" joining of StartRecording at the last dot: "A.B.C"
                // becomes object "A.B" and method "C". A name without a dot becomes a method with
                // an empty object name. The round trip is exact only while method names contain no
                // dot.
                const std::size_t dot = name.rfind('.');
                messages->Post(Corvath::HostMessage{name.substr(0, dot == std::string::npos ? 0 : dot),
                                                    dot == std::string::npos ? name : name.substr(dot + 1),
                                                    payload});
            });
    }
    // The recorded run went to the background where the replay's does, not on this window's focus.
    m_Replay->SetFocusSink(
        [this](bool gained)
        {
            if (!gained)
                m_Lifecycle.EnterBackground();
        });
    if (m_Window)
    {
        m_Viewer = std::make_unique<ReplayViewer>();
        if (m_ImGui)
        {
            // With the other debug windows, which show the game at the frame the replay is at.
            m_ImGui->AddWindow("Replay", [this] { DrawReplayWindow(); });
            // ToggleDebug flips the state, so calling it with the windows already shown would hide
            // them.
            if (!m_ImGui->DebugShown())
            {
                m_ImGui->ToggleDebug();
            }
        }
    }
}

// Asks the viewer for a new batch only when the last is used up. If it answers 4, four calls
// return false and count 3, 2, 1, 0, one tick each, and ReplayShowsFrame is true only at 0, the
// batch's last frame. An answer of 0 holds: the same game state is drawn and swapped again, so the
// window stays live while the game stands still.
bool GameShell::ReplayHolds(std::chrono::steady_clock::time_point frameStart)
{
    if (!m_Viewer)
    {
        return false;
    }
    if (m_ViewerFrames == 0)
    {
        m_ViewerFrames = m_Viewer->FramesToPlay();
        if (m_ViewerFrames == 0)
        {
            DrawFrame(false);
            m_Target->BlitTo(0, m_Width, m_Height);
            const auto swapStart = std::chrono::steady_clock::now();
            m_Window->Swap();
            // A held frame is paced like a played one, or a paused replay would loop as fast as
            // the swap lets it.
            Pace(frameStart,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - swapStart)
                     .count());
            return true;
        }
    }
    --m_ViewerFrames;
    return false;
}

bool GameShell::ReplayShowsFrame() const
{
    return !m_Viewer || m_ViewerFrames == 0;
}

void GameShell::DrawReplayWindow()
{
    if (!m_Replay || !m_Viewer)
    {
        return;
    }
    const ReplayFile& file = m_Replay->File();
    ImGui::Text("%s", m_Options.Replay.c_str());
    ImGui::Text("frame %lld of %lld, %.2f s of game time", static_cast<long long>(m_App->Time().FrameCount()),
                static_cast<long long>(m_Options.Frames.value_or(0)), m_App->Time().GameTime());
    ImGui::Text("%s, speed %gx", m_Viewer->Paused() ? "paused" : "playing",
                static_cast<double>(m_Viewer->Speed()));
    if (m_Replay->FirstDifferentSecond())
        ImGui::Text("differs from the recording from second %lld on",
                    static_cast<long long>(*m_Replay->FirstDifferentSecond()));
    else
        ImGui::Text("%d of %zu state hashes match so far", m_Replay->ComparedHashes(), file.Hashes.size());
    ImGui::TextUnformatted("Space pause, Right one frame, Up / Down speed");
}

// The caller must tick with the returned length, not the one it passed in: a replay substitutes
// its own, and the recorder notes the value returned.
float GameShell::ReplayBeforeTick(std::int64_t frame, float dt)
{
    if (m_Replay)
    {
        dt = m_Replay->FrameSeconds(frame, dt);
        m_Replay->BeforeTick(frame);
    }
    if (m_Recorder)
    {
        m_Recorder->BeginFrame(frame, dt);
    }
    return dt;
}

void GameShell::ReplayAfterTick()
{
    if (m_Recorder)
    {
        m_Recorder->EndFrame(m_ReplayStatus);
    }
    if (m_Replay)
    {
        m_Replay->AfterTick(m_ReplayStatus);
    }
}

void GameShell::NoteWindowEvent(const void* sdlEvent)
{
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    // Key repeats are skipped, so holding a key acts once. The viewer has first claim on a key;
    // the four function keys reach the bindings only if it declines them.
    if (m_Viewer && e.type == SDL_KEYDOWN && e.key.repeat == 0)
    {
        // A replay's game gets only the recorded keys: these are the viewer's, and the desktop's own.
        const std::optional<Engine::Key> key = DesktopInput::KeyFromScancode(e.key.keysym.scancode);
        if (key && !m_Viewer->OnKey(*key) &&
            (*key == Engine::Key::F1 || *key == Engine::Key::F2 || *key == Engine::Key::F11 ||
             *key == Engine::Key::F12))
        {
            m_Bindings.OnKeyDown(*m_App, *key);
        }
    }
    // A loss is recorded as the lifecycle sent the game to the background (focus lost, minimised,
    // will-enter-background), so the replay's pause comes where the run's did.
    if (m_Recorder && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
    {
        m_Recorder->Focus(true);
    }
}

// False means the run should count as failed: the replay differed, or a --record file never got
// started. A run without a framework root is let off, as StartRecording doesn't record those.
bool GameShell::FinishReplay(bool failed)
{
    if (m_Replay)
    {
        if (failed || !m_App)
        {
            return true; // the failure has been told; a comparison would add nothing
        }
        std::string report;
        const bool same = m_Replay->Finish(Summary(), report);
        if (same)
            Engine::Log::Info("{0}", report);
        else
            Engine::Log::Error("{0}", report);
        return same;
    }
    if (!m_Recorder)
    {
        // --record was asked for and could not be written (said when it started).
        return m_Options.Record.empty() || m_Root == nullptr;
    }
    // The order matters: the recorder needs the app's frame count and summary to finish, and its
    // path must be read before the reset destroys it.
    m_Recorder->Finish(m_App->Time().FrameCount(), Summary());
    // Named as the shell's last line, should the run end in an error (an output written after this
    // one may fail too).
    m_FailedRunReplay = m_Recorder->Path();
    m_Recorder.reset();
    m_Bindings.SetWatch(nullptr);
    if (auto* ad = m_Root->Services().Get<Corvath::AdComponent>())
    {
        ad->SetDeliveryWatch(nullptr);
    }
    ReplayCrashNote::Disarm();
    return true;
}

// Empty outside a run, for instance in the menu, so recorder and player both get an empty status
// there.
std::string GameShell::ReplayStatus() const
{
    return m_Monitor && m_Monitor->InRun() ? m_Monitor->RunStatus() : std::string();
}
} // namespace App
