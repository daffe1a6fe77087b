/*
 * Runs the entity generator as a separate process and holds it to being reproducible. Its output
 * goes to scratch folders and is compared with the committed content, with a second run, and with
 * what the tool says about itself through its listing and manifest options. The scratch folders
 * are removed at the end of a test, so one that stops at a fatal assertion leaves its folder
 * behind for inspection.
 */
#include "tests/tools/ToolRunner.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using ToolsTest::ToolRunner;

const fs::path Content = QUORVANE_CONTENT_DIR;

TEST(EntityGen, RerunGivesTheCommittedFilesByteForByte)
{
    const fs::path out = ToolRunner::FreshFolder("entitygen");
    ASSERT_EQ(ToolRunner::Run(QUORVANE_ENTITYGEN, {"--out", out.string()}), 0);
    // Only these two subfolders are named for the comparison, as the content root is not the
    // generator's alone.
    const auto differences =
        ToolRunner::Differences(out, Content, {"Assets/GameMain/Entities", "Assets/GameMain/Animations"});
    std::string listing;
    for (const std::string& d : differences)
    {
        listing += "  " + d + "\n";
    }
    EXPECT_TRUE(differences.empty()) << "rerun quorvane-entitygen and commit its output:\n" << listing;
    // Guards against a run that exits with 0 but writes nothing.
    EXPECT_FALSE(ToolRunner::FilesUnder(out).empty());
    fs::remove_all(out);
}

TEST(EntityGen, TwoRunsWriteTheSameBytes)
{
    const fs::path first = ToolRunner::FreshFolder("entitygen-a");
    const fs::path second = ToolRunner::FreshFolder("entitygen-b");
    ASSERT_EQ(ToolRunner::Run(QUORVANE_ENTITYGEN, {"--out", first.string()}), 0);
    ASSERT_EQ(ToolRunner::Run(QUORVANE_ENTITYGEN, {"--out", second.string()}), 0);
    EXPECT_TRUE(ToolRunner::Differences(first, second, {}).empty());
    // Compares the sets of file names as well as the contents checked above.
    EXPECT_EQ(ToolRunner::FilesUnder(first), ToolRunner::FilesUnder(second));
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(EntityGen, ListingNamesEveryFileItWrites)
{
    std::string listing;
    ASSERT_EQ(ToolRunner::Run(QUORVANE_ENTITYGEN, {"--list"}, &listing), 0);
    const fs::path out = ToolRunner::FreshFolder("entitygen-list");
    ASSERT_EQ(ToolRunner::Run(QUORVANE_ENTITYGEN, {"--out", out.string()}), 0);
    std::string written;
    for (const std::string& f : ToolRunner::FilesUnder(out))
    {
        written += f + "\n";
    }
    std::string sorted;
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < listing.size())
        {
            const std::size_t end = listing.find('\n', start);
            lines.push_back(listing.substr(start, end - start));
            start = end + 1;
        }
        // Sorting makes the comparison independent of the order in which the tool prints its
        // files; the result is rebuilt with one newline per entry, just as `written` is.
        std::sort(lines.begin(), lines.end());
        for (const std::string& l : lines)
        {
            sorted += l + "\n";
        }
    }
    EXPECT_EQ(sorted, written);
    fs::remove_all(out);
}

TEST(EntityGen, ManifestIsTheToolsOwnListing)
{
    std::string manifest;
    ASSERT_EQ(ToolRunner::Run(QUORVANE_ENTITYGEN, {"--manifest"}, &manifest), 0);
    // An exact text comparison, so even a change in whitespace means the manifest must be
    // regenerated.
    EXPECT_EQ(manifest, ToolRunner::ReadFile(fs::path(QUORVANE_SOURCE_DIR) / "tools/entitygen/ENTITIES.md"))
        << "regenerate with: quorvane-entitygen --manifest > tools/entitygen/ENTITIES.md";
}
} // namespace
