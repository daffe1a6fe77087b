#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "tests/tools/CityGenRunner.h"
#include "tests/tools/CitySceneData.h"

#include <gtest/gtest.h>
#include <regex>

namespace
{
using ToolsTest::CityGenRunner;

// Builds a generated scene in a real Application. Every field of every component type the engine
// knows must read without a data error; types that are not registered in this build (modules that
// live in other layers or have not landed) are the only errors allowed.
struct Built
{
    std::unique_ptr<Engine::Application> App;
    Engine::Scene* Scene = nullptr;
    std::vector<std::string> Errors;
};

Built Build(const char* file)
{
    Built built;
    // The content folder: the civilians' controllers and clips load from it.
    built.App = std::make_unique<Engine::Application>(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR, 1});
    // The game names these layers at start-up.
    built.App->Layers().SetName(8, "Building");
    built.App->Layers().SetName(9, "WaterPool");
    built.App->Layers().SetName(10, "Monster");
    built.App->Layers().SetName(11, "FreeMan");
    std::string error;
    const auto scene = Engine::SceneTemplate::Parse(
        CityGenRunner::ReadBytes(CityGenRunner::ScenesOf(QUORVANE_CONTENT_DIR) / file), file, error);
    if (!scene)
    {
        built.Errors.push_back(error);
        return built;
    }
    Engine::LogCapture capture;
    // The scene's props and civilians are templates of the content folder.
    Engine::AssetStore store(QUORVANE_CONTENT_DIR);
    built.Scene =
        &scene->Instantiate(*built.App, std::string("Assets/GameMain/Scenes/") + file, store.Resolver());
    const std::regex unknownType("unknown component type '([A-Za-z0-9_]+)'");
    for (const Engine::LogLine& line : capture.Lines())
    {
        if (line.Level < Engine::LogLevel::Error)
            continue;
        std::smatch match;
        if (std::regex_search(line.Text, match, unknownType) && !built.App->Components().Find(match[1].str()))
            continue;
        built.Errors.push_back(line.Text);
    }
    return built;
}

TEST(GeneratedScenes, TheMainSceneBuildsWithoutDataErrors)
{
    const Built built = Build("Main.scene.json");
    for (const std::string& e : built.Errors)
        ADD_FAILURE() << e;
    ASSERT_NE(built.Scene, nullptr);
    std::vector<Engine::MeshRenderer*> renderers;
    for (Engine::GameObject* root : built.Scene->RootObjects())
        root->GetComponentsInChildren(renderers, true);
    EXPECT_GE(renderers.size(), 500u);
    for (const Engine::MeshRenderer* r : renderers)
        ASSERT_NE(r->GetMesh(), nullptr) << "every renderer names a built-in mesh";
    const Engine::Camera* camera = Engine::Camera::Main(*built.App);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60.0f);
    EXPECT_EQ(camera->GetGameObject().Name(), "Main Camera");
}

TEST(GeneratedScenes, TheMenuSceneBuildsWithoutDataErrors)
{
    const Built built = Build("Menu.scene.json");
    for (const std::string& e : built.Errors)
        ADD_FAILURE() << e;
    ASSERT_NE(built.Scene, nullptr);
    const Engine::Camera* camera = Engine::Camera::Main(*built.App);
    ASSERT_NE(camera, nullptr) << "the store's camera is off, the menu's is on";
    EXPECT_EQ(camera->GetGameObject().Name(), "Main Camera");
}
// The fighter's ground test: a capsule from the middle of its controller (2.2 m high, radius 0.5)
// to a point 0.7 m below its feet, against the "Building" layer.
bool Grounded(Engine::Scene& scene, const Engine::Vec3& feet, std::uint32_t mask)
{
    const float half = 1.1f;
    const float radius = 0.5f;
    return Engine::Physics::CheckCapsule(scene, feet + Engine::Vec3(0.0f, half, 0.0f),
                                         feet + Engine::Vec3(0.0f, -half + radius - 0.1f, 0.0f), radius, mask,
                                         Engine::QueryTriggers::Ignore);
}

TEST(GeneratedScenes, TheFighterStandsOnTheBuildingLayerWhereverItAppears)
{
    const Built built = Build("Main.scene.json");
    ASSERT_NE(built.Scene, nullptr);
    Engine::Scene& scene = *built.Scene;
    const std::uint32_t building = 1u << built.App->Layers().NameToLayer("Building");
    const std::uint32_t water = 1u << built.App->Layers().NameToLayer("WaterPool");

    const Engine::Vec3 spawn{-17.24f, 0.375f, 10.0f};
    EXPECT_TRUE(Grounded(scene, spawn, building));
    EXPECT_FALSE(Grounded(scene, spawn + Engine::Vec3(0.0f, 3.0f, 0.0f), building))
        << "in the air over the plaza";
    EXPECT_FALSE(Engine::Physics::CheckSphere(scene, spawn + Engine::Vec3(0.0f, 1.1f, 0.0f), 0.5f, water));

    ToolsTest::CitySceneData data;
    std::string error;
    ASSERT_TRUE(data.Load(CityGenRunner::ScenesOf(QUORVANE_CONTENT_DIR) / "Main.scene.json", error)) << error;
    for (const ToolsTest::SceneObject* marker : data.WithTag("BornPoint"))
    {
        // Monsters and the fighter appear at a marker's x and z at a height of their own (0.4 for the
        // fighter).
        const Engine::Vec3 at{marker->WorldPosition().x, 0.4f, marker->WorldPosition().z};
        EXPECT_TRUE(Grounded(scene, at, building)) << at.x << ", " << at.z;
        Engine::RaycastHit hit;
        ASSERT_TRUE(Engine::Physics::Raycast(scene, at + Engine::Vec3(0.0f, 100.0f, 0.0f),
                                             {0.0f, -1.0f, 0.0f}, 200.0f, building, &hit,
                                             Engine::QueryTriggers::Ignore));
        EXPECT_LT(hit.Point.y, 0.4f) << "nothing stands over the marker at " << at.x << ", " << at.z;
    }

    // Stepping into a basin: the fighter's body is inside the water's trigger.
    for (const ToolsTest::SceneObject* basin : data.OnLayer("WaterPool"))
    {
        if (!basin->Component("BoxCollider"))
            continue;
        const Engine::Vec3 in{basin->WorldPosition().x, 0.0f, basin->WorldPosition().z};
        EXPECT_TRUE(Engine::Physics::CheckSphere(scene, in + Engine::Vec3(0.0f, 0.5f, 0.0f), 0.5f, water))
            << basin->Path;
    }
}
} // namespace
