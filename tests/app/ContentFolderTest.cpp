/*
 * Checks the order in which the content folder is looked for, on small trees made in the temporary
 * folder: ../share/games/quorvane seen from the executable's folder, then content beside the
 * executable, then the build's own folder. A candidate needs an Assets folder inside to be chosen.
 */
#include "app/ContentFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

struct ContentFolderTest : ::testing::Test
{
    fs::path root =
        fs::temp_directory_path() / ("quorvane-app-tests-" + std::to_string(::getpid())) / "content-folder";
    // Initialised from root, so it must stay declared after it. It is never created on disk: the
    // fallback comes back as given, whether it exists or not.
    fs::path build = root / "build-content";

    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(root / "usr" / "games");
    }
    void Make(const fs::path& folder) { fs::create_directories(folder / "Assets"); }
};

TEST_F(ContentFolderTest, AnInstalledGameFindsItsContentInShareGamesBesideItsFolder)
{
    Make(root / "usr" / "share" / "games" / "quorvane");
    Make(root / "usr" / "games" / "content"); // the installed tree wins over a loose folder
    // The expected path is resolved too, since the temporary folder may itself be reached through
    // a link.
    EXPECT_EQ(App::ResolveContentFolder(root / "usr" / "games", build),
              fs::weakly_canonical(root / "usr" / "share" / "games" / "quorvane"));
}

TEST_F(ContentFolderTest, AGameCopiedAsOneFolderFindsTheContentFolderBesideIt)
{
    Make(root / "usr" / "games" / "content");
    EXPECT_EQ(App::ResolveContentFolder(root / "usr" / "games", build),
              fs::weakly_canonical(root / "usr" / "games" / "content"));
}

TEST_F(ContentFolderTest, WithoutContentBesideItOrAnExecutableFolderTheBuildsContentIsUsed)
{
    fs::create_directories(root / "usr" / "share" / "games" / "quorvane"); // no Assets inside
    EXPECT_EQ(App::ResolveContentFolder(root / "usr" / "games", build), build);
    // An empty path stands for an executable folder that is not known; the search then goes
    // straight to the build's content.
    EXPECT_EQ(App::ResolveContentFolder({}, build), build);
}

TEST(ContentFolder, TheTestsExecutableFolderIsKnown)
{
    const fs::path folder = App::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // Holds only while the test program is called app-tests.
    EXPECT_TRUE(fs::exists(folder / "app-tests"));
}
} // namespace
