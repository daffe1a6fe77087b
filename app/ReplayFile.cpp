/*
 * Writes and reads a recording as lines of text. The static builders each make one part of it, and
 * Load goes through a file in three stages: header lines up to "start", then lines that begin with
 * a frame number, then only the summary after "end". Input lines go to ReadEvent, which takes the
 * fields in the order AppendEventLine writes them, so a change to one needs the same change in the
 * other. The first bad line ends the load with an error that names it.
 */
#include "app/ReplayFile.h"

#include "engine/core/JsonText.h"

#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <sstream>

namespace App
{
namespace
{
// Shortest text that reads back as the same float: a replay must feed the very same bits. Held in
// place, so a line is written without allocating.
struct ExactText
{
    // Not zero-terminated: only the first Size characters are text, so it is read through View.
    // The longest shortest-form double takes 24 characters, so 32 leave room.
    char Text[32];
    std::size_t Size = 0;
    std::string_view View() const { return {Text, Size}; }
};

// The type decides the digits: the float 0.1f gives "0.1", but the same value widened to double
// gives "0.10000000149011612". Pass a float as a float to keep lines short.
template <typename T> ExactText ExactOf(T value)
{
    ExactText out;
    const auto result = std::to_chars(out.Text, out.Text + sizeof(out.Text), value);
    out.Size = static_cast<std::size_t>(result.ptr - out.Text);
    return out;
}

std::string Exact(double value)
{
    return std::string(ExactOf(value).View());
}

// Takes the next word and wants the whole of it to be the number. For "12x" from_chars stops after
// 12, the end check fails and the result is false, though value already holds 12. A number outside
// the range of T is refused too.
template <typename T> bool ReadNumber(std::istringstream& in, T& value)
{
    std::string word;
    if (!(in >> word))
    {
        return false;
    }
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && ptr == word.data() + word.size();
}

// The same whole-word rule in base 16, with no "0x" in front, as HashLine writes it.
bool ReadHex(std::istringstream& in, std::uint64_t& value)
{
    std::string word;
    if (!(in >> word))
    {
        return false;
    }
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    return ec == std::errc() && ptr == word.data() + word.size();
}

// A letter's place is the number of its phase: AppendPointer indexes with the enum and ReadPointer
// casts the found place back ("m" is 2). The letters must therefore stay in the order of
// Engine::PointerPhase.
constexpr std::string_view PointerPhases = "dumc"; // Down, Up, Move, Cancel

// Eight fields parted by single spaces: phase, pointer id, button, position x and y, screen width
// and height, touch. The caller adds the line break.
void AppendPointer(const Engine::PointerInput& p, std::string& out)
{
    fmt::format_to(std::back_inserter(out), "{0} {1} {2} {3} {4} {5} {6} {7}",
                   PointerPhases[static_cast<std::size_t>(p.Phase)], p.PointerId, static_cast<int>(p.Button),
                   ExactOf(p.Position.x).View(), ExactOf(p.Position.y).View(), ExactOf(p.ScreenSize.x).View(),
                   ExactOf(p.ScreenSize.y).View(), p.IsTouch ? 1 : 0);
}

bool ReadPointer(std::istringstream& in, Engine::PointerInput& p)
{
    std::string phase;
    int button = 0;
    int touch = 0;
    // The phase must be one known letter and the button a number below PointerButtonCount, because
    // both are cast to enums further down. On false, p may be partly filled.
    if (!(in >> phase) || phase.size() != 1 || PointerPhases.find(phase[0]) == std::string_view::npos ||
        !ReadNumber(in, p.PointerId) || !ReadNumber(in, button) || button < 0 ||
        button >= Engine::PointerButtonCount || !ReadNumber(in, p.Position.x) ||
        !ReadNumber(in, p.Position.y) || !ReadNumber(in, p.ScreenSize.x) || !ReadNumber(in, p.ScreenSize.y) ||
        !ReadNumber(in, touch))
    {
        return false;
    }
    p.Phase = static_cast<Engine::PointerPhase>(PointerPhases.find(phase[0]));
    p.Button = static_cast<Engine::PointerButton>(button);
    p.IsTouch = touch != 0;
    return true;
}

// Skips the blanks after the previous word and keeps those inside the text. Gives an empty string
// when nothing is left on the line.
std::string RestOf(std::istringstream& in)
{
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

// Reads what follows the frame number and the phase word. Each kind checks its own fields, and the
// kinds with an on or off state leave it in flag, which becomes Down at the end. On false, e may
// be partly filled, so the caller must drop it.
bool ReadEvent(std::istringstream& in, std::int64_t frame, const std::string& phase, ReplayEvent& e)
{
    using Kind = ReplayEvent::Kind;
    e.Frame = frame;
    e.When = phase == "u" ? ReplayEvent::Phase::InFrame : ReplayEvent::Phase::BeforeTick;
    std::string kind;
    int flag = 0;
    if (!(in >> kind))
    {
        return false;
    }
    if (kind == "key")
    {
        std::string name;
        if (!(in >> name) || !ReadNumber(in, flag))
            return false;
        // Keys are stored by name, so the file does not hang on the numbers of Engine::Key; an
        // unknown name fails the line.
        const std::optional<Engine::Key> key = Engine::KeyFromName(name);
        if (!key)
            return false;
        e.What = Kind::Key;
        e.Code = static_cast<int>(*key);
    }
    else if (kind == "pad")
    {
        // Pad buttons are stored as plain numbers, unlike keys, so the range is checked before
        // Code can be used as an enum value.
        if (!ReadNumber(in, e.Code) || e.Code < 0 || e.Code >= static_cast<int>(Engine::GamepadButtonCount) ||
            !ReadNumber(in, flag))
            return false;
        e.What = Kind::PadButton;
    }
    else if (kind == "axis")
    {
        if (!ReadNumber(in, e.Code) || e.Code < 0 || e.Code >= static_cast<int>(Engine::GamepadAxisCount) ||
            !ReadNumber(in, e.Value))
            return false;
        e.What = Kind::PadAxis;
    }
    else if (kind == "ptr" || kind == "tap")
    {
        // Both kinds carry the same fields; only the leading word tells a queued event from one
        // dispatched at once.
        if (!ReadPointer(in, e.Pointer))
            return false;
        e.What = kind == "ptr" ? Kind::QueuedPointer : Kind::ScriptPointer;
    }
    else if (kind == "stick")
    {
        if (!(in >> e.Path) || !ReadNumber(in, flag) || !ReadNumber(in, e.Stick.x) ||
            !ReadNumber(in, e.Stick.y))
            return false;
        e.What = Kind::Stick;
    }
    else if (kind == "bind")
    {
        std::string what;
        if (!(in >> what))
            return false;
        if (what == "key")
        {
            std::string name;
            // A missing name and an unknown one both end up as nullopt, so one check covers them.
            const std::optional<Engine::Key> key = (in >> name) ? Engine::KeyFromName(name) : std::nullopt;
            if (!key)
                return false;
            e.What = Kind::KeyBinding;
            e.Code = static_cast<int>(*key);
        }
        else if (what == "pad")
        {
            if (!ReadNumber(in, e.Code) || e.Code < 0 ||
                e.Code >= static_cast<int>(Engine::GamepadButtonCount))
                return false;
            e.What = Kind::PadBinding;
        }
        else
        {
            return false;
        }
    }
    else if (kind == "screen")
    {
        // Written as !(x > 0) so that NaN, for which every comparison is false, is refused along
        // with zero and negative sizes.
        if (!ReadNumber(in, e.Stick.x) || !ReadNumber(in, e.Stick.y) || !(e.Stick.x > 0.0f) ||
            !(e.Stick.y > 0.0f))
            return false;
        e.What = Kind::ScreenSize;
    }
    else if (kind == "focus")
    {
        if (!ReadNumber(in, flag))
            return false;
        e.What = Kind::Focus;
    }
    else if (kind == "host")
    {
        if (!(in >> e.Path))
            return false;
        // The payload runs to the end of the line and may hold spaces, so this kind returns before
        // the check for extra words.
        e.Text = RestOf(in);
        e.What = Kind::Host;
        return true;
    }
    else
    {
        return false;
    }
    // Kinds that read no flag still have 0 here, so their Down stays false.
    e.Down = flag != 0;
    // Anything left over fails the line: "focus 1 0" reads the flag 1, then finds the extra "0".
    std::string extra;
    return !(in >> extra);
}
} // namespace

// Load takes the lines between the first one and "start" in any order, but refuses a word it does
// not know, so a new line here needs its branch there.
std::string ReplayFile::HeaderText(const ReplayHeader& h)
{
    std::string text = fmt::format("{0} {1}\n", Magic, FormatVersion);
    text += fmt::format("build {0}\n", h.Build);
    text += fmt::format("content {0}\n", h.Content);
    text += fmt::format("seed {0}\n", h.Seed);
    text += fmt::format("frame-seconds {0}\n", Exact(h.FrameSeconds));
    // An empty mode would leave a line with no value, which Load refuses, so it is written as
    // "menu" and turned back into empty on reading.
    text += fmt::format("mode {0}\n", h.Mode.empty() ? "menu" : h.Mode);
    text += fmt::format("level {0}\n", h.Level);
    text += fmt::format("autoplay {0}\n", h.Autoplay ? 1 : 0);
    text += fmt::format("locale {0}\n", h.Locale);
    text += fmt::format("host {0}\n", h.Host);
    text += fmt::format("app-type {0}\n", h.AppType);
    text += fmt::format("channel {0}\n", h.Channel);
    if (h.Settings)
    {
        // Text that did not parse may contain line breaks, so it is written as a quoted JSON
        // string, where they are escaped. Settings that are JSON go out as they are and must
        // already be one line.
        text += h.RawSettings ? fmt::format("settings-text {0}\n", nlohmann::json(*h.Settings).dump())
                              : fmt::format("settings {0}\n", *h.Settings);
    }
    text += "start\n";
    return text;
}

std::string ReplayFile::EventLine(const ReplayEvent& event)
{
    std::string line;
    AppendEventLine(event, line);
    return line;
}

// Each line is the frame, then "b" (before the tick) or "u" (inside the frame), then the kind's
// word and its fields. Gaining focus before the tick of frame 120 gives "120 b focus 1".
void ReplayFile::AppendEventLine(const ReplayEvent& e, std::string& out)
{
    using Kind = ReplayEvent::Kind;
    auto to = std::back_inserter(out);
    fmt::format_to(to, "{0} {1} ", e.Frame, e.When == ReplayEvent::Phase::InFrame ? "u" : "b");
    switch (e.What)
    {
    case Kind::Key:
        fmt::format_to(to, "key {0} {1}\n", Engine::KeyName(static_cast<Engine::Key>(e.Code)),
                       e.Down ? 1 : 0);
        break;
    case Kind::PadButton:
        fmt::format_to(to, "pad {0} {1}\n", e.Code, e.Down ? 1 : 0);
        break;
    case Kind::PadAxis:
        fmt::format_to(to, "axis {0} {1}\n", e.Code, ExactOf(e.Value).View());
        break;
    case Kind::QueuedPointer:
    case Kind::ScriptPointer:
        out += e.What == Kind::QueuedPointer ? "ptr " : "tap ";
        AppendPointer(e.Pointer, out);
        out += '\n';
        break;
    case Kind::Stick:
        fmt::format_to(to, "stick {0} {1} {2} {3}\n", e.Path, e.Down ? 1 : 0, ExactOf(e.Stick.x).View(),
                       ExactOf(e.Stick.y).View());
        break;
    case Kind::ScreenSize:
        fmt::format_to(to, "screen {0} {1}\n", ExactOf(e.Stick.x).View(), ExactOf(e.Stick.y).View());
        break;
    case Kind::KeyBinding:
        fmt::format_to(to, "bind key {0}\n", Engine::KeyName(static_cast<Engine::Key>(e.Code)));
        break;
    case Kind::PadBinding:
        fmt::format_to(to, "bind pad {0}\n", e.Code);
        break;
    case Kind::Focus:
        fmt::format_to(to, "focus {0}\n", e.Down ? 1 : 0);
        break;
    case Kind::Host:
        fmt::format_to(to, "host {0} {1}\n", e.Path, e.Text);
        break;
    }
}

// The hash is padded to 16 hex digits: frame 600, second 10 and hash 255 give "600 hash 10
// 00000000000000ff".
std::string ReplayFile::HashLine(std::int64_t frame, std::int64_t second, std::uint64_t hash)
{
    return fmt::format("{0} hash {1} {2:016x}\n", frame, second, hash);
}

std::string ReplayFile::FrameTimeLine(std::int64_t frame, float seconds)
{
    return fmt::format("{0} dt {1}\n", frame, ExactOf(seconds).View());
}

std::string ReplayFile::CutLine(std::int64_t frame)
{
    return fmt::format("{0} cut\n", frame);
}

// dump() without an indent puts no line breaks in the JSON, so the summary stays on the one line
// Load expects.
std::string ReplayFile::EndText(std::int64_t frames, const nlohmann::json& summary)
{
    return fmt::format("end {0}\nsummary {1}\n", frames, summary.dump());
}

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = fmt::format("{0} can not be read", path.string());
        return std::nullopt;
    }
    ReplayFile replay;
    ReplayHeader& h = replay.Header;
    std::string line;
    int number = 0;
    auto bad = [&](std::string_view why)
    {
        error = fmt::format("{0}, line {1}: {2}", path.string(), number, why);
        return std::nullopt;
    };
    if (!std::getline(file, line))
    {
        return bad("empty, not a Quorvane replay");
    }
    ++number;
    {
        std::istringstream in(line);
        std::string magic;
        if (!(in >> magic) || magic != Magic || !ReadNumber(in, h.Version))
        {
            return bad("not a Quorvane replay");
        }
        // Checked before any further line is read, since the rules below hold for this format
        // only.
        if (h.Version != FormatVersion)
        {
            return bad(
                fmt::format("a replay of format {0}; this game reads format {1}", h.Version, FormatVersion));
        }
    }
    bool started = false;
    bool ended = false;
    while (std::getline(file, line))
    {
        ++number;
        if (line.empty())
        {
            continue;
        }
        std::istringstream in(line);
        std::string first;
        in >> first;
        if (!started)
        {
            // ok turns false when a known line has a bad value; an unknown word returns at once.
            int flag = 0;
            bool ok = true;
            if (first == "build")
                h.Build = RestOf(in);
            else if (first == "content")
                h.Content = RestOf(in);
            else if (first == "seed")
                ok = ReadNumber(in, h.Seed);
            else if (first == "frame-seconds")
                ok = ReadNumber(in, h.FrameSeconds) && h.FrameSeconds > 0.0;
            else if (first == "mode")
            {
                h.Mode = RestOf(in);
                ok = h.Mode == "menu" || h.Mode == "level" || h.Mode == "survival";
                // Undoes the "menu" that HeaderText writes for an empty mode.
                if (h.Mode == "menu")
                    h.Mode.clear();
            }
            else if (first == "level")
                ok = ReadNumber(in, h.Level);
            else if (first == "autoplay")
                ok = ReadNumber(in, flag), h.Autoplay = flag != 0;
            else if (first == "locale")
                h.Locale = RestOf(in);
            else if (first == "host")
                h.Host = RestOf(in);
            else if (first == "app-type")
                ok = ReadNumber(in, h.AppType);
            else if (first == "channel")
                h.Channel = RestOf(in);
            else if (first == "settings")
            {
                h.Settings = RestOf(in);
                // The JSON is only checked here; Settings keeps the text as written, not a parsed
                // and rewritten copy.
                ok = nlohmann::json::accept(*h.Settings);
            }
            else if (first == "settings-text")
            {
                nlohmann::json text;
                std::string fault;
                // Takes off the quoting HeaderText put on raw text. JSON that is not a string,
                // such as a number, is refused.
                ok = Engine::JsonText::Parse(RestOf(in), "settings-text", text, fault) && text.is_string();
                if (ok)
                    h.Settings = text.get<std::string>();
                h.RawSettings = true;
            }
            else if (first == "start")
                started = true;
            else
                return bad(fmt::format("\"{0}\" is no header line", first));
            if (!ok)
                return bad(fmt::format("a bad {0} line", first));
            continue;
        }
        if (ended)
        {
            if (first != "summary")
                return bad("only the summary follows the end");
            const std::string text = RestOf(in);
            // A player's file: the same bounds as content, so a summary nested past any stack is refused.
            std::string fault;
            if (!Engine::JsonText::Parse(text, "summary", replay.Summary, fault))
                return bad(fmt::format("the summary is no JSON ({0})", fault));
            continue;
        }
        if (first == "end")
        {
            std::int64_t frames = 0;
            if (!ReadNumber(in, frames) || frames < 0)
                return bad("a bad end line");
            replay.Frames = frames;
            ended = true;
            continue;
        }
        std::int64_t frame = 0;
        {
            // The first word is already out of the stream, so it is converted here under the same
            // whole-word rule as ReadNumber. Frame 0 is valid.
            const auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), frame);
            if (ec != std::errc() || ptr != first.data() + first.size() || frame < 0)
                return bad("a line starts with its frame number");
        }
        std::string second;
        in >> second;
        if (second == "hash")
        {
            std::int64_t at = 0;
            std::uint64_t hash = 0;
            if (!ReadNumber(in, at) || !ReadHex(in, hash))
                return bad("a bad hash line");
            // Stored by second of game time, not by the line's frame; a later line for the same
            // second replaces the earlier one.
            replay.Hashes[at] = hash;
        }
        else if (second == "dt")
        {
            float seconds = 0.0f;
            // The negated comparison refuses NaN here as well.
            if (!ReadNumber(in, seconds) || !(seconds > 0.0f))
                return bad("a bad frame time line");
            replay.FrameTimes[frame] = seconds;
        }
        else if (second == "cut")
        {
            // Only noted: reading goes on, so an end and a summary after the cut are still taken.
            replay.CutAt = frame;
        }
        else if (second == "b" || second == "u")
        {
            ReplayEvent event;
            if (!ReadEvent(in, frame, second, event))
                return bad("a bad input line");
            replay.Events.push_back(std::move(event));
        }
        else
        {
            return bad("a bad line");
        }
    }
    // A header that breaks off ends the loop without an error, so it is caught here. A missing
    // "end" is accepted and leaves Frames unset.
    if (!started)
    {
        return bad("the header never ends (no start line)");
    }
    return replay;
}
} // namespace App
