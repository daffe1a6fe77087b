/*
 * Checks which paths the animation library reads from disk and how it reports a clip it can not
 * parse. The fixture builds a temporary content tree and writes the same valid clip inside and
 * outside the allowed folder, so the content gives no reason for a refusal. The last test replaces
 * file access with its own loader and needs no tree.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/core/Log.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
using namespace Engine;
namespace fs = std::filesystem;

const char* const Clip = R"({"name": "Idle", "duration": 1.0, "tracks": []})";

// A content folder with one clip, a file beside "Assets/" and a folder outside it.
struct AnimationFiles : ::testing::Test
{
    fs::path Base;
    fs::path Root;
    LogCapture log;
    AnimationFiles()
    {
        // The process id keeps parallel test runs apart, the counter keeps fixtures within one
        // process apart.
        static std::atomic<int> s_Count{0};
        Base = fs::temp_directory_path() /
               ("quorvane-anim-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++));
        Root = Base / "content";
        fs::create_directories(Root / "Assets/GameMain/Animations");
        fs::create_directories(Base / "outside");
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before a test reads them.
        std::ofstream(Root / "Assets/GameMain/Animations/Idle.clip.json") << Clip;
        std::ofstream(Root / "README") << Clip;
        std::ofstream(Base / "outside/Secret.clip.json") << Clip;
    }
    ~AnimationFiles() override
    {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test run.
        std::error_code ec;
        fs::remove_all(Base, ec);
    }
};

TEST_F(AnimationFiles, TheFileLoaderReadsAssetsBelowTheContentFolder)
{
    AnimationLibrary library(Root);
    EXPECT_TRUE(library.LoadClip("Assets/GameMain/Animations/Idle.clip.json"));
}

TEST_F(AnimationFiles, TheFileLoaderRefusesWhatTheAssetStoreRefuses)
{
    AnimationLibrary library(Root);
    EXPECT_FALSE(library.LoadClip("README"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Asset path 'README' is outside 'Assets/GameMain/'."));
    EXPECT_FALSE(library.LoadClip("Assets/GameMain/../README"));
    EXPECT_FALSE(library.LoadClip(Root.string() + "/README"));
}

TEST_F(AnimationFiles, TheFileLoaderDoesNotFollowALinkOutOfTheContentFolder)
{
    std::error_code ec;
    fs::create_symlink(Base / "outside/Secret.clip.json", Root / "Assets/GameMain/Animations/Link.clip.json",
                       ec);
    if (ec)
    {
        GTEST_SKIP() << "no symbolic links here: " << ec.message();
    }
    // The link's own path is a proper asset path, so the check has to look at where it leads.
    AnimationLibrary library(Root);
    EXPECT_FALSE(library.LoadClip("Assets/GameMain/Animations/Link.clip.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "leads outside the content folder"));
}

TEST(AnimationLibrary, NumbersBeyondADoubleFailTheAssetWithItsName)
{
    LogCapture log;
    AnimationLibrary library;
    // The largest double is about 1.8e308, so 1e400 does not fit.
    library.SetLoader([](const std::string&) -> std::optional<std::string>
                      { return R"({"name": "Idle", "duration": 1e400, "tracks": []})"; });
    EXPECT_FALSE(library.LoadClip("Assets/GameMain/Animations/Huge.clip.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assets/GameMain/Animations/Huge.clip.json: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "number overflow"));
    // The loader ignores its path and returns the same text here. A failed clip gives a false
    // result, a failed controller an object without layers.
    const auto controller = library.LoadController("Assets/GameMain/Animations/Huge.controller.json");
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->Layers().empty());
}
} // namespace
