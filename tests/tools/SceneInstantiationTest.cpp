#include "tests/tools/CityGenRunner.h"

#include <gtest/gtest.h>
#include <regex>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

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
    built.App = std::make_unique<Engine::Application>();
    // The game names these layers at start-up.
    built.App->Layers().SetName(8, "Building");
    built.App->Layers().SetName(9, "WaterPool");
    std::string error;
    const auto scene = Engine::SceneTemplate::Parse(
        CityGenRunner::ReadBytes(CityGenRunner::ScenesOf(QUORVANE_CONTENT_DIR) / file), file, error);
    if (!scene)
    {
        built.Errors.push_back(error);
        return built;
    }
    Engine::LogCapture capture;
    built.Scene = &scene->Instantiate(*built.App, std::string("Assets/GameMain/Scenes/") + file);
    const std::regex unknownType("unknown component type '([A-Za-z]+)'");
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
} // namespace
