#pragma once

#include "app/ReplayEvent.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace App
{
// How a recorded run started: what must be the same for it to play back the same.
struct ReplayHeader
{
    int Version = 0;
    std::string Build;   // the game's version
    std::string Content; // hash of the content folder (ReplayHashes::Content)
    std::uint64_t Seed = 1;
    double FrameSeconds = 1.0 / 60.0;
    std::string Mode; // "level", "survival" or empty (from the menu)
    int Level = 9001;
    bool Autoplay = false; // the autopilot's object was in the run (it shapes the frame)
    std::string Locale;    // what LC_ALL, LC_MESSAGES or LANG said (the system language)
    // The settings file at the start: one line of JSON, or (RawSettings) its text when it did not
    // parse; none when there was no file.
    std::optional<std::string> Settings;
    bool RawSettings = false;
    std::string Host = "none";  // the host kind (desktop, jvm, none); its messages come as host events
    int AppType = 0;            // what the host answers to GetAppType
    std::string Channel = "Hw"; // the build's operating channel
};

// A recording in the replay format (docs/REPLAYS.md): the header, then one line per input and per
// state hash, then the end with the run's summary. The text of each part is made here, so the
// writer and the reader can not disagree.
class ReplayFile
{
  public:
    static constexpr std::string_view Magic = "quorvane-replay";
    static constexpr int FormatVersion = 1;

    // The whole file, or nullopt and `error`: not a replay, another format version, a bad line (named
    // by its number).
    static std::optional<ReplayFile> Load(const std::filesystem::path& path, std::string& error);

    static std::string HeaderText(const ReplayHeader& header);
    static std::string EventLine(const ReplayEvent& event);
    // The same line appended to `out` (no allocation once `out` has room).
    static void AppendEventLine(const ReplayEvent& event, std::string& out);
    static std::string HashLine(std::int64_t frame, std::int64_t second, std::uint64_t hash);
    static std::string CutLine(std::int64_t frame);
    // A frame whose time was not the header's (windowed runs on the clock).
    static std::string FrameTimeLine(std::int64_t frame, float seconds);
    static std::string EndText(std::int64_t frames, const nlohmann::json& summary);

    ReplayHeader Header;
    std::vector<ReplayEvent> Events;              // in the order they reached the engine
    std::map<std::int64_t, std::uint64_t> Hashes; // by second of game time
    std::map<std::int64_t, float> FrameTimes;     // frames not of the header's frame time
    std::optional<std::int64_t> Frames;           // the recorded run's length; none when it never ended
    std::optional<std::int64_t> CutAt;            // the size cap stopped the recording at this frame
    nlohmann::json Summary;
};
} // namespace App
