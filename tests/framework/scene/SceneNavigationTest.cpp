/*
 * Loads a small scene through the framework root and checks that its missing navigation mesh is
 * replaced by one baked from the colliders. The scene text is registered as a virtual file before
 * the root is added, ten ticks follow the load call, and the baked mesh is then asked for a path
 * from one side of the wall to the other.
 */
#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace Framework;

// Ground and a wall, naming a nav mesh file that is not there: the scene bakes its own.
const char* kScene = R"({ "name": "Yard", "navMesh": { "asset": "Assets/GameMain/Scenes/Yard.navmesh" },
  "objects": [
    { "name": "Ground", "position": [0, -0.25, 0],
      "components": [ { "type": "BoxCollider", "size": [60, 0.5, 60] } ] },
    { "name": "Wall", "position": [0, 2, 0],
      "components": [ { "type": "BoxCollider", "size": [2, 4, 30] } ] } ] })";

TEST(SceneNavigation, AMissingNavMeshIsBakedFromTheScenesColliders)
{
    Engine::Application app(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR, 1, 8});
    Engine::AssetSystem::Of(app)->AddVirtualFile("Assets/GameMain/Scenes/Yard.scene.json", kScene);
    FrameworkRootDesc desc;
    desc.UseAssetStore = true;
    desc.SettingsFolder = testing::TempDir() + "/scene-nav";
    auto& root = app.AddSubsystem<FrameworkRoot>(app, desc);

    Engine::LogCapture log;
    root.Scene()->LoadScene("Assets/GameMain/Scenes/Yard.scene.json", 0, {});
    for (int i = 0; i < 10; ++i)
    {
        app.Tick(1.0f / 60);
    }
    Engine::Scene* scene = app.FindScene("Yard");
    ASSERT_TRUE(scene);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "baking it from the scene's colliders"));
    auto mesh = app.GetSubsystem<Engine::NavigationSystem>()->GetNavMesh(*scene);
    ASSERT_TRUE(mesh);
    std::vector<Engine::Vec3> corners;
    // The wall covers x from -1 to 1 and z from -15 to 15, so the straight line of 20 units would
    // cross it. A path round one end is about 17.5 + 2 + 17.5 = 37 units, well above the limit of
    // 20.5.
    ASSERT_EQ(mesh->FindPath({-10, 0, 0}, {10, 0, 0}, corners), Engine::NavPathStatus::Complete);
    EXPECT_GT(Engine::NavMesh::PathLength(corners), 20.5f); // around the wall, not through it
}
} // namespace
