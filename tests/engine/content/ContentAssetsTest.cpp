/*
 * Loads every sound and picture under the game's asset folder and checks that each one yields
 * usable data. AssetsUnder walks the folder on disk, so a newly added file is tested without being
 * listed here.
 */
#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Engine;
namespace fs = std::filesystem;

// Every committed sound and picture goes through the engine's own loaders, as the game loads them.
std::vector<std::string> AssetsUnder(const char* folder, std::initializer_list<const char*> extensions)
{
    std::vector<std::string> out;
    const fs::path root = fs::path(QUORVANE_CONTENT_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
    {
        for (const char* ext : extensions)
        {
            // The comparison is case-sensitive: a file ending in ".PNG" would not be collected.
            if (entry.is_regular_file() && entry.path().extension() == ext)
            {
                // Asset paths are relative to the content root and use forward slashes on every
                // platform.
                out.push_back(fs::relative(entry.path(), root).generic_string());
            }
        }
    }
    return out;
}

TEST(ContentAssets, EverySoundDecodesThroughTheAudioLoader)
{
    Application app(ApplicationDesc{QUORVANE_CONTENT_DIR, 1, 8});
    AssetStore& store = *AssetSystem::Of(app);
    std::vector<std::string> sounds = AssetsUnder("Assets/GameMain", {".wav", ".mp3"});
    // Guards against a wrong folder, where the loop below would pass without testing anything.
    ASSERT_GE(sounds.size(), 35u);
    for (const std::string& path : sounds)
    {
        auto clip = store.LoadAudioClipSync(path);
        ASSERT_TRUE(clip) << path << ": " << clip.Error;
        // Catches files that decode without an error but hold next to no sound.
        EXPECT_GT(clip.Value->Duration(), 0.05f) << path;
    }
}

TEST(ContentAssets, EveryPictureLoadsAsATexture)
{
    Application app(ApplicationDesc{QUORVANE_CONTENT_DIR, 1, 8});
    AssetStore& store = *AssetSystem::Of(app);
    std::vector<std::string> pictures = AssetsUnder("Assets/GameMain", {".png"});
    ASSERT_GE(pictures.size(), 60u);
    for (const std::string& path : pictures)
    {
        auto texture = store.LoadTextureSync(path);
        ASSERT_TRUE(texture) << path << ": " << texture.Error;
        EXPECT_GT(texture.Value->Width, 0) << path;
    }
}
} // namespace
