/*
 * Tests the texture generator by running it again and comparing the result with the committed
 * files, and by loading the committed pictures to check size and transparency. The manifest ties
 * the tests together: its table rows are parsed into a list of paths and sizes, and that list
 * decides which pictures are looked at. One test compares the manifest with the tool's own output,
 * so the list can't drift from what the tool says it makes. The last test works the other way
 * round, from a fixed set of names to the manifest and the disk.
 */
#include "tests/tools/ToolRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <stb_image.h>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using ToolsTest::ToolRunner;

const fs::path Content = QUORVANE_CONTENT_DIR;
const fs::path Game = Content / "Assets" / "GameMain";
const fs::path Manifest = fs::path(QUORVANE_SOURCE_DIR) / "tools" / "texgen" / "TEXTURES.md";

struct ListedPicture
{
    std::string Path; // below Assets/GameMain
    int Width = 0;
    int Height = 0;
};

// Picks out table rows that hold a .png path in backticks followed by a size such as 64x32, which
// becomes Width 64 and Height 32. Other lines are passed over, so a change to the table's layout
// would empty the list without an error here.
std::vector<ListedPicture> ListedPictures()
{
    std::vector<ListedPicture> pictures;
    const std::string text = ToolRunner::ReadFile(Manifest);
    const std::regex row(R"(\| `([^`]+\.png)` \| (\d+)x(\d+) \|)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it)
    {
        pictures.push_back({(*it)[1].str(), std::stoi((*it)[2].str()), std::stoi((*it)[3].str())});
    }
    return pictures;
}

struct Pixels
{
    int Width = 0;
    int Height = 0;
    // Four bytes a pixel, row after row from the top, whatever the file itself stores.
    std::vector<unsigned char> Rgba;
    unsigned char Alpha(int x, int y) const
    {
        // In a picture 4 wide, the alpha of pixel (1, 2) is byte (2 * 4 + 1) * 4 + 3 = 39. There
        // is no bounds check, so x and y must lie inside the picture.
        return Rgba[(static_cast<std::size_t>(y) * Width + x) * 4 + 3];
    }
};

bool Load(const fs::path& path, Pixels& out)
{
    int channels = 0;
    // The final 4 asks stb_image for RGBA in any case; a picture without alpha comes back fully
    // opaque. `channels` receives the file's own count and isn't used.
    unsigned char* data = stbi_load(path.c_str(), &out.Width, &out.Height, &channels, 4);
    if (data == nullptr)
    {
        return false;
    }
    // The buffer belongs to stb_image, so the pixels are copied before it is freed.
    out.Rgba.assign(data, data + static_cast<std::size_t>(out.Width) * out.Height * 4);
    stbi_image_free(data);
    return true;
}

TEST(TexGen, RerunGivesTheCommittedFilesByteForByte)
{
    const fs::path out = ToolRunner::FreshFolder("texgen");
    ASSERT_EQ(ToolRunner::Run(QUORVANE_TEXGEN, {"--out", out.string()}), 0);
    // Only the player folder is searched for committed files that are no longer made. For files
    // elsewhere, the comparison covers just what this run wrote.
    auto differences = ToolRunner::Differences(out, Content, {"Assets/GameMain/Textures/Roles/Player"});
    // UISprites is shared with hand-made pictures; the manifest says which ones are ours.
    for (const ListedPicture& p : ListedPictures())
    {
        // Looks in the fresh output, not in the committed tree, so a picture that is listed and
        // committed but no longer made still shows up.
        if (!fs::exists(out / "Assets" / "GameMain" / p.Path))
        {
            differences.push_back("listed in TEXTURES.md but not made: " + p.Path);
        }
    }
    std::string listing;
    for (const std::string& d : differences)
    {
        listing += "  " + d + "\n";
    }
    EXPECT_TRUE(differences.empty()) << "rerun quorvane-texgen and commit its output:\n" << listing;
    // Guards against a run that exits with 0 but writes nothing.
    EXPECT_FALSE(ToolRunner::FilesUnder(out).empty());
    fs::remove_all(out);
}

TEST(TexGen, ManifestIsTheToolsOwnListing)
{
    std::string manifest;
    ASSERT_EQ(ToolRunner::Run(QUORVANE_TEXGEN, {"--manifest"}, &manifest), 0);
    // The comparison is exact, so even a changed line ending or a missing last newline in the
    // committed manifest fails.
    EXPECT_EQ(manifest, ToolRunner::ReadFile(Manifest))
        << "regenerate with: quorvane-texgen --manifest > tools/texgen/TEXTURES.md";
}

TEST(TexGen, EveryListedPictureLoadsAtItsListedSize)
{
    const auto pictures = ListedPictures();
    // An empty or badly parsed manifest would let the loop below pass without checking anything;
    // this lower bound rules that out.
    ASSERT_GT(pictures.size(), 60u);
    for (const ListedPicture& p : pictures)
    {
        SCOPED_TRACE(p.Path);
        Pixels px;
        // Fatal, because the size comparison means nothing for a picture that didn't load.
        ASSERT_TRUE(Load(Game / p.Path, px)) << stbi_failure_reason();
        EXPECT_EQ(px.Width, p.Width);
        EXPECT_EQ(px.Height, p.Height);
    }
}

TEST(TexGen, OutfitTexturesAreOpaqueAndSpritesHaveTransparentCorners)
{
    for (const ListedPicture& p : ListedPictures())
    {
        SCOPED_TRACE(p.Path);
        Pixels px;
        ASSERT_TRUE(Load(Game / p.Path, px));
        // rfind with position 0 can match only at the start, so this is a prefix test. Paths
        // outside Textures/ are treated as sprites.
        const bool texture = p.Path.rfind("Textures/", 0) == 0;
        const bool metallic = p.Path.find("_metallic") != std::string::npos;
        // Metallic maps meet neither condition, so their alpha is left unchecked; they only have
        // to load.
        if (texture && !metallic)
        {
            // Starts at the first alpha byte and moves one pixel at a time. ASSERT ends the test
            // at the first pixel that isn't opaque, which avoids one failure for each pixel.
            for (std::size_t i = 3; i < px.Rgba.size(); i += 4)
            {
                ASSERT_EQ(px.Rgba[i], 255);
            }
        }
        // The plain pixel and the screen-edge flash are meant to cover the whole of what they lie on.
        else if (!texture && p.Path.find("white_pixel") == std::string::npos &&
                 p.Path.find("hit_vignette") == std::string::npos)
        {
            // The top left and bottom right corners stand for all four.
            EXPECT_EQ(px.Alpha(0, 0), 0) << "a sprite should not cover its corners";
            EXPECT_EQ(px.Alpha(px.Width - 1, px.Height - 1), 0);
        }
    }
}

TEST(TexGen, EveryOutfitPortraitAndControlTheFormsNeedIsThere)
{
    std::vector<std::string> required;
    // Each outfit id needs three pictures: 45001 stands for mech_45001_albedo.png,
    // mech_45001_metallic.png and store_outfit_45001.png. A new outfit means a wider range here.
    for (int id = 45001; id <= 45007; ++id)
    {
        const std::string n = std::to_string(id);
        required.push_back("Textures/Roles/Player/mech_" + n + "_albedo.png");
        required.push_back("Textures/Roles/Player/mech_" + n + "_metallic.png");
        required.push_back("UI/UISprites/store_outfit_" + n + ".png");
    }
    for (const char* name : {"head_monster_brawler",
                             "head_monster_striker",
                             "head_monster_runner",
                             "head_monster_shooter",
                             "head_monster_spitter",
                             "head_monster_horned",
                             "head_boss_titan",
                             "head_boss_hydra",
                             "head_boss_warlord",
                             "head_boss_colossus",
                             "btn_round_normal",
                             "btn_round_pressed",
                             "joystick_base",
                             "joystick_knob",
                             "icon_attack1",
                             "icon_attack2",
                             "icon_skill1",
                             "icon_skill2",
                             "icon_skill3",
                             "icon_jump",
                             "icon_transform1_usable",
                             "icon_transform1_unusable",
                             "icon_transform2_usable",
                             "icon_transform2_unusable",
                             "icon_up",
                             "icon_down",
                             "icon_flight_attack",
                             "icon_pause",
                             "lock_overlay",
                             "video_badge",
                             "hp_bar_frame",
                             "hp_bar_fill",
                             "panel_tooltip",
                             "panel_dialog",
                             "panel_result",
                             "loading_bar_frame",
                             "loading_bar_fill",
                             "level_button",
                             "menu_title",
                             "music_on",
                             "music_off",
                             "coin",
                             "white_pixel"})
    {
        required.push_back(std::string("UI/UISprites/") + name + ".png");
    }
    const auto listed = ListedPictures();
    for (const std::string& path : required)
    {
        // The path must match the manifest's spelling exactly, folders included. Being listed and
        // being on disk are checked separately, and neither check stops the loop, so one run
        // reports everything that is absent.
        const bool found =
            std::any_of(listed.begin(), listed.end(), [&](const ListedPicture& p) { return p.Path == path; });
        EXPECT_TRUE(found) << path << " missing from TEXTURES.md";
        EXPECT_TRUE(fs::exists(Game / path)) << path;
    }
}
} // namespace
