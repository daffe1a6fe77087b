/*
 * Runs GameShell, and the sandbox scene it can show, and checks what comes out: exit codes, the
 * statistics and summary JSON, and the frames themselves. The shell tests parse a command line,
 * run a shell in a data folder of their own and read the files it left there. Tests of the
 * overlays compare screenshots of separate runs that differ only in the scripted keys, which works
 * because headless time moves in fixed steps. Drawing needs OpenGL, so the picture tests skip
 * themselves where the first shot cannot be had.
 */
#include "app/GameShell.h"

#include "app/CommandLine.h"
#include "app/SandboxScene.h"
#include "engine/app/Application.h"
#include "engine/assets/ImageCodec.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// GameRunTest.cpp builds its folders under the same root. With both files' tests in one process, a
// name used twice would make the second test delete the first one's files.
fs::path FreshFolder(const char* name)
{
    // Per process: test runs of several checkouts may share the machine's temp folder.
    fs::path folder = fs::temp_directory_path() / ("quorvane-app-tests-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

nlohmann::json ReadJson(const fs::path& path)
{
    std::ifstream file(path);
    // A file that is missing or does not parse gives a discarded value instead of an exception.
    return nlohmann::json::parse(file, nullptr, false);
}

TEST(SandboxScene, HasWhatTheEngineSandboxShows)
{
    Engine::Application app(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR});
    std::string error;
    ASSERT_TRUE(App::SandboxScene::Load(app, "Sandbox", error)) << error;
    Engine::RenderWorld& world = *Engine::RenderWorld::Of(app);
    ASSERT_NE(Engine::Camera::Main(app), nullptr);
    EXPECT_NE(world.MainLight(), nullptr);
    EXPECT_NE(app.FindObjectOfType<Engine::ParticleSystem>(), nullptr);
    EXPECT_NE(app.FindObjectOfType<Engine::LineRenderer>(), nullptr);
    // One camera drawing into the texture named MiniMap is enough; the others may draw anywhere.
    bool minimap = false;
    for (const Engine::Camera* c : world.Cameras())
    {
        minimap = minimap || c->TargetTexture == "MiniMap";
    }
    EXPECT_TRUE(minimap);
    EXPECT_GT(world.Renderers().size(), 50u); // a few blocks of buildings
}

TEST(SandboxScene, AnUnknownSceneNamesItsFile)
{
    Engine::Application app(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR});
    std::string error;
    EXPECT_FALSE(App::SandboxScene::Load(app, "NoSuchScene", error));
    EXPECT_NE(error.find("NoSuchScene.scene.json"), std::string::npos) << error;
}

TEST(GameShell, AHeadlessRunTicksTheFixedFrameTimeAndWritesItsStatistics)
{
    const fs::path folder = FreshFolder("headless");
    auto parsed = App::ParseCommandLine({"--headless", "--frames", "90", "--fixed-dt", "0.02", "--data-dir",
                                         folder.string(), "--stats-json", (folder / "stats.json").string()});
    ASSERT_FALSE(parsed.ExitCode);
    App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
    EXPECT_EQ(shell.Run(), 0);
    const nlohmann::json stats = ReadJson(folder / "stats.json");
    ASSERT_TRUE(stats.is_object());
    EXPECT_EQ(stats["frames"], 90);
    // 90 frames of 0.02 s make 1.8 s, whatever the run took in real time; the tolerance is for the
    // rounding of the added steps.
    EXPECT_NEAR(stats["gameSeconds"].get<double>(), 1.8, 1e-3);
    EXPECT_TRUE(stats.contains("frameMsMedian"));
    EXPECT_TRUE(stats.contains("frameMsP95"));
    EXPECT_TRUE(stats.contains("drawCalls"));
    EXPECT_TRUE(stats.contains("triangles"));
    EXPECT_GE(stats["simulationMsMedian"].get<double>(), 0.0);
    EXPECT_GE(stats["simulationMsP95"].get<double>(), stats["simulationMsMedian"].get<double>());
    EXPECT_TRUE(stats.contains("renderCpuMsMedian"));
    EXPECT_GT(stats["maxRssMb"].get<double>(), 1.0);
    // Only the executable counts allocations; a shell without the counter says it does not know.
    EXPECT_TRUE(stats["allocationsPerFrame"].is_null());
}

TEST(GameShell, TheStatisticsGiveTheMedianFramesAllocationsFromTheCounter)
{
    const fs::path folder = FreshFolder("allocations");
    auto parsed = App::ParseCommandLine({"--headless", "--frames", "30", "--fixed-dt", "0.02", "--data-dir",
                                         folder.string(), "--stats-json", (folder / "stats.json").string()});
    ASSERT_FALSE(parsed.ExitCode);
    App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
    // Read at the start and at the end of each frame: three allocations a frame.
    shell.SetAllocationCounter(
        []() -> std::uint64_t
        {
            static std::uint64_t s_Reads = 0;
            // Reads give 0, 3, 6, 9 and so on: the first frame goes from 0 to 3, the second from 6
            // to 9, three each. One more read within a frame would raise its count to six.
            return 3 * s_Reads++;
        });
    EXPECT_EQ(shell.Run(), 0);
    const nlohmann::json stats = ReadJson(folder / "stats.json");
    ASSERT_TRUE(stats.is_object());
    EXPECT_DOUBLE_EQ(stats["allocationsPerFrame"].get<double>(), 3.0);
}

TEST(GameShell, AHeadlessScreenshotIsTheLastFrameAtTheAskedSize)
{
    const fs::path folder = FreshFolder("screenshot");
    auto parsed = App::ParseCommandLine({"--headless", "--scene", "Sandbox", "--frames", "10", "--width",
                                         "320", "--height", "180", "--data-dir", folder.string(),
                                         "--screenshot", (folder / "shot.png").string(), "--stats-json",
                                         (folder / "stats.json").string()});
    ASSERT_FALSE(parsed.ExitCode);
    App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
    const int code = shell.Run();
    const nlohmann::json stats = ReadJson(folder / "stats.json");
    // A failed run without a picture is taken for a machine that cannot draw. A failure that did
    // leave a picture goes on to the ASSERT below.
    if (code != 0 && !fs::exists(folder / "shot.png"))
    {
        GTEST_SKIP() << "no OpenGL here to draw with";
    }
    ASSERT_EQ(code, 0);
    std::ifstream file(folder / "shot.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto image = Engine::ImageCodec::DecodePng(bytes, "shot", error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width, 320);
    EXPECT_EQ(image->Height, 180);
    EXPECT_GT(stats["drawCalls"].get<int>(), 3);
    EXPECT_GT(stats["triangles"].get<int>(), 500);
}

auto ReadPng(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    // The decoder's message is dropped: callers test the result, which is empty for a missing file
    // as for a broken one.
    return Engine::ImageCodec::DecodePng(bytes, "shot", error);
}

// The sandbox headless for a few frames with a script, its last frame shot.
auto ShotWithKeys(const fs::path& folder, const std::string& keys)
{
    // 20 frames are a third of a second at 60 a second, so keys have to be pressed before 0.33 to
    // show in the shot.
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Sandbox",
                                     "--frames",
                                     "20",
                                     "--width",
                                     "320",
                                     "--height",
                                     "180",
                                     "--data-dir",
                                     folder.string(),
                                     "--screenshot",
                                     (folder / "shot.png").string()};
    // With no keys --press is left out altogether, not given an empty script.
    if (!keys.empty())
    {
        args.insert(args.end(), {"--press", keys});
    }
    auto parsed = App::ParseCommandLine(args);
    EXPECT_FALSE(parsed.ExitCode) << parsed.Output;
    App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
    const int code = shell.Run();
    // A failed run gives an empty image of ReadPng's type without looking at the file: the folder
    // may still hold the shot of an earlier call.
    return code == 0 ? ReadPng(folder / "shot.png") : decltype(ReadPng(folder)){};
}

TEST(GameShell, F1FromAScriptShowsTheHelpAsTheKeyboardDoes)
{
    const fs::path folder = FreshFolder("help");
    // The run without keys is also the test for OpenGL. Once it has drawn, a later empty image is
    // a failure and no reason to skip.
    const auto plain = ShotWithKeys(folder, "");
    if (!plain)
    {
        GTEST_SKIP() << "no OpenGL here to draw with";
    }
    const auto help = ShotWithKeys(folder, "F1@0.1");
    ASSERT_TRUE(help);
    ASSERT_EQ(help->Pixels.size(), plain->Pixels.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < plain->Pixels.size(); ++i)
    {
        changed += plain->Pixels[i] != help->Pixels[i] ? 1 : 0;
    }
    // The overlay covers a good part of the small frame.
    EXPECT_GT(changed, plain->Pixels.size() / 10);
    // Pressed twice, it is gone again.
    const auto twice = ShotWithKeys(folder, "F1@0.1,F1@0.2");
    ASSERT_TRUE(twice);
    // Two runs must match to the last value, so anything random or tied to real time in the
    // sandbox's picture would break this line.
    EXPECT_EQ(twice->Pixels, plain->Pixels);
}

// A level headless for two seconds with a script, its last frame shot.
auto LevelShotWithKeys(const fs::path& folder, const std::string& keys)
{
    // Keys pressed at 1 and 1.5, as below, both fall within the 120 frames and leave at least half
    // a second, 30 frames, before the shot.
    std::vector<std::string> args = {
        "--headless", "--mode",     "level",         "--level",      "9001",
        "--frames",   "120",        "--width",       "640",          "--height",
        "360",        "--data-dir", folder.string(), "--screenshot", (folder / "shot.png").string()};
    if (!keys.empty())
    {
        args.insert(args.end(), {"--press", keys});
    }
    auto parsed = App::ParseCommandLine(args);
    EXPECT_FALSE(parsed.ExitCode) << parsed.Output;
    App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
    const int code = shell.Run();
    return code == 0 ? ReadPng(folder / "shot.png") : decltype(ReadPng(folder)){};
}

std::size_t ChangedPixels(const Engine::Texture& a, const Engine::Texture& b)
{
    std::size_t changed = 0;
    // Stops at the end of the shorter image, so a difference in size is not counted.
    for (std::size_t i = 0; i < a.Pixels.size() && i < b.Pixels.size(); ++i)
    {
        changed += a.Pixels[i] != b.Pixels[i] ? 1 : 0;
    }
    return changed;
}

TEST(GameShell, F2ShowsTheDebugWindowsOverALevelAndF3DrawsTheNavMeshUnderThem)
{
    const fs::path folder = FreshFolder("debug-windows");
    const auto plain = LevelShotWithKeys(folder, "");
    if (!plain)
    {
        GTEST_SKIP() << "no OpenGL here to draw with";
    }
    const auto windows = LevelShotWithKeys(folder, "F2@1");
    const auto navMesh = LevelShotWithKeys(folder, "F2@1,F3@1.5");
    ASSERT_TRUE(windows && navMesh);
    // The windows cover much of the frame, the nav mesh's lines some of what is left.
    EXPECT_GT(ChangedPixels(*plain, *windows), plain->Pixels.size() / 5);
    // Measured against the shot with the windows, not the plain one, so that only what F3 added
    // counts: more than one value in a hundred has to differ.
    EXPECT_GT(ChangedPixels(*windows, *navMesh), plain->Pixels.size() / 100);
}

TEST(GameShell, F12FromAScriptSavesAScreenshotIntoTheDataFolderHeadless)
{
    const fs::path folder = FreshFolder("f12");
    // No --screenshot here: the picture has to come from the key, pressed at 0.05 s, about the
    // third of the ten frames.
    auto parsed =
        App::ParseCommandLine({"--headless", "--scene", "Sandbox", "--frames", "10", "--width", "320",
                               "--height", "180", "--data-dir", folder.string(), "--press", "F12@0.05"});
    ASSERT_FALSE(parsed.ExitCode) << parsed.Output;
    App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
    const int code = shell.Run();
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        // rfind from position 0 tests for the prefix only. A log named quorvane.log has no dash
        // there and no .png, so it is passed over.
        if (entry.path().filename().string().rfind("quorvane-", 0) == 0 && entry.path().extension() == ".png")
        {
            shots.push_back(entry.path());
        }
    }
    if (code != 0 && shots.empty())
    {
        GTEST_SKIP() << "no OpenGL here to draw with";
    }
    EXPECT_EQ(code, 0);
    ASSERT_EQ(shots.size(), 1u);
    const auto image = ReadPng(shots[0]);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, 320);
}

TEST(GameShell, AHeadlessSandboxWithoutFramesEndsByItself)
{
    const fs::path folder = FreshFolder("sandbox-demo");
    auto parsed = App::ParseCommandLine({"--headless", "--scene", "Sandbox", "--data-dir", folder.string(),
                                         "--summary-json", (folder / "summary.json").string()});
    ASSERT_FALSE(parsed.ExitCode) << parsed.Output;
    App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
    EXPECT_EQ(shell.Run(), 0);
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    // The run ends by game time, and the 0.05 s allowed are three frames at 60 a second.
    EXPECT_NEAR(summary["gameSeconds"].get<double>(), App::GameShell::DemoSeconds, 0.05);
}

TEST(GameShell, AHeadlessRunThatWouldNotEndStopsAtTheCap)
{
    // A key held past the cap keeps the sandbox from ending a few seconds in; long frames make the
    // ten minutes short.
    const fs::path folder = FreshFolder("cap");
    // W is held for 700 s and the cap comes at 600 s, so the key is still down when the shell has
    // to stop.
    auto parsed = App::ParseCommandLine({"--headless", "--scene", "Sandbox", "--fixed-dt", "0.5", "--press",
                                         "W@0-700", "--data-dir", folder.string(), "--summary-json",
                                         (folder / "summary.json").string()});
    ASSERT_FALSE(parsed.ExitCode) << parsed.Output;
    ::testing::internal::CaptureStdout();
    int code = -1;
    {
        // The scope ends the shell before the output is fetched; code is declared outside to
        // outlive it.
        App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
        code = shell.Run();
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    const nlohmann::json summary = ReadJson(folder / "summary.json");
    // Steps of 0.5 s are two frames a second: 10 x 60 x 2 = 1200 frames.
    EXPECT_EQ(summary["frames"], App::GameShell::HeadlessCapMinutes * 60 * 2);
    EXPECT_NE(output.find("stopped after 10 minutes of frame time (--frames N runs longer)"),
              std::string::npos)
        << output;
}

TEST(GameShell, MissingContentFailsTheStart)
{
    const fs::path folder = FreshFolder("nocontent");
    auto parsed = App::ParseCommandLine({"--headless", "--frames", "1", "--data-dir", folder.string()});
    // The folder "nowhere" is never created. Constructing the shell on it must go through; Run is
    // what reports the failure.
    App::GameShell shell(parsed.Options, folder / "nowhere");
    EXPECT_EQ(shell.Run(), 1);
}
} // namespace
