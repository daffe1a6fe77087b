#pragma once

#include "app/DataFolder.h"
#include "app/ReplayFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Engine
{
class Application;
}

namespace App
{
class ControlBindings;
struct LaunchOptions;

// Plays a recorded run back (--replay): the run starts as the recording says (seed, frame time,
// mode, level, the settings in a fresh data folder of its own, the locale), and each frame gets the
// inputs recorded for it at the place in the frame they came: before the Tick, or inside it from
// the ReplayDriver, which stands where the autopilot stood. Live input, --press and the autopilot
// are left out. Each second of game time the state hash is compared with the recorded one; at the
// end the summary is.
//
// Owned by the GameShell, before the application (the data folder outlives the framework's last
// save). Open, then Prepare before the game starts, Attach once it is made, BeforeTick and AfterTick
// round each Tick.
class ReplayPlayer
{
  public:
    // Loads the file and refuses a replay of another build or of other content: nullptr and a
    // message that says which.
    static std::unique_ptr<ReplayPlayer> Open(const std::filesystem::path& file,
                                              const std::filesystem::path& contentDir, std::string& error);

    const ReplayFile& File() const { return m_File; }
    const std::filesystem::path& DataPath() const { return m_Data.Path(); }

    // The options of the recorded start; the data folder a fresh one holding the recorded settings.
    bool Prepare(LaunchOptions& options, std::string& error);
    // Once the game is made, where the autopilot would be attached.
    void Attach(Engine::Application& app, const ControlBindings& bindings);
    // Feeds the inputs that came before frame `frame`'s Tick.
    void BeforeTick(std::int64_t frame);
    // The frame time frame `frame` had.
    float FrameSeconds(std::int64_t frame, float fallback) const;
    // Feeds the inputs that came inside the current frame (from the ReplayDriver's Update).
    void InFrame();
    // After the Tick: the state hash of a second that has passed, compared with the recorded one.
    void AfterTick(const std::function<std::string()>& status);

    // Where host messages go (the host services); without one they are counted and reported.
    using HostSink = std::function<void(const std::string& name, const std::string& payload)>;
    void SetHostSink(HostSink sink) { m_HostSink = std::move(sink); }
    // Where focus changes go (the lifecycle's pause on focus loss); none: only the keys let go,
    // which the recording holds as inputs of their own.
    void SetFocusSink(std::function<void(bool gained)> sink) { m_FocusSink = std::move(sink); }

    std::optional<std::int64_t> FirstDifferentSecond() const { return m_FirstDifference; }
    int ComparedHashes() const { return m_Compared; }
    // At the end: true when the run was the recorded one (every hash and the summary); `report` says
    // what matched or the first second that differs.
    bool Finish(const nlohmann::json& summary, std::string& report) const;

  private:
    explicit ReplayPlayer(ReplayFile file, std::filesystem::path source);
    void Feed(const ReplayEvent& event);
    // Host messages of the current frame were fed before its Tick: passed over where they stand.
    void SkipHostMessages();

    ReplayFile m_File;
    std::filesystem::path m_Source;
    DataFolder m_Data;
    Engine::Application* m_App = nullptr;
    const ControlBindings* m_Bindings = nullptr;
    std::size_t m_Next = 0;
    std::int64_t m_Frame = 0;
    std::int64_t m_LastSecond = 0;
    int m_Compared = 0;
    int m_Missed = 0; // inputs of a frame the replay never reached in time (no driver, no update)
    int m_HostUndelivered = 0;
    std::optional<std::int64_t> m_FirstDifference;
    HostSink m_HostSink;
    std::function<void(bool)> m_FocusSink;
};
} // namespace App
