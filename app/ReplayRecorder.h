#pragma once

#include "app/ReplayEvent.h"
#include "app/ReplayFile.h"
#include "engine/input/InputTap.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine
{
class Application;
class InputSystem;
} // namespace Engine

namespace App
{
// Writes a run as a replay while it is played (docs/REPLAYS.md): the header first, then every input
// the engine's input tap sees, tagged with its frame and whether it came between frames or inside
// one, and a state hash each second of game time. Lines go out as they come (flushed each second),
// so a run that crashes leaves its replay up to the last second. Past MaxBytes the recording
// stops with a cut line; Finish writes the end and the summary.
//
// Owned by the GameShell; sets itself as the InputSystem's tap for its life. The shell calls
// BeginFrame before each Tick and EndFrame after it.
class ReplayRecorder final : public Engine::IInputTap
{
  public:
    static constexpr std::uintmax_t DefaultMaxBytes = 16u * 1024u * 1024u;

    // Nullptr and `error` when the file can not be written.
    static std::unique_ptr<ReplayRecorder> Start(Engine::Application& app, const std::filesystem::path& path,
                                                 const ReplayHeader& header, std::string& error,
                                                 std::uintmax_t maxBytes = DefaultMaxBytes);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    bool Cut() const { return m_Cut; }

    // `seconds`: the frame's time, written when it is not the header's.
    void BeginFrame(std::int64_t frame, float seconds);
    // After the Tick: a state hash when a second of game time has passed (`status` as in
    // ReplayHashes::State, asked for only then).
    void EndFrame(const std::function<std::string()>& status);
    // The window gained or lost focus; a host message the game was given (its name has no spaces).
    void Focus(bool gained);
    void HostMessage(const std::string& name, const std::string& payload);
    // ControlBindings' watch: a key or pad button reached the bindings; what they do with it is not
    // recorded again (a replay gives them the key).
    void OnBinding(bool pad, int code, bool entering);
    // The run's end: its length in frames and its summary. Nothing is written after it.
    void Finish(std::int64_t frames, const nlohmann::json& summary);

    // Engine::IInputTap
    void OnKey(Engine::Key key, bool down) override;
    void OnPadButton(Engine::GamepadButton button, bool pressed) override;
    void OnPadAxis(Engine::GamepadAxis axis, float value) override;
    void OnQueuedPointer(const Engine::PointerInput& input) override;
    void OnScriptPointer(const Engine::PointerInput& input) override;
    void OnScriptedStick(const Engine::GameObject& joystick, bool held,
                         const Engine::Vec2& deflection) override;
    void OnScreenSize(const Engine::Vec2& size) override;

    // An object's place as a replay finds it again: the scene's index, then the index of each
    // object from the scene's roots down ("2/0/5/1").
    static std::string PathOf(const Engine::Application& app, const Engine::GameObject& object);
    static void AppendPathOf(const Engine::Application& app, const Engine::GameObject& object,
                             std::string& out);

  private:
    ReplayRecorder(Engine::Application& app, std::filesystem::path path, std::uintmax_t maxBytes);
    void Write(ReplayEvent& event);
    void WriteText(const std::string& text);

    Engine::Application& m_App;
    Engine::InputSystem* m_Input = nullptr;
    std::filesystem::path m_Path;
    std::ofstream m_File;
    std::uintmax_t m_MaxBytes;
    std::uintmax_t m_Bytes = 0;
    std::int64_t m_Frame = 0;
    float m_FrameSeconds = 0.0f;
    bool m_InFrame = false;
    int m_InBinding = 0;
    bool m_Cut = false;
    bool m_Finished = false;
    std::int64_t m_LastHashSecond = 0;
    // The last scripted deflection seen, so a stick held still is one line, not one per frame.
    const Engine::GameObject* m_StickObject = nullptr; // compared only, never read
    std::string m_StickPath;
    ReplayEvent m_Stick; // the last deflection written; its strings keep their room
    std::string m_Line;  // the line being written
};
} // namespace App
