/*
 * Runs the city generator as a separate program and checks its exit codes, its printed text and
 * the files it writes. Tests that write files give it a fresh folder through CityGenRunner and
 * delete it at the end. Results are compared byte for byte with the committed scenes and manifest
 * or with a second run, so a change in the generator's output needs the committed files made
 * again.
 */
#include "tests/tools/CityGenRunner.h"
#include "tests/tools/CitySceneData.h"

#include <gtest/gtest.h>

namespace
{
namespace fs = std::filesystem;
using ToolsTest::CityGenRunner;

// Set up before main runs. ScenesOf works from its argument alone, so this doesn't depend on the
// order in which other globals are initialized.
const fs::path CommittedScenes = CityGenRunner::ScenesOf(QUORVANE_CONTENT_DIR);
const char* const Outputs[] = {"Main.scene.json", "Menu.scene.json", "Main.navmesh"};

TEST(CityGen, RerunGivesTheCommittedScenesByteForByte)
{
    const fs::path out = CityGenRunner::FreshFolder("rerun");
    std::string log;
    ASSERT_EQ(CityGenRunner::Run({"--out", out.string()}, &log), 0) << log;
    for (const char* name : Outputs)
    {
        const fs::path made = CityGenRunner::ScenesOf(out) / name;
        const fs::path committed = CommittedScenes / name;
        // Presence is compared first because ReadBytes returns an empty string for a missing file.
        // An output absent on both sides passes; one present on only one side stops the test.
        ASSERT_EQ(fs::exists(made), fs::exists(committed))
            << name << ": made and committed files differ in presence";
        if (fs::exists(made))
        {
            // Comparing inside EXPECT_TRUE keeps the contents out of the failure message, where
            // EXPECT_EQ would print both files.
            EXPECT_TRUE(CityGenRunner::ReadBytes(made) == CityGenRunner::ReadBytes(committed))
                << name << " differs from the committed file: rerun quorvane-citygen and commit its output";
        }
    }
    fs::remove_all(out);
}

TEST(CityGen, TwoRunsWithTheSameSeedWriteTheSameBytes)
{
    const fs::path first = CityGenRunner::FreshFolder("same-a");
    const fs::path second = CityGenRunner::FreshFolder("same-b");
    ASSERT_EQ(CityGenRunner::Run({"--out", first.string(), "--seed", "99"}), 0);
    ASSERT_EQ(CityGenRunner::Run({"--out", second.string(), "--seed", "99"}), 0);
    for (const char* name : Outputs)
    {
        EXPECT_EQ(CityGenRunner::ReadBytes(CityGenRunner::ScenesOf(first) / name),
                  CityGenRunner::ReadBytes(CityGenRunner::ScenesOf(second) / name))
            << name;
    }
    // Guards against a seed that is ignored: the two runs above would still agree with each other,
    // but they would also match the committed city.
    EXPECT_NE(CityGenRunner::ReadBytes(CityGenRunner::ScenesOf(first) / "Main.scene.json"),
              CityGenRunner::ReadBytes(CommittedScenes / "Main.scene.json"))
        << "another seed should give another city";
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(CityGen, ParametersAreChangedByNameAndRecordedInTheScene)
{
    const fs::path out = CityGenRunner::FreshFolder("params");
    ASSERT_EQ(CityGenRunner::Run({"--out", out.string(), "--only", "main", "--set", "MinTowerCount=20"}), 0);
    ToolsTest::CitySceneData scene;
    std::string error;
    ASSERT_TRUE(scene.Load(CityGenRunner::ScenesOf(out) / "Main.scene.json", error)) << error;
    EXPECT_EQ(scene.Root()["generator"]["changed"]["MinTowerCount"], 20);
    int crowns = 0;
    for (const auto& o : scene.Objects())
    {
        // Counts names such as Building_12_Crown, but not Building_12 or a crown on something
        // else. The parameter is a minimum, so the check below accepts more than 20.
        crowns += o.Name.size() > 6 && o.Name.ends_with("_Crown") && o.Name.starts_with("Building_") ? 1 : 0;
    }
    EXPECT_GE(crowns, 20);
    fs::remove_all(out);
}

TEST(CityGen, RefusesUnknownParametersAndWritesNothing)
{
    const fs::path out = CityGenRunner::FreshFolder("bad");
    std::string log;
    EXPECT_EQ(CityGenRunner::Run({"--out", out.string(), "--set", "Bogus=1"}, &log), 2);
    EXPECT_NE(log.find("Bogus"), std::string::npos) << log;
    // FreshFolder has already created the folder itself, so the test looks for the scenes folder
    // inside it.
    EXPECT_FALSE(fs::exists(CityGenRunner::ScenesOf(out)));

    // Run appends to the string, so without this the second log would still hold the first run's
    // message.
    log.clear();
    // The name is known here but the value is refused, with the same exit code 2 as an unknown
    // name.
    EXPECT_EQ(CityGenRunner::Run({"--out", out.string(), "--set", "FogStart=200"}, &log), 2)
        << "fog starting after it ends";
    EXPECT_FALSE(fs::exists(CityGenRunner::ScenesOf(out)));
    fs::remove_all(out);
}
} // namespace

namespace
{
TEST(CityGen, TheManifestDescribesTheCommittedCity)
{
    std::string manifest;
    // Run captures error output as well, so a single warning from the generator would break the
    // exact comparison.
    ASSERT_EQ(CityGenRunner::Run({"--manifest"}, &manifest), 0);
    EXPECT_EQ(manifest, CityGenRunner::ReadBytes(std::filesystem::path(QUORVANE_SOURCE_DIR) / "tools" /
                                                 "citygen" / "CITY.md"))
        << "regenerate tools/citygen/CITY.md with quorvane-citygen --manifest";
}

TEST(CityGen, ListsItsParametersByName)
{
    std::string listing;
    ASSERT_EQ(CityGenRunner::Run({"--params", "--set", "TowerChanceCentre=0.5"}, &listing), 0);
    // Only TowerChanceCentre was set, so the other lines show values this run did not change. The
    // line end in each text keeps 5 from matching 50.
    for (const char* line :
         {"Seed = 7319\n", "TowerChanceCentre = 0.5\n", "OcclusionDistance = 80\n", "BornPointGrid = 5\n"})
        EXPECT_NE(listing.find(line), std::string::npos) << line;
}
} // namespace
