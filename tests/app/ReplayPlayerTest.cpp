/*
 * Runs the whole game in process, records it to a file and plays that file back, expecting the
 * same summary and state hashes. RunShell is the one way in: it takes command-line arguments and
 * returns the exit code, while a LogCapture set up beforehand shows what the run reported. Other
 * tests alter the recording, the build name or the content between the two runs and expect a
 * refusal or the first differing second. Recordings and summaries lie in a folder of their own for
 * each test, which has to be emptied before the first run writes to it.
 */
#include "app/CommandLine.h"
#include "app/GameShell.h"
#include "app/ReplayFile.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Removes what an earlier test left under the same name, so a stale recording can never stand in
// for one that a run failed to write. The process id separates test programs running at once.
fs::path FreshFolder(const std::string& name)
{
    fs::path folder =
        fs::temp_directory_path() / ("quorvane-replay-tests-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

nlohmann::json ReadJson(const fs::path& path)
{
    std::ifstream file(path);
    // With exceptions turned off, a missing or broken file gives a discarded value instead of
    // throwing out of the test.
    return nlohmann::json::parse(file, nullptr, false);
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Returns what the shell's Run returns. Arguments that make the parser want to exit are recorded
// as a failure together with the parser's output. Standard output is captured and dropped, so a
// test has to look at the log or at written files.
int RunShell(std::vector<std::string> args, const fs::path& contentDir = QUORVANE_CONTENT_DIR)
{
    auto parsed = App::ParseCommandLine(args);
    EXPECT_FALSE(parsed.ExitCode) << parsed.Output;
    ::testing::internal::CaptureStdout();
    int code = -1;
    {
        // The block destroys the shell before the capture ends and before the caller reads any
        // file, so whatever the shell does on its way out is finished by then.
        App::GameShell shell(parsed.Options, contentDir);
        code = shell.Run();
    }
    ::testing::internal::GetCapturedStdout();
    return code;
}

struct RecordedRun
{
    // Serves both as the folder's name and as the test's suffix. GoogleTest accepts only letters,
    // digits and underscores there, and each name has to be unique in the suite.
    const char* Name;
    std::vector<std::string> Args;
};

class ReplayOfARecordedRun : public ::testing::TestWithParam<RecordedRun>
{
};

// The second run gets neither the mode, the seed nor --autoplay, so whatever it needs for the same
// result must come out of the recording.
TEST_P(ReplayOfARecordedRun, PlaysBackToTheSameSummaryAndStateHashesWithoutTheAutopilot)
{
    const fs::path folder = FreshFolder(GetParam().Name);
    std::vector<std::string> record = GetParam().Args;
    for (const std::string& arg :
         {std::string("--headless"), std::string("--record"), (folder / "R").string(),
          std::string("--summary-json"), (folder / "recorded.json").string()})
    {
        record.push_back(arg);
    }
    ASSERT_EQ(RunShell(record), 0);
    // The lambda lets the file be const and still reports the load error. The ASSERT after it has
    // to stay outside, because it needs to return from the test itself.
    const std::optional<App::ReplayFile> file = [&]
    {
        std::string error;
        auto loaded = App::ReplayFile::Load(folder / "R", error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }();
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Frames);
    // A hash is taken once per 60 frames, so five of them mean at least 300 frames. A run that
    // ended at once would make the comparison worthless.
    EXPECT_GE(file->Hashes.size(), 5u);
    EXPECT_FALSE(file->Events.empty()); // the autopilot's touches are in it
    EXPECT_EQ(file->Summary, ReadJson(folder / "recorded.json"));

    // Created after the recording, so the count below covers only lines of the playback.
    Engine::LogCapture log;
    ASSERT_EQ(RunShell({"--headless", "--replay", (folder / "R").string(), "--summary-json",
                        (folder / "replayed.json").string()}),
              0);
    EXPECT_EQ(ReadJson(folder / "replayed.json"), ReadJson(folder / "recorded.json"));
    // The full text is matched, with the frame and hash counts taken from the file. This shows
    // that the player compared everything the recording holds.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info,
                        "Replay " + (folder / "R").string() + ": the same run as recorded (" +
                            std::to_string(*file->Frames) + " frames, " +
                            std::to_string(file->Hashes.size()) + " state hashes and the summary match)."),
              1);
}

INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayOfARecordedRun,
    ::testing::Values(
        // Played to its end: the level is won.
        RecordedRun{"level", {"--autoplay", "--mode", "level", "--level", "9003", "--seed", "4"}},
        RecordedRun{"survival", {"--autoplay", "--mode", "survival", "--seed", "7", "--frames", "1800"}},
        // The menus' buttons and the level select are touched too.
        RecordedRun{"menu", {"--autoplay", "--seed", "2", "--frames", "1500"}},
        // Keys of a script reach the game as a player's do (Esc pauses through the bindings).
        RecordedRun{
            "keys",
            {"--mode", "level", "--level", "9001", "--frames", "900", "--press", "W@1-6,J@3,Escape@8"}}),
    [](const ::testing::TestParamInfo<RecordedRun>& info) { return std::string(info.param.Name); });

class ReplayRefusal : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Named after the running test, so the refusal tests do not share a recording.
        m_Folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A failed recording is fatal here and the test body does not run, so a refusal is never
        // tested against a missing file.
        ASSERT_EQ(RunShell({"--headless", "--autoplay", "--mode", "level", "--level", "9001", "--frames",
                            "240", "--record", (m_Folder / "R").string()}),
                  0);
    }

    fs::path m_Folder;
};

TEST_F(ReplayRefusal, AReplayOfChangedContentIsRefused)
{
    const fs::path content = m_Folder / "content";
    // The change is made to a copy, as the other tests keep using the real content folder.
    fs::copy(QUORVANE_CONTENT_DIR, content, fs::copy_options::recursive);
    // One added newline is enough: the content hash covers the bytes of the files, not their
    // meaning.
    std::ofstream(content / "Assets/GameMain/Configs/DefaultConfig.txt", std::ios::app) << "\n";
    Engine::LogCapture log;
    EXPECT_EQ(RunShell({"--headless", "--replay", (m_Folder / "R").string()}, content), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "was recorded with other content (content hash "));
    // The refusal has to come before the game gets going, so there must be no trace of its launch
    // in the log.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "ProcedureLaunch"));
}

TEST_F(ReplayRefusal, AReplayOfAnotherBuildIsRefused)
{
    std::string text = ReadText(m_Folder / "R");
    const std::size_t build = text.find("build ");
    ASSERT_NE(build, std::string::npos);
    // Only the text up to the newline is replaced, so the header keeps its lines. The content hash
    // is left as it was, which makes the build the sole reason for a refusal.
    text.replace(build, text.find('\n', build) - build, "build 9.9.9");
    std::ofstream(m_Folder / "R", std::ios::trunc | std::ios::binary) << text;
    Engine::LogCapture log;
    EXPECT_EQ(RunShell({"--headless", "--replay", (m_Folder / "R").string()}), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "was recorded by quorvane 9.9.9; this is quorvane "));
}

TEST(Replay, AChangedInputIsNamedByTheFirstSecondThatDiffers)
{
    const fs::path folder = FreshFolder("changed");
    ASSERT_EQ(RunShell({"--headless", "--autoplay", "--mode", "level", "--level", "9003", "--seed", "4",
                        "--frames", "900", "--record", (folder / "R").string()}),
              0);
    // The stick turned the other way at the first deflection past frame 400.
    std::istringstream in(ReadText(folder / "R"));
    std::ostringstream out;
    std::string line;
    std::int64_t changedFrame = -1;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::int64_t frame = 0;
        std::string phase, kind;
        // Header lines fail at reading the frame number. A hash line such as "60 hash 1 ..." does
        // give three words, but the third is not "stick". The negative changedFrame lets only the
        // first match through.
        if (changedFrame < 0 && (words >> frame >> phase >> kind) && frame > 400 && kind == "stick")
        {
            std::string path;
            int held = 0;
            float x = 0.0f, y = 0.0f;
            words >> path >> held >> x >> y;
            // The numbers are written with six decimals, fewer than the recorder may use. That
            // does no harm here, since the reversed direction already changes the run.
            line = std::to_string(frame) + " " + phase + " stick " + path + " 1 " + std::to_string(-x) + " " +
                   std::to_string(-y);
            changedFrame = frame;
        }
        out << line << "\n";
    }
    // Proves that a deflection was found and turned. Without one the replay would match and the
    // test would show nothing.
    ASSERT_GT(changedFrame, 0);
    std::ofstream(folder / "R", std::ios::trunc | std::ios::binary) << out.str();

    Engine::LogCapture log;
    EXPECT_EQ(RunShell({"--headless", "--replay", (folder / "R").string()}), 1);
    // The deflection is read at the next frame's input step; the second that frame ends in is the
    // first whose hash can tell.
    const std::int64_t second = (changedFrame + 2 + 59) / 60;
    // The division rounds up. A change in frame 418 is read in frame 419, which is the 420th
    // frame, and (418 + 2 + 59) / 60 gives 7. A change in frame 419 falls one frame later and
    // gives 480 / 60 = 8.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "The replay differs from the recording from second " +
                                                          std::to_string(second) + " of game time on"))
        << "changed frame " << changedFrame;
    // This is a separate message from the one above, with its own wording, and both have to name
    // the same second.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the run differs from the recording from second " +
                                                          std::to_string(second) + " of game time on."));
}

TEST(Replay, AReplayStartsFromTheRecordedSettingsAndNeverTouchesThePlayersFolder)
{
    const fs::path folder = FreshFolder("own-folder");
    const fs::path player = folder / "player";
    fs::create_directories(player);
    const std::vector<std::string> run = {"--headless", "--mode", "level",      "--level",      "9001",
                                          "--frames",   "200",    "--data-dir", player.string()};
    // The first run is there to leave a settings file behind. The second run starts from that
    // file, so its recording has known settings to be compared with.
    ASSERT_EQ(RunShell(run), 0);
    const std::string settingsBefore = ReadText(player / "settings.json");
    ASSERT_EQ(RunShell(run), 0);
    // The player's folder keeps the replay of its last run, whose start holds the settings then.
    const fs::path lastRun = player / std::string(App::GameShell::LastRunReplay);
    std::string error;
    const std::optional<App::ReplayFile> file = App::ReplayFile::Load(lastRun, error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->Header.Settings);
    // Both sides are parsed first, so differences in spacing or key order do not count.
    EXPECT_EQ(nlohmann::json::parse(*file->Header.Settings), nlohmann::json::parse(settingsBefore));

    // Playback uses a copy outside the player's folder. If the replay overwrote the last-run file,
    // the copy would still hold the old text and the final comparison would show it.
    fs::copy_file(lastRun, folder / "R");
    const std::string settingsAfter = ReadText(player / "settings.json");
    // The time is kept as well as the text, because rewriting the file with the same content would
    // go unnoticed by the text alone.
    const auto written = fs::last_write_time(player / "settings.json");
    Engine::LogCapture log;
    ASSERT_EQ(RunShell({"--headless", "--replay", (folder / "R").string(), "--data-dir", player.string()}),
              0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "the same run as recorded"));
    EXPECT_EQ(fs::last_write_time(player / "settings.json"), written);
    EXPECT_EQ(ReadText(player / "settings.json"), settingsAfter);
    EXPECT_EQ(ReadText(lastRun), ReadText(folder / "R")); // a replay keeps no replay of itself
}

TEST(Replay, AWindowedRunOnTheClockReplaysHeadlessAtItsFrameTimesAndScreenSize)
{
    const fs::path folder = FreshFolder("windowed");
    Engine::LogCapture log;
    const int code =
        RunShell({"--autoplay", "--mode", "level", "--level", "9003", "--seed", "4", "--frames", "120",
                  "--width", "800", "--height", "600", "--record", (folder / "R").string(), "--summary-json",
                  (folder / "recorded.json").string()});
    // Only a window that could not open leads to a skip. Another failure of the run goes on to the
    // ASSERT below and fails the test.
    if (code != 0 && log.Contains(Engine::LogLevel::Error, "The game window could not open"))
    {
        GTEST_SKIP() << "no window here";
    }
    ASSERT_EQ(code, 0);
    std::string error;
    // Frames on the real clock vary in length, so their times have to be in the file for a
    // headless run to repeat them.
    const std::optional<App::ReplayFile> file = App::ReplayFile::Load(folder / "R", error);
    ASSERT_TRUE(file) << error;
    EXPECT_FALSE(file->FrameTimes.empty()); // frames of the clock's times
    const auto screen =
        std::find_if(file->Events.begin(), file->Events.end(),
                     [](const App::ReplayEvent& e) { return e.What == App::ReplayEvent::Kind::ScreenSize; });
    ASSERT_NE(screen, file->Events.end());
    // The width given on the command line has to arrive in the x of the event's Stick. The
    // headless replay gets no size of its own and depends on this event.
    EXPECT_EQ(screen->Stick.x, 800.0f);

    ASSERT_EQ(RunShell({"--headless", "--replay", (folder / "R").string(), "--summary-json",
                        (folder / "replayed.json").string()}),
              0);
    EXPECT_EQ(ReadJson(folder / "replayed.json"), ReadJson(folder / "recorded.json"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "the same run as recorded"));
}

TEST(Replay, ARecordingWithoutItsEndPlaysWhatItHoldsAndComparesUpToThere)
{
    // As a crash leaves it: no end, no summary.
    const fs::path folder = FreshFolder("no-end");
    ASSERT_EQ(RunShell({"--headless", "--autoplay", "--mode", "survival", "--seed", "3", "--frames", "600",
                        "--record", (folder / "R").string()}),
              0);
    std::string text = ReadText(folder / "R");
    // The leading newline makes the search match only at the start of a line.
    const std::size_t end = text.find("\nend ");
    ASSERT_NE(end, std::string::npos);
    // Keeps the newline that closes the line before, so what is left ends on a complete line, and
    // drops the end line and all that follows it.
    text.resize(end + 1);
    std::ofstream(folder / "R", std::ios::trunc | std::ios::binary) << text;

    Engine::LogCapture log;
    // A missing end alone is no failure: the exit code is 0 as long as the hashes that are there
    // match.
    EXPECT_EQ(RunShell({"--headless", "--replay", (folder / "R").string()}), 0);
    // At one hash per 60 frames, the 600 recorded frames give the 10 named in the message.
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Info, "Replay " + (folder / "R").string() +
                                              ": the recording has no end (the run stopped before it was "
                                              "written); the 10 state hashes up to there match."),
        1);
}

TEST(Replay, AFailedRunNamesItsReplayInItsLastLogLine)
{
    const fs::path folder = FreshFolder("failed");
    const fs::path content = folder / "content";
    fs::copy(QUORVANE_CONTENT_DIR, content, fs::copy_options::recursive);
    // Truncation leaves a single line as the whole config, and its surplus column makes the load
    // fail. This happens in the copy, so the real content stays usable.
    std::ofstream(content / "Assets/GameMain/Configs/DefaultConfig.txt", std::ios::trunc)
        << "\tScene.Menu\tmenu\t1\tone column too many\n";
    Engine::LogCapture log;
    EXPECT_EQ(RunShell({"--headless", "--frames", "600", "--record", (folder / "R").string()}, content), 1);
    // The lines are read after the shell is gone, so the last one really is the final word of the
    // run. It has to be an error line, so that it still shows where only errors are displayed.
    const std::vector<Engine::LogLine> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().Text, "The replay of this run is " + (folder / "R").string());
    EXPECT_EQ(lines.back().Level, Engine::LogLevel::Error);
}
} // namespace
