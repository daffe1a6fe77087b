/*
 * Drives a ReplayRecorder on a live application, then reads the written file back and checks which
 * events it holds. The fixture's Start opens a recording at m_Path and Load parses that same path,
 * so a test calls Start, feeds it, calls Finish and only then Load. Keys reach the recorder
 * through the application's InputSystem, while bindings, scripted pointers, sticks and host
 * messages are reported by direct calls. One test also plays its file back through a ReplayPlayer,
 * and the last one checks the note a crashing process prints.
 */
#include "app/ReplayRecorder.h"

#include "app/ControlBindings.h"
#include "app/ReplayCrashNote.h"
#include "app/ReplayFile.h"
#include "app/ReplayHashes.h"
#include "app/ReplayPlayer.h"
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/entry/GameVersion.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using App::ReplayEvent;

// The process id in the folder name keeps test processes that run at the same time out of each
// other's files. Within one process the name alone tells files apart, so each test passes its own.
fs::path TempFile(const std::string& name)
{
    const fs::path folder =
        fs::temp_directory_path() / ("quorvane-recorder-tests-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder / name;
}

class ReplayRecorderTest : public ::testing::Test
{
  protected:
    // Remembers the path for Load as well as opening the recording. Only the size cap test passes
    // its own maxBytes.
    std::unique_ptr<App::ReplayRecorder> Start(const std::string& name,
                                               std::uintmax_t maxBytes = App::ReplayRecorder::DefaultMaxBytes)
    {
        m_Path = TempFile(name);
        App::ReplayHeader header;
        header.Version = App::ReplayFile::FormatVersion;
        // This build's and this content's, so a ReplayPlayer opens it.
        header.Build = std::string(Quorvane::GameVersion());
        header.Content = App::ReplayHashes::Content(QUORVANE_CONTENT_DIR);
        std::string error;
        auto recorder = App::ReplayRecorder::Start(m_App, m_Path, header, error, maxBytes);
        EXPECT_TRUE(recorder) << error;
        return recorder;
    }

    // A file that doesn't parse fails the test with the loader's message and yields an empty
    // ReplayFile, so the caller's checks on Events fail in turn instead of reading an empty
    // optional.
    App::ReplayFile Load() const
    {
        std::string error;
        std::optional<App::ReplayFile> file = App::ReplayFile::Load(m_Path, error);
        EXPECT_TRUE(file) << error;
        return file ? std::move(*file) : App::ReplayFile{};
    }

    Engine::InputSystem& Input() { return *m_App.GetSubsystem<Engine::InputSystem>(); }

    // The recorder is started on this application but lives in the test body, so it is gone before
    // the fixture destroys the application.
    Engine::Application m_App{Engine::ApplicationDesc{}};
    fs::path m_Path;
};

TEST_F(ReplayRecorderTest, InputsAreTaggedWithTheirFrameAndWhetherTheyCameBetweenFramesOrInsideOne)
{
    auto recorder = Start("phases.replay");
    auto status = [] { return std::string(); };
    Input().KeyDown(Engine::Key::W); // before the first frame
    // W went down before any frame was begun, and still counts as frame 0's, BeforeTick.
    recorder->BeginFrame(0, 1.0f / 60.0f);
    Input().KeyDown(Engine::Key::J); // inside it (the autopilot's Update)
    recorder->EndFrame(status);
    // Frame 0 has ended, so this release belongs to frame 1 although BeginFrame(1) is never
    // called.
    Input().KeyUp(Engine::Key::W); // before the second
    Input().KeyUp(Engine::Key::W); // already up: nothing reached the game
    recorder->Finish(1, nlohmann::json::object());
    const App::ReplayFile file = Load();
    // Four calls, three events: W down, J down and W up. The second release of W changed no key
    // state and leaves no event.
    ASSERT_EQ(file.Events.size(), 3u);
    EXPECT_EQ(file.Events[0].Frame, 0);
    EXPECT_EQ(file.Events[0].When, ReplayEvent::Phase::BeforeTick);
    EXPECT_EQ(file.Events[1].Frame, 0);
    EXPECT_EQ(file.Events[1].When, ReplayEvent::Phase::InFrame);
    EXPECT_EQ(file.Events[2].Frame, 1);
    EXPECT_EQ(file.Events[2].When, ReplayEvent::Phase::BeforeTick);
    EXPECT_FALSE(file.Events[2].Down);
}

// The host services deliver a message inside a frame, after the frame's own inputs; the replay
// posts it before that frame's Tick, so the same frame's delivery hands it over again.
TEST_F(ReplayRecorderTest, AHostMessageIsPlayedBackBeforeTheTickOfTheFrameThatDeliveredIt)
{
    auto recorder = Start("host.replay");
    auto status = [] { return std::string(); };
    // An empty frame 0 comes first, so the message's frame number is 1 and playback can show that
    // nothing arrives too early.
    recorder->BeginFrame(0, 1.0f / 60.0f);
    recorder->EndFrame(status);
    recorder->BeginFrame(1, 1.0f / 60.0f);
    Input().KeyDown(Engine::Key::J); // inside the frame, before the delivery
    // The payload has a line break and a backslash in it; the comparison after playback fails
    // unless both survive being written and read.
    recorder->HostMessage("GameFramework.OnRewardedVideoAdSuccess", "Setting.AddCoin\nline \\ two");
    recorder->EndFrame(status);
    recorder->Finish(2, nlohmann::json::object());
    const App::ReplayFile file = Load();
    // Events keep the order they were recorded in: J is first and the message second, even though
    // the message is tagged with the earlier phase of the same frame.
    ASSERT_EQ(file.Events.size(), 2u);
    EXPECT_EQ(file.Events[1].What, ReplayEvent::Kind::Host);
    EXPECT_EQ(file.Events[1].Frame, 1);
    EXPECT_EQ(file.Events[1].When, ReplayEvent::Phase::BeforeTick);

    std::string error;
    std::unique_ptr<App::ReplayPlayer> player = App::ReplayPlayer::Open(m_Path, QUORVANE_CONTENT_DIR, error);
    ASSERT_TRUE(player) << error;
    App::ControlBindings bindings;
    player->Attach(m_App, bindings);
    std::vector<std::pair<std::string, std::string>> delivered;
    player->SetHostSink([&](const std::string& name, const std::string& payload)
                        { delivered.emplace_back(name, payload); });
    // The player is stepped by hand, without ticking the application, in the order a frame would
    // use: BeforeTick with the frame number, then InFrame.
    player->BeforeTick(0);
    EXPECT_TRUE(delivered.empty());
    player->BeforeTick(1);
    EXPECT_EQ(delivered, (std::vector<std::pair<std::string, std::string>>{
                             {"GameFramework.OnRewardedVideoAdSuccess", "Setting.AddCoin\nline \\ two"}}));
    player->InFrame(); // the key of that frame still comes inside it: nothing is missed
    std::string report;
    // The summary handed in is the same empty object the recording was finished with.
    EXPECT_TRUE(player->Finish(nlohmann::json::object(), report)) << report;
}

TEST_F(ReplayRecorderTest, WhatTheBindingsDoWithAKeyIsLeftToThemOnReplay)
{
    auto recorder = Start("binding.replay");
    recorder->OnBinding(false, static_cast<int>(Engine::Key::Escape), true);
    Engine::PointerInput click;
    // This pointer falls between the two OnBinding calls and is left out of the file: replaying
    // the key makes the bindings click again, so a recorded click would come twice. The same
    // pointer after the second call is kept, which makes two events out of four calls.
    recorder->OnScriptPointer(click); // the pause button the key clicked
    recorder->OnBinding(false, static_cast<int>(Engine::Key::Escape), false);
    recorder->OnScriptPointer(click); // the autopilot's own touch
    recorder->Finish(0, nlohmann::json::object());
    const App::ReplayFile file = Load();
    ASSERT_EQ(file.Events.size(), 2u);
    EXPECT_EQ(file.Events[0].What, ReplayEvent::Kind::KeyBinding);
    EXPECT_EQ(file.Events[1].What, ReplayEvent::Kind::ScriptPointer);
}

TEST_F(ReplayRecorderTest, AStickHeldStillIsOneLineAndFoundAgainByItsPlace)
{
    Engine::GameObject& canvas = m_App.DontDestroyScene().CreateGameObject("Canvas");
    // Other takes the first place under Canvas, so Stick is the second child and its path ends in
    // 1. The path is made of places, not names.
    Engine::GameObject& other = m_App.DontDestroyScene().CreateGameObject("Other");
    Engine::GameObject& stick = m_App.DontDestroyScene().CreateGameObject("Stick");
    other.GetTransform().SetParent(&canvas.GetTransform());
    stick.GetTransform().SetParent(&canvas.GetTransform());
    EXPECT_EQ(App::ReplayRecorder::PathOf(m_App, stick), "0/0/1");

    auto recorder = Start("stick.replay");
    // Three equal reports make one event; the changed y and the release add one each, so five
    // calls give three events.
    for (int i = 0; i < 3; ++i)
        recorder->OnScriptedStick(stick, true, Engine::Vec2(0.5f, 0.25f));
    recorder->OnScriptedStick(stick, true, Engine::Vec2(0.5f, 0.3f));
    recorder->OnScriptedStick(stick, false, Engine::Vec2(0.0f));
    recorder->Finish(0, nlohmann::json::object());
    const App::ReplayFile file = Load();
    ASSERT_EQ(file.Events.size(), 3u);
    EXPECT_EQ(file.Events[0].Path, "0/0/1");
    // Compared exactly, not within a tolerance: 0.3 has no exact binary form, so the file has to
    // give back the very same float.
    EXPECT_EQ(file.Events[1].Stick.y, 0.3f);
    EXPECT_FALSE(file.Events[2].Down);
}

TEST_F(ReplayRecorderTest, PastItsSizeCapItStopsWithACutLineAndStillEnds)
{
    // A cap of 400 bytes is far too small for the 200 key changes made below, so recording has to
    // stop on the way.
    auto recorder = Start("capped.replay", 400);
    for (int frame = 0; frame < 100; ++frame)
    {
        recorder->BeginFrame(frame, 1.0f / 60.0f);
        recorder->EndFrame([] { return std::string(); });
        Input().KeyDown(Engine::Key::Space);
        Input().KeyUp(Engine::Key::Space);
    }
    recorder->Finish(100, nlohmann::json{{"frames", 100}});
    EXPECT_TRUE(recorder->Cut());
    // The 64 bytes on top leave room for what is still written once the cap is reached, the cut
    // line and the ending with its frame count and summary.
    EXPECT_LE(fs::file_size(m_Path), 400u + 64u);
    const App::ReplayFile file = Load();
    ASSERT_TRUE(file.CutAt);
    EXPECT_LT(file.Events.size(), 200u);
    EXPECT_EQ(file.Frames, 100);
    EXPECT_EQ(file.Summary["frames"], 100);
}

// The note is the last line, unless a sanitizer's own handler, to which the note hands the signal
// on, reports the crash after it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANE_SANITIZED_SIGNALS 1
#endif
#endif
#if defined(QUORVANE_SANITIZED_SIGNALS)
constexpr const char* CrashNoteExpected =
    "Quorvane crashed; the replay of this run is /somewhere/last-run.replay\n";
#else
// The closing $ ties the match to the end of the child's error output, so text printed after the
// note fails the test.
constexpr const char* CrashNoteExpected =
    "Quorvane crashed; the replay of this run is /somewhere/last-run.replay\n$";
#endif

TEST(ReplayCrashNote, ACrashNamesTheRunsReplayInItsLastLine)
{
    // In this style the child process starts the test binary afresh instead of carrying on from a
    // bare fork, which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            App::ReplayCrashNote::Arm("/somewhere/last-run.replay");
            std::raise(SIGSEGV);
        },
        CrashNoteExpected);
    // The Arm above ran only in the child that died, so this process arms its own note before
    // checking that Disarm empties it.
    App::ReplayCrashNote::Arm("/x.replay");
    App::ReplayCrashNote::Disarm();
    EXPECT_STREQ(App::ReplayCrashNote::Line(), "");
}
} // namespace
