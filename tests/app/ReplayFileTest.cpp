/*
 * Pins down the text format of replays by writing it with ReplayFile's own line functions, or by
 * hand, and reading it back with Load. The order on disk is the header up to its start line, then
 * lines for inputs, frame times and hashes, then the end with its summary. One test demands an
 * exact round trip for each kind of input it lists, and the others cover a recording without an
 * end and texts that must be refused with the right line number. Floats are compared exactly,
 * because a replay has to feed the game the very same values.
 */
#include "app/ReplayFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
using App::ReplayEvent;
using Kind = ReplayEvent::Kind;

// The process id keeps test programs that run at the same time out of each other's files. Within
// one process the same name gives the same path again, so writers truncate the file first.
fs::path TempFile(const std::string& name)
{
    const fs::path folder =
        fs::temp_directory_path() / ("quorvane-replayfile-tests-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder / name;
}

// Leaves the other fields at their defaults. The round trip compares those too, so a value that
// leaks from one kind of event into another is noticed.
ReplayEvent Event(Kind kind, std::int64_t frame, ReplayEvent::Phase when)
{
    ReplayEvent e;
    e.What = kind;
    e.Frame = frame;
    e.When = when;
    return e;
}

TEST(ReplayFile, EveryKindOfInputReadsBackAsWrittenToTheBit)
{
    App::ReplayHeader header;
    header.Version = App::ReplayFile::FormatVersion;
    header.Build = "0.1.0";
    header.Content = "0123456789abcdef";
    // This is the largest 64-bit unsigned value. Reading it as a signed number or by way of a
    // double would change or reject it.
    header.Seed = 18446744073709551615ull;
    header.FrameSeconds = 1.0 / 60.0;
    header.Mode = "survival";
    header.Autoplay = true;
    header.Locale = "ko_KR.UTF-8";
    header.Settings = R"({"Setting.Language":"Korean"})";

    std::vector<ReplayEvent> events;
    ReplayEvent key = Event(Kind::Key, 0, ReplayEvent::Phase::BeforeTick);
    key.Code = static_cast<int>(Engine::Key::Space);
    key.Down = true;
    events.push_back(key);
    ReplayEvent pad = Event(Kind::PadButton, 1, ReplayEvent::Phase::BeforeTick);
    pad.Code = static_cast<int>(Engine::GamepadButton::DpadLeft);
    pad.Down = true;
    events.push_back(pad);
    ReplayEvent axis = Event(Kind::PadAxis, 1, ReplayEvent::Phase::BeforeTick);
    axis.Code = static_cast<int>(Engine::GamepadAxis::LeftY);
    // The sum is about 0.1000001, which six decimals would flatten to 0.1. Writing has to keep
    // enough digits to restore the same float.
    axis.Value = 0.1f + 1.0e-7f;
    events.push_back(axis);
    ReplayEvent pointer = Event(Kind::QueuedPointer, 2, ReplayEvent::Phase::BeforeTick);
    pointer.Pointer.Phase = Engine::PointerPhase::Cancel;
    pointer.Pointer.PointerId = 3;
    pointer.Pointer.Button = Engine::PointerButton::Middle;
    // One third has no finite binary or decimal form, and 719.99994 is the last float below 720.
    // Rounded to six digits it would land on the screen's edge.
    pointer.Pointer.Position = Engine::Vec2(1.0f / 3.0f, 719.99994f);
    pointer.Pointer.ScreenSize = Engine::Vec2(1280.0f, 720.0f);
    pointer.Pointer.IsTouch = true;
    events.push_back(pointer);
    // Shares frame 2 with the event before it but belongs to the other phase, so both the phase
    // and the order within a frame have to survive.
    ReplayEvent tap = Event(Kind::ScriptPointer, 2, ReplayEvent::Phase::InFrame);
    tap.Pointer.Phase = Engine::PointerPhase::Down;
    tap.Pointer.PointerId = 1000;
    tap.Pointer.Position = Engine::Vec2(1591.5f, 683.25f);
    events.push_back(tap);
    ReplayEvent stick = Event(Kind::Stick, 3, ReplayEvent::Phase::InFrame);
    stick.Path = "0/1/0/10";
    stick.Down = true;
    stick.Stick = Engine::Vec2(-0.29562062f, 0.9553054f);
    events.push_back(stick);
    ReplayEvent screen = Event(Kind::ScreenSize, 3, ReplayEvent::Phase::BeforeTick);
    // A screen size travels in the Stick field: x is the width and y the height.
    screen.Stick = Engine::Vec2(1280.0f, 720.0f);
    events.push_back(screen);
    ReplayEvent binding = Event(Kind::KeyBinding, 4, ReplayEvent::Phase::BeforeTick);
    binding.Code = static_cast<int>(Engine::Key::Escape);
    events.push_back(binding);
    ReplayEvent padBinding = Event(Kind::PadBinding, 4, ReplayEvent::Phase::BeforeTick);
    padBinding.Code = static_cast<int>(Engine::GamepadButton::Start);
    events.push_back(padBinding);
    ReplayEvent focus = Event(Kind::Focus, 5, ReplayEvent::Phase::BeforeTick);
    events.push_back(focus);
    ReplayEvent host = Event(Kind::Host, 6, ReplayEvent::Phase::BeforeTick);
    host.Path = "OnRewardedVideoAdSuccess";
    // The quotes and the space matter: words on a line are split at spaces, yet this text must
    // come back whole.
    host.Text = "{\"reward\": 2}";
    events.push_back(host);

    const fs::path path = TempFile("all-kinds.replay");
    {
        // The enclosing block closes the stream, so the text is fully on disk before Load opens
        // the file.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << App::ReplayFile::HeaderText(header);
        for (const ReplayEvent& e : events)
            out << App::ReplayFile::EventLine(e);
        out << App::ReplayFile::FrameTimeLine(6, 0.0171f);
        // Frames count from 0, so 59 is the last of the first sixty and closes second 1. Load
        // files the hash under that second, not under the frame. The value has its top bit set,
        // which a signed 64-bit read could not hold.
        out << App::ReplayFile::HashLine(59, 1, 0xfedcba9876543210ull);
        out << App::ReplayFile::EndText(60, nlohmann::json{{"outcome", "running"}});
    }
    std::string error;
    const std::optional<App::ReplayFile> file = App::ReplayFile::Load(path, error);
    ASSERT_TRUE(file) << error;
    const App::ReplayHeader& h = file->Header;
    EXPECT_EQ(h.Build, header.Build);
    EXPECT_EQ(h.Content, header.Content);
    EXPECT_EQ(h.Seed, header.Seed);
    EXPECT_EQ(h.FrameSeconds, header.FrameSeconds);
    EXPECT_EQ(h.Mode, header.Mode);
    EXPECT_EQ(h.Autoplay, header.Autoplay);
    EXPECT_EQ(h.Locale, header.Locale);
    EXPECT_EQ(h.Settings, header.Settings);
    ASSERT_EQ(file->Events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        SCOPED_TRACE(App::ReplayFile::EventLine(events[i]));
        const ReplayEvent& a = events[i];
        const ReplayEvent& b = file->Events[i];
        // Comparing the written lines shows that a loaded event can be saved again unchanged. The
        // field checks below are still needed, since a field that the writer dropped would be
        // missing from both lines.
        EXPECT_EQ(App::ReplayFile::EventLine(b), App::ReplayFile::EventLine(a));
        EXPECT_EQ(b.What, a.What);
        EXPECT_EQ(b.Frame, a.Frame);
        EXPECT_EQ(b.When, a.When);
        EXPECT_EQ(b.Code, a.Code);
        EXPECT_EQ(b.Down, a.Down);
        EXPECT_EQ(b.Value, a.Value);
        EXPECT_EQ(b.Stick.x, a.Stick.x);
        EXPECT_EQ(b.Stick.y, a.Stick.y);
        EXPECT_EQ(b.Pointer.Position.x, a.Pointer.Position.x);
        EXPECT_EQ(b.Pointer.Position.y, a.Pointer.Position.y);
        EXPECT_EQ(b.Pointer.Phase, a.Pointer.Phase);
        EXPECT_EQ(b.Pointer.Button, a.Pointer.Button);
        EXPECT_EQ(b.Pointer.IsTouch, a.Pointer.IsTouch);
        EXPECT_EQ(b.Path, a.Path);
        EXPECT_EQ(b.Text, a.Text);
    }
    EXPECT_EQ(file->FrameTimes.at(6), 0.0171f);
    EXPECT_EQ(file->Hashes.at(1), 0xfedcba9876543210ull);
    EXPECT_EQ(file->Frames, 60);
    EXPECT_EQ(file->Summary, (nlohmann::json{{"outcome", "running"}}));
}

TEST(ReplayFile, SettingsThatDidNotParseAreKeptAsTheirText)
{
    App::ReplayHeader header;
    // The text is broken JSON and also contains a newline. The header is read line by line, so
    // that newline must be stored in a way that does not split the settings line.
    header.Settings = "{\"broken\": \n";
    header.RawSettings = true;
    const fs::path path = TempFile("raw-settings.replay");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << App::ReplayFile::HeaderText(header);
    std::string error;
    const std::optional<App::ReplayFile> file = App::ReplayFile::Load(path, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Header.Settings, header.Settings);
    EXPECT_TRUE(file->Header.RawSettings);
    // Only the header was written. A missing end is no load error; it shows as an empty Frames.
    EXPECT_FALSE(file->Frames); // a recording without its end
}

TEST(ReplayFile, WhatIsNoReplayOfThisFormatIsRefusedWithItsLine)
{
    const struct
    {
        const char* Text;
        const char* Error;
    } cases[] = {
        {"", "empty, not a Quorvane replay"},
        {"{\"mode\": \"level\"}\n", "line 1: not a Quorvane replay"},
        {"quorvane-replay 2\nstart\n", "line 1: a replay of format 2; this game reads format 1"},
        {"quorvane-replay 1\nbuild 0.1.0\n", "the header never ends (no start line)"},
        {"quorvane-replay 1\ncolour blue\nstart\n", "line 2: \"colour\" is no header line"},
        {"quorvane-replay 1\nseed -4\nstart\n", "line 2: a bad seed line"},
        {"quorvane-replay 1\nstart\n12 b key NoSuchKey 1\n", "line 3: a bad input line"},
        {"quorvane-replay 1\nstart\n12 b stick 0/1 1 0.5\n", "line 3: a bad input line"},
        {"quorvane-replay 1\nstart\n12 b ptr x 1 0 1 1 1 1 1\n", "line 3: a bad input line"},
        {"quorvane-replay 1\nstart\nkey Space 1\n", "line 3: a line starts with its frame number"},
        {"quorvane-replay 1\nstart\n60 hash 1 nothex\n", "line 3: a bad hash line"},
        {"quorvane-replay 1\nstart\nend 10\n3 b focus 1\n", "line 4: only the summary follows the end"},
        {"quorvane-replay 1\nstart\nend 10\nsummary {\"mode\": \n", "line 4: the summary is no JSON"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Text);
        // The cases share one path. Truncation keeps a longer earlier case from leaving its tail
        // behind a shorter one.
        const fs::path path = TempFile("bad.replay");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.Text;
        std::string error;
        EXPECT_FALSE(App::ReplayFile::Load(path, error));
        // Searching for the text, not comparing the whole message, leaves Load free to put more
        // around it.
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
    }
}

TEST(ReplayFile, ASummaryNestedDeeperThanAnyStackIsRefusedNotFollowed)
{
    const fs::path path = TempFile("deep.replay");
    // The brackets balance, so the summary is well-formed JSON that is merely 100000 levels deep.
    // Code that recursed once per level could run out of stack, so Load has to turn it away with
    // the same message as broken JSON.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << "quorvane-replay 1\nstart\nend 10\nsummary " << std::string(100000, '[')
        << std::string(100000, ']') << "\n";
    std::string error;
    EXPECT_FALSE(App::ReplayFile::Load(path, error));
    EXPECT_NE(error.find("line 4: the summary is no JSON"), std::string::npos) << error;
}
} // namespace
