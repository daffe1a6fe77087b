/*
 * Runs a config table and a scene through a real application whose framework root loads from the
 * asset store. Virtual files supply both assets, the root joins as a subsystem, and the requests
 * then finish while the application ticks.
 */
#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "framework/resource/ResourceManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/SoundManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace Framework;

TEST(FrameworkRootAssets, LoadsTablesAndScenesThroughTheAssetStore)
{
    Engine::Application app(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR, 1, 8});
    Engine::AssetStore* store = Engine::AssetSystem::Of(app);
    ASSERT_TRUE(store);
    // Tabs separate the columns: an empty one, the key, another empty one, then the value that
    // GetInt reads as 1.
    store->AddVirtualFile("Assets/GameMain/Configs/Test.txt", "\tScene.Menu\t\t1\n");
    store->AddVirtualFile("Assets/GameMain/Scenes/Tiny.scene.json",
                          R"({ "name": "Tiny", "objects": [ { "name": "Ground" } ] })");

    FrameworkRootDesc desc;
    // No loader is handed over here; with this flag the root has resource, scene and sound
    // services of its own.
    desc.UseAssetStore = true;
    desc.SettingsFolder = testing::TempDir() + "/root-assets";
    auto& root = app.AddSubsystem<FrameworkRoot>(app, desc);
    ASSERT_TRUE(root.Resource());
    ASSERT_TRUE(root.Scene());
    ASSERT_TRUE(root.Sound());
    EXPECT_EQ(root.Services().Get<ResourceManager>(), root.Resource());
    EXPECT_EQ(root.Services().Get<SceneManager>(), root.Scene());

    root.Config().LoadConfig("Test", "Assets/GameMain/Configs/Test.txt", {});
    root.Scene()->LoadScene("Assets/GameMain/Scenes/Tiny.scene.json", 0, {});
    // Neither request is checked before these frames have run, as loading takes several of them.
    for (int i = 0; i < 10; ++i)
    {
        app.Tick(1.0f / 60);
    }
    EXPECT_EQ(root.Config().GetInt("Scene.Menu"), 1);
    EXPECT_TRUE(root.Scene()->SceneIsLoaded("Assets/GameMain/Scenes/Tiny.scene.json"));
    ASSERT_TRUE(app.FindScene("Tiny"));
    EXPECT_TRUE(app.FindScene("Tiny")->Find("Ground"));
}
} // namespace
