/*
 * Drives a run from a loaded recording and judges whether it came out the same. The events must
 * lie in frame order, and m_Next is the one cursor into them: BeforeTick moves it over what
 * belongs before the Tick, InFrame over the rest, and inputs left behind are counted as missed
 * when the next frame begins. AfterTick keeps the first second whose state hash differs. Finish
 * joins that, the missed inputs, the undelivered host messages and the summary into one verdict.
 * Until Attach has set m_App, Feed counts its events as missed and AfterTick does nothing.
 */
#include "app/ReplayPlayer.h"

#include "app/CommandLine.h"
#include "app/ControlBindings.h"
#include "app/ReplayDriver.h"
#include "app/ReplayHashes.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchJoystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/GameVersion.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>

namespace App
{
namespace
{
// The object at a path of ReplayRecorder::PathOf, or null.
Engine::GameObject* FindByPath(const Engine::Application& app, std::string_view path)
{
    const Engine::Transform* at = nullptr;
    const std::vector<Engine::GameObject*>* roots = nullptr;
    for (std::size_t from = 0, part = 0; from <= path.size(); ++part)
    {
        // After the last slash find gives npos, which min turns into the end of the path. For
        // "2/0/5" the parts end at 1, 3 and 5; from then becomes 6, past the size, and the loop is
        // over.
        const std::size_t end = std::min(path.find('/', from), path.size());
        std::size_t index = 0;
        const auto [ptr, ec] = std::from_chars(path.data() + from, path.data() + end, index);
        // The whole part must be a number. An empty part, as in an empty path or after a trailing
        // slash, fails here, and so does the "-" the recorder writes for an object it could not
        // place.
        if (ec != std::errc() || ptr != path.data() + end)
        {
            return nullptr;
        }
        if (part == 0)
        {
            if (index >= app.Scenes().size())
                return nullptr;
            roots = &app.Scenes()[index]->RootObjects();
        }
        else if (part == 1)
        {
            if (index >= roots->size())
                return nullptr;
            at = &(*roots)[index]->GetTransform();
        }
        else
        {
            if (index >= at->ChildCount())
                return nullptr;
            at = at->GetChild(index);
        }
        from = end + 1;
    }
    // A path of one part names only a scene, so at is still null.
    return at != nullptr ? &at->GetGameObject() : nullptr;
}

// The locale the recorded run read its system language from, for this process too.
void UseLocale(const std::string& locale)
{
    // LC_ALL overrides the other two, so a recorded locale needs only that one set, while an empty
    // one has to take all three away.
    if (locale.empty())
    {
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        {
            unsetenv(variable);
        }
        return;
    }
    const char* now = std::getenv("LC_ALL");
    if (now == nullptr || locale != now)
    {
        setenv("LC_ALL", locale.c_str(), 1);
    }
}
} // namespace

std::unique_ptr<ReplayPlayer> ReplayPlayer::Open(const std::filesystem::path& file,
                                                 const std::filesystem::path& contentDir, std::string& error)
{
    std::optional<ReplayFile> replay = ReplayFile::Load(file, error);
    if (!replay)
    {
        return nullptr;
    }
    const std::string build(Quorvane::GameVersion());
    if (replay->Header.Build != build)
    {
        error = fmt::format(
            "The replay {0} was recorded by quorvane {1}; this is quorvane {2}, which can not play "
            "it back.",
            file.string(), replay->Header.Build, build);
        return nullptr;
    }
    const std::string content = ReplayHashes::Content(contentDir);
    if (replay->Header.Content != content)
    {
        error = fmt::format(
            "The replay {0} was recorded with other content (content hash {1}; {2} has {3}): it can "
            "not be played back.",
            file.string(), replay->Header.Content, contentDir.string(), content.empty() ? "none" : content);
        return nullptr;
    }
    // The constructor is private, so make_unique can not reach it.
    return std::unique_ptr<ReplayPlayer>(new ReplayPlayer(std::move(*replay), file));
}

ReplayPlayer::ReplayPlayer(ReplayFile file, std::filesystem::path source)
    : m_File(std::move(file)), m_Source(std::move(source))
{
}

bool ReplayPlayer::Prepare(LaunchOptions& options, std::string& error)
{
    const ReplayHeader& h = m_File.Header;
    // Never the player's own folder: a fresh one, gone with the replay.
    m_Data = DataFolder::Resolve("", true, error);
    if (m_Data.Empty())
    {
        return false;
    }
    if (h.Settings)
    {
        const std::filesystem::path settings =
            m_Data.Path() / std::string(Framework::SettingManager::FileName);
        std::ofstream out(settings, std::ios::binary | std::ios::trunc);
        if (!(out << *h.Settings))
        {
            error = fmt::format("The recorded settings could not be written to {0}", settings.string());
            return false;
        }
    }
    UseLocale(h.Locale);
    options.DataDir = m_Data.Path().string();
    options.Seed = h.Seed;
    options.FixedDt = h.FrameSeconds;
    options.FixedDtGiven = true;
    options.Mode = h.Mode;
    options.Level = h.Level;
    options.Autoplay = false;
    // The host's answers to calls are the recorded options'; its messages are the recording's. A
    // Java host answers in real time on its own thread: the desktop host stands in for it.
    options.Host = h.Host == "none" ? "none" : "desktop";
    options.AppType = h.AppType;
    options.Channel = h.Channel;
    options.Presses.clear();
    options.Scene.clear();
    // As long as the recording; a recording without an end plays all it holds.
    std::int64_t last = m_File.Frames.value_or(0);
    if (!m_File.Frames)
    {
        // Both estimates turn a last index into a count, hence the + 1. With a last event in frame
        // 480, a last hash at second 9 and frames of 0.02 seconds, the events give 481 and the
        // hash gives (9 + 1) / 0.02 = 500, so 500 frames are played.
        for (const ReplayEvent& e : m_File.Events)
            last = std::max(last, e.Frame + 1);
        if (!m_File.Hashes.empty())
            last =
                std::max(last, static_cast<std::int64_t>(std::llround(
                                   static_cast<double>(m_File.Hashes.rbegin()->first + 1) / h.FrameSeconds)));
    }
    // A recording that holds nothing still plays one frame.
    options.Frames = std::max<std::int64_t>(last, 1);
    return true;
}

void ReplayPlayer::Attach(Engine::Application& app, const ControlBindings& bindings)
{
    m_App = &app;
    m_Bindings = &bindings;
    // InFrame is reached only through the driver's Update. For a run recorded without autoplay no
    // driver is made, and an event of the InFrame phase would be counted as missed one frame
    // later.
    if (m_File.Header.Autoplay)
    {
        Engine::GameObject& object =
            app.DontDestroyScene().CreateGameObject(std::string(ReplayDriver::ObjectName));
        // The driver is handed this player's address, so the player must outlive the driver's use
        // of it.
        object.AddComponent<ReplayDriver>().Player = this;
    }
}

void ReplayPlayer::BeforeTick(std::int64_t frame)
{
    // Set first, because SkipHostMessages and InFrame compare events with m_Frame.
    m_Frame = frame;
    // What is left from an earlier frame is dropped, not fed late, since it would meet another
    // state than the recorded one. Host messages are not counted: their own frame's BeforeTick has
    // already fed them.
    while (m_Next < m_File.Events.size() && m_File.Events[m_Next].Frame < frame)
    {
        if (m_File.Events[m_Next].What != ReplayEvent::Kind::Host)
            ++m_Missed; // came inside a frame that had no driver to feed it
        ++m_Next;
    }
    // A host message is recorded as the host services deliver it, inside the frame, after what
    // came in it before; posted now, the same frame's delivery hands it over.
    for (std::size_t i = m_Next; i < m_File.Events.size() && m_File.Events[i].Frame == frame; ++i)
    {
        if (m_File.Events[i].What == ReplayEvent::Kind::Host)
            Feed(m_File.Events[i]);
    }
    // The look-ahead above did not move m_Next, so the messages still lie between the inputs;
    // unless they are stepped over here and after each Feed, the loop below would feed them twice.
    // Take a frame with key, host, stick, host, the stick being inside the frame: both messages
    // are posted, the key is fed, the first message is skipped and the cursor rests on the stick
    // for InFrame.
    SkipHostMessages();
    while (m_Next < m_File.Events.size() && m_File.Events[m_Next].Frame == frame &&
           m_File.Events[m_Next].When == ReplayEvent::Phase::BeforeTick)
    {
        Feed(m_File.Events[m_Next++]);
        SkipHostMessages();
    }
}

// Stops at the frame's edge: a later frame's message has not been posted yet, and passing it would
// lose it.
void ReplayPlayer::SkipHostMessages()
{
    while (m_Next < m_File.Events.size() && m_File.Events[m_Next].Frame == m_Frame &&
           m_File.Events[m_Next].What == ReplayEvent::Kind::Host)
    {
        ++m_Next;
    }
}

// FrameTimes needs only the frames whose time was not the header's, as the recorder writes no
// others. The fallback serves a header without a positive time.
float ReplayPlayer::FrameSeconds(std::int64_t frame, float fallback) const
{
    const auto it = m_File.FrameTimes.find(frame);
    if (it != m_File.FrameTimes.end())
    {
        return it->second;
    }
    return m_File.Header.FrameSeconds > 0.0 ? static_cast<float>(m_File.Header.FrameSeconds) : fallback;
}

void ReplayPlayer::InFrame()
{
    SkipHostMessages();
    while (m_Next < m_File.Events.size() && m_File.Events[m_Next].Frame == m_Frame &&
           m_File.Events[m_Next].When == ReplayEvent::Phase::InFrame)
    {
        Feed(m_File.Events[m_Next++]);
        // A host message carries the BeforeTick phase even when it came inside the frame, so one
        // left at the cursor would end this loop and strand the inputs behind it.
        SkipHostMessages();
    }
}

void ReplayPlayer::AfterTick(const std::function<std::string()>& status)
{
    if (m_App == nullptr)
    {
        return;
    }
    const auto second = static_cast<std::int64_t>(std::floor(m_App->Time().GameTime()));
    // The recorder picks its seconds by the same rule. Going from 4.99 to 5.01 gives second 5, a
    // jump from 4.9 to 7.1 looks up only second 7, and second 0 has no hash because m_LastSecond
    // starts at 0.
    if (second <= m_LastSecond)
    {
        return;
    }
    m_LastSecond = second;
    const auto recorded = m_File.Hashes.find(second);
    if (recorded == m_File.Hashes.end())
    {
        return;
    }
    ++m_Compared;
    // Once a difference is known, neither status nor the state hash is worked out again, though
    // m_Compared keeps counting.
    if (!m_FirstDifference && recorded->second != ReplayHashes::State(*m_App, status()))
    {
        m_FirstDifference = second;
        Engine::Log::Error(
            "The replay differs from the recording from second {0} of game time on (frame {1})", second,
            m_Frame);
    }
}

void ReplayPlayer::Feed(const ReplayEvent& e)
{
    using Kind = ReplayEvent::Kind;
    // This one check stands before all kinds, so without an InputSystem even Focus and Host
    // events, which do not use it, end as missed.
    Engine::InputSystem* input = m_App ? m_App->GetSubsystem<Engine::InputSystem>() : nullptr;
    if (input == nullptr)
    {
        ++m_Missed;
        return;
    }
    switch (e.What)
    {
    case Kind::Key:
        if (e.Down)
            input->KeyDown(static_cast<Engine::Key>(e.Code));
        else
            input->KeyUp(static_cast<Engine::Key>(e.Code));
        break;
    case Kind::PadButton:
        input->SetGamepadButton(static_cast<Engine::GamepadButton>(e.Code), e.Down);
        break;
    case Kind::PadAxis:
        input->SetGamepadAxis(static_cast<Engine::GamepadAxis>(e.Code), e.Value);
        break;
    case Kind::QueuedPointer:
        input->QueuePointer(e.Pointer);
        break;
    case Kind::ScriptPointer:
        if (Engine::UIEventSystem* ui = m_App->GetSubsystem<Engine::UIEventSystem>())
            ui->Dispatch(e.Pointer);
        else
            ++m_Missed;
        break;
    case Kind::Stick:
    {
        // Looked up only now, since the indices hold for the hierarchy as it was when the recorder
        // wrote them.
        Engine::GameObject* object = FindByPath(*m_App, e.Path);
        Engine::TouchJoystick* stick = object ? object->GetComponent<Engine::TouchJoystick>() : nullptr;
        if (stick == nullptr)
        {
            ++m_Missed;
            break;
        }
        if (e.Down)
            stick->SetScriptedDeflection(e.Stick);
        else
            stick->ClearScriptedDeflection();
        break;
    }
    case Kind::ScreenSize:
        // The recorder keeps the size in the event's Stick field.
        if (Engine::UIEventSystem* ui = m_App->GetSubsystem<Engine::UIEventSystem>())
            ui->SetScreenSize(e.Stick);
        else
            ++m_Missed;
        break;
    case Kind::KeyBinding:
        // The recorder drops the inputs that arise inside a binding, so running the binding again
        // is what brings them back.
        if (m_Bindings)
            m_Bindings->OnKeyDown(*m_App, static_cast<Engine::Key>(e.Code));
        break;
    case Kind::PadBinding:
        if (m_Bindings)
            m_Bindings->OnPadButtonDown(*m_App, static_cast<Engine::GamepadButton>(e.Code));
        break;
    case Kind::Focus:
        if (m_FocusSink)
            m_FocusSink(e.Down);
        break;
    case Kind::Host:
        if (m_HostSink)
        {
            // As the recorder escaped it: \n and \\.
            std::string payload;
            // Undone pair by pair: two backslashes and an n give one backslash and an n, not a
            // line break. The ++i takes the second character along, so it can not open a pair of
            // its own; a lone backslash at the end stays as it is.
            for (std::size_t i = 0; i < e.Text.size(); ++i)
            {
                if (e.Text[i] == '\\' && i + 1 < e.Text.size())
                    payload += e.Text[++i] == 'n' ? '\n' : e.Text[i];
                else
                    payload += e.Text[i];
            }
            m_HostSink(e.Path, payload);
        }
        else
            ++m_HostUndelivered;
        break;
    }
}

bool ReplayPlayer::Finish(const nlohmann::json& summary, std::string& report) const
{
    const std::string name = m_Source.string();
    // A missed input or message breaks the match even when the hashes agree, because the run did
    // not get all that the recorded one got.
    bool same = !m_FirstDifference && m_Missed == 0 && m_HostUndelivered == 0;
    if (m_FirstDifference)
    {
        report =
            fmt::format("Replay {0}: the run differs from the recording from second {1} of game time on.",
                        name, *m_FirstDifference);
    }
    // Returns before the summary is compared: a recording without an end has none, and a cut one
    // lacks the inputs after its cut.
    if (m_File.CutAt || !m_File.Frames)
    {
        // What the recording holds is all there is to compare: the run up to its cut or its crash.
        const std::string why = m_File.CutAt
                                    ? fmt::format("was cut by its size cap at frame {0}", *m_File.CutAt)
                                    : std::string("has no end (the run stopped before it was written)");
        if (same)
            report = fmt::format("Replay {0}: the recording {1}; the {2} state hashes up to there match.",
                                 name, why, m_Compared);
        else
            report += fmt::format("{0}The recording {1}; compared {2} state hashes up to there.",
                                  report.empty() ? "" : " ", why, m_Compared);
        return same;
    }
    // From here each finding appends a sentence, with a space only when something is there
    // already. If no hash differed, nothing has been assigned yet, so report should come in empty.
    if (summary != m_File.Summary)
    {
        same = false;
        report += fmt::format("{0}The summary differs: recorded {1}, replayed {2}.",
                              report.empty() ? "" : " ", m_File.Summary.dump(), summary.dump());
    }
    if (m_Missed > 0)
    {
        report += fmt::format("{0}{1} recorded inputs found nothing to go to.", report.empty() ? "" : " ",
                              m_Missed);
    }
    if (m_HostUndelivered > 0)
    {
        report += fmt::format("{0}{1} host messages had no host to go to.", report.empty() ? "" : " ",
                              m_HostUndelivered);
    }
    if (same)
    {
        report = fmt::format(
            "Replay {0}: the same run as recorded ({1} frames, {2} state hashes and the summary match).",
            name, *m_File.Frames, m_Compared);
    }
    return same;
}
} // namespace App
