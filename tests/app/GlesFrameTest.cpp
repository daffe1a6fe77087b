/*
 * Plays the same level twice through the whole game shell, once with the default graphics context
 * and once with --gles, and compares the two screenshots channel by channel. Each run leaves a PNG
 * and a stats JSON in a fresh folder of its own, and both are read back from disk once the shell
 * is gone. The desktop run has to come first, because its missing picture is what skips the test
 * on a machine that can't draw.
 */
#include "app/CommandLine.h"
#include "app/GameShell.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Texture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The process id in the path keeps test processes running side by side apart. Clearing the folder
// means a frame.png left from before can't pass for this run's result.
fs::path FreshFolder(const char* name)
{
    fs::path folder = fs::temp_directory_path() / ("quorvane-app-tests-" + std::to_string(::getpid())) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

struct Frame
{
    // The test takes an empty pointer to mean that the run gave no picture.
    Engine::TexturePtr Image;
    std::string Gl; // the driver's version string
};

// Level 9001 a second and a half in, from the same seed and frame time, drawn headless.
Frame DrawLevelFrame(const fs::path& folder, bool gles)
{
    std::vector<std::string> args = {"--headless",
                                     "--mode",
                                     "level",
                                     "--level",
                                     "9001",
                                     "--frames",
                                     "90",
                                     "--width",
                                     "480",
                                     "--height",
                                     "270",
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--screenshot",
                                     (folder / "frame.png").string(),
                                     "--stats-json",
                                     (folder / "stats.json").string()};
    if (gles)
    {
        args.push_back("--gles");
    }
    auto parsed = App::ParseCommandLine(args);
    EXPECT_FALSE(parsed.ExitCode) << parsed.Output;
    ::testing::internal::CaptureStdout();
    {
        // The inner block destroys the shell before the captured output is dropped and the files
        // are opened.
        App::GameShell shell(parsed.Options, QUORVANE_CONTENT_DIR);
        shell.Run();
    }
    ::testing::internal::GetCapturedStdout();
    Frame frame;
    std::ifstream png(folder / "frame.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    std::string error;
    frame.Image = Engine::ImageCodec::DecodePng(bytes, "frame", error);
    std::ifstream stats(folder / "stats.json");
    // Parsed without exceptions: a missing or broken file gives a value that is_object() turns
    // down, and Gl stays empty.
    const nlohmann::json json = nlohmann::json::parse(stats, nullptr, false);
    if (json.is_object() && json.contains("gl"))
    {
        frame.Gl = json["gl"].get<std::string>();
    }
    return frame;
}

TEST(GlesFrame, ALevelFrameDrawnWithOpenGlEs3MatchesTheOpenGl33Frame)
{
    const Frame desktop = DrawLevelFrame(FreshFolder("frame-gl33"), false);
    if (!desktop.Image)
    {
        GTEST_SKIP() << "no OpenGL here to draw with";
    }
    const Frame es = DrawLevelFrame(FreshFolder("frame-gles30"), true);
    ASSERT_TRUE(es.Image) << "OpenGL 3.3 draws here but OpenGL ES 3.0 did not";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(es.Gl.rfind("OpenGL ES 3", 0), 0u) << es.Gl;
    EXPECT_EQ(desktop.Gl.find("OpenGL ES"), std::string::npos) << desktop.Gl;
    ASSERT_EQ(es.Image->Width, desktop.Image->Width);
    ASSERT_EQ(es.Image->Height, desktop.Image->Height);

    // Drivers may round differently under ES; a few stray pixels and a tiny mean difference are
    // allowed, a missing pass or a wrong shader is not.
    const auto& a = desktop.Image->Pixels;
    const auto& b = es.Image->Pixels;
    double sum = 0.0;
    std::size_t far = 0;
    const std::size_t pixels = a.size() / 4;
    for (std::size_t p = 0; p < pixels; ++p)
    {
        // Channel differences of 10, 25 and 3 add 38 to the sum but count as one far pixel, since
        // the largest is over 24. Alpha is left out.
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
        {
            const int d = std::abs(static_cast<int>(a[p * 4 + c]) - static_cast<int>(b[p * 4 + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        far += worst > 24 ? 1 : 0;
    }
    // For 480 by 270, or 129600 pixels, 648 far ones are already too many.
    EXPECT_LT(sum / static_cast<double>(pixels * 3), 1.5);
    EXPECT_LT(static_cast<double>(far) / static_cast<double>(pixels), 0.005) << far << " pixels differ";
}
} // namespace
