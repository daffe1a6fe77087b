/*
 * Turns what the input tap, the shell and the bindings report into lines of a replay file, in the
 * order it happens. Inputs become a ReplayEvent and pass through Write, which stamps them with the
 * frame and phase that BeginFrame and EndFrame keep; hash and frame time lines go straight to
 * WriteText, where the size cap is applied. Start writes the header before it hooks into the input
 * system, so no event can precede it.
 */
#include "app/ReplayRecorder.h"

#include "app/ReplayHashes.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <iterator>

namespace App
{
std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(Engine::Application& app,
                                                      const std::filesystem::path& path,
                                                      const ReplayHeader& header, std::string& error,
                                                      std::uintmax_t maxBytes)
{
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(app, path, maxBytes));
    recorder->m_File.open(path, std::ios::binary | std::ios::trunc);
    if (!recorder->m_File)
    {
        error = "the file can not be written";
        return nullptr;
    }
    // Narrowed to float so that BeginFrame can compare exactly with the float it is given.
    recorder->m_FrameSeconds = static_cast<float>(header.FrameSeconds);
    recorder->WriteText(ReplayFile::HeaderText(header));
    recorder->m_File.flush();
    // The stream buffers, so a failed write may show only after the flush.
    if (!recorder->m_File)
    {
        error = "the file can not be written";
        return nullptr;
    }
    recorder->m_Input = app.GetSubsystem<Engine::InputSystem>();
    if (recorder->m_Input)
    {
        recorder->m_Input->SetTap(recorder.get());
    }
    return recorder;
}

ReplayRecorder::ReplayRecorder(Engine::Application& app, std::filesystem::path path, std::uintmax_t maxBytes)
    : m_App(app), m_Path(std::move(path)), m_MaxBytes(maxBytes)
{
}

ReplayRecorder::~ReplayRecorder()
{
    // Another tap may have been set since, and that one must stay; this one must go, or the
    // InputSystem would keep a pointer to a destroyed object. No end is written here, so without
    // Finish the replay counts as having none.
    if (m_Input && m_Input->Tap() == this)
    {
        m_Input->SetTap(nullptr);
    }
}

void ReplayRecorder::BeginFrame(std::int64_t frame, float seconds)
{
    m_Frame = frame;
    if (seconds != m_FrameSeconds && !m_Cut && !m_Finished)
    {
        WriteText(ReplayFile::FrameTimeLine(frame, seconds));
    }
    m_InFrame = true;
}

void ReplayRecorder::EndFrame(const std::function<std::string()>& status)
{
    m_InFrame = false;
    const auto second = static_cast<std::int64_t>(std::floor(m_App.Time().GameTime()));
    if (second > m_LastHashSecond && !m_Finished)
    {
        m_LastHashSecond = second;
        if (!m_Cut)
        {
            // Written before m_Frame moves on: with frame 7 just played the hash names 7, while a
            // key arriving afterwards is tagged 8, before the Tick.
            WriteText(ReplayFile::HashLine(m_Frame, second, ReplayHashes::State(m_App, status())));
            m_File.flush();
        }
    }
    // Inputs from now on come before the next frame's Tick.
    ++m_Frame;
}

void ReplayRecorder::Focus(bool gained)
{
    ReplayEvent e;
    e.What = ReplayEvent::Kind::Focus;
    e.Down = gained;
    Write(e);
}

void ReplayRecorder::HostMessage(const std::string& name, const std::string& payload)
{
    ReplayEvent e;
    e.What = ReplayEvent::Kind::Host;
    e.Path = name;
    // One line per event: a payload's line breaks are kept as \n.
    for (char c : payload)
    {
        // Backslashes are doubled so that a payload already holding a backslash and an n is not
        // read back as a line break.
        if (c == '\n')
            e.Text += "\\n";
        else if (c == '\\')
            e.Text += "\\\\";
        else
            e.Text += c;
    }
    // Delivered by the host services' Update; a replay posts it before the Tick, and the same
    // Update delivers it in the same frame.
    const bool inFrame = m_InFrame;
    // Write takes the phase from m_InFrame, so it is lowered for this line only; if it stayed
    // down, later inputs of the same frame would be tagged as coming before the Tick.
    m_InFrame = false;
    Write(e);
    m_InFrame = inFrame;
}

void ReplayRecorder::OnBinding(bool pad, int code, bool entering)
{
    if (!entering)
    {
        // Bindings can nest, so entries are counted. Without the floor at 0, a leave that had no
        // entry would make the count negative and the next binding's inputs would not be held
        // back.
        m_InBinding = m_InBinding > 0 ? m_InBinding - 1 : 0;
        return;
    }
    ReplayEvent e;
    e.What = pad ? ReplayEvent::Kind::PadBinding : ReplayEvent::Kind::KeyBinding;
    e.Code = code;
    // Must come before the count goes up, as Write drops events while it is above 0. A binding
    // entered inside another is dropped that way too.
    Write(e);
    ++m_InBinding;
}

void ReplayRecorder::Finish(std::int64_t frames, const nlohmann::json& summary)
{
    if (m_Finished)
    {
        return;
    }
    m_Finished = true;
    // Bypasses WriteText, so a cut recording still gets its end and summary.
    m_File << ReplayFile::EndText(frames, summary);
    m_File.flush();
    if (!m_File)
    {
        Engine::Log::Error("The replay could not be written to {0}", m_Path.string());
    }
    if (m_Input && m_Input->Tap() == this)
    {
        m_Input->SetTap(nullptr);
    }
}

void ReplayRecorder::OnKey(Engine::Key key, bool down)
{
    ReplayEvent e;
    e.What = ReplayEvent::Kind::Key;
    e.Code = static_cast<int>(key);
    e.Down = down;
    Write(e);
}

void ReplayRecorder::OnPadButton(Engine::GamepadButton button, bool pressed)
{
    ReplayEvent e;
    e.What = ReplayEvent::Kind::PadButton;
    e.Code = static_cast<int>(button);
    e.Down = pressed;
    Write(e);
}

void ReplayRecorder::OnPadAxis(Engine::GamepadAxis axis, float value)
{
    ReplayEvent e;
    e.What = ReplayEvent::Kind::PadAxis;
    e.Code = static_cast<int>(axis);
    e.Value = value;
    Write(e);
}

void ReplayRecorder::OnQueuedPointer(const Engine::PointerInput& input)
{
    ReplayEvent e;
    e.What = ReplayEvent::Kind::QueuedPointer;
    e.Pointer = input;
    Write(e);
}

void ReplayRecorder::OnScriptPointer(const Engine::PointerInput& input)
{
    ReplayEvent e;
    e.What = ReplayEvent::Kind::ScriptPointer;
    e.Pointer = input;
    Write(e);
}

void ReplayRecorder::OnScriptedStick(const Engine::GameObject& joystick, bool held,
                                     const Engine::Vec2& deflection)
{
    // Its place now: a replay looks it up at the same moment.
    m_Stick.Path.clear();
    AppendPathOf(m_App, joystick, m_Stick.Path);
    // m_Stick still holds the last values, except for Path, which was just overwritten; hence the
    // separate m_StickPath. Only one stick is remembered, so two sticks reported in turn write a
    // line each time.
    if (&joystick == m_StickObject && m_Stick.Path == m_StickPath && held == m_Stick.Down &&
        deflection.x == m_Stick.Stick.x && deflection.y == m_Stick.Stick.y)
    {
        return;
    }
    m_StickObject = &joystick;
    m_StickPath = m_Stick.Path;
    m_Stick.What = ReplayEvent::Kind::Stick;
    m_Stick.Down = held;
    m_Stick.Stick = deflection;
    Write(m_Stick);
}

void ReplayRecorder::OnScreenSize(const Engine::Vec2& size)
{
    ReplayEvent e;
    e.What = ReplayEvent::Kind::ScreenSize;
    e.Stick = size;
    Write(e);
}

std::string ReplayRecorder::PathOf(const Engine::Application& app, const Engine::GameObject& object)
{
    std::string path;
    AppendPathOf(app, object, path);
    return path;
}

void ReplayRecorder::AppendPathOf(const Engine::Application& app, const Engine::GameObject& object,
                                  std::string& out)
{
    std::array<int, 64> indices{};
    std::size_t depth = 0;
    const Engine::Transform* at = &object.GetTransform();
    for (; at->Parent() != nullptr; at = at->Parent())
    {
        // Past 64 levels below the root, as for an object in none of the scenes, the path is "-",
        // which the player can not resolve: it counts that input as missed.
        if (depth == indices.size())
        {
            out += '-';
            return;
        }
        indices[depth++] = at->SiblingIndex();
    }
    const Engine::GameObject* root = &at->GetGameObject();
    const auto& scenes = app.Scenes();
    for (std::size_t s = 0; s < scenes.size(); ++s)
    {
        const auto& roots = scenes[s]->RootObjects();
        const auto found = std::find(roots.begin(), roots.end(), root);
        if (found != roots.end())
        {
            fmt::format_to(std::back_inserter(out), "{0}/{1}", s, found - roots.begin());
            // The walk went upwards, so the indices are unwound from the back: for child 1 of
            // child 5 of root 0 in scene 2 they are 1, 5, and the path becomes 2/0/5/1.
            while (depth > 0)
            {
                fmt::format_to(std::back_inserter(out), "/{0}", indices[--depth]);
            }
            return;
        }
    }
    out += '-';
}

void ReplayRecorder::Write(ReplayEvent& event)
{
    if (m_Finished || m_Cut || m_InBinding > 0)
    {
        return;
    }
    event.Frame = m_Frame;
    event.When = m_InFrame ? ReplayEvent::Phase::InFrame : ReplayEvent::Phase::BeforeTick;
    m_Line.clear();
    ReplayFile::AppendEventLine(event, m_Line);
    WriteText(m_Line);
}

void ReplayRecorder::WriteText(const std::string& text)
{
    // m_Cut is not tested here, so callers must do it: a shorter line could still fit and would
    // follow the cut line. With a cap of 100 and 90 bytes written, 10 more go in, while 15 are
    // dropped whole and make the cut.
    if (m_Bytes + text.size() > m_MaxBytes)
    {
        // The start of a run is what a report needs most; past the cap only the end follows.
        m_Cut = true;
        m_File << ReplayFile::CutLine(m_Frame);
        m_File.flush();
        return;
    }
    m_Bytes += text.size();
    m_File << text;
}
} // namespace App
