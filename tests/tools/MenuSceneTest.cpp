/*
 * Checks the menu's scene file for what the menu and its store stage need: cameras, a light, sky
 * settings, the fighter's place and the ground under it. The fixture loads the file anew before
 * each test, and a failed load ends that test before its body runs. One test puts the same file
 * through the engine's template parser; the others read the loaded objects, their components and
 * their world transforms.
 */
#include "engine/templates/Template.h"
#include "tests/tools/CityGenRunner.h"
#include "tests/tools/CitySceneData.h"

#include <gtest/gtest.h>

namespace
{
using ToolsTest::CityGenRunner;
using ToolsTest::CitySceneData;
using ToolsTest::SceneObject;

const std::filesystem::path MenuScene = CityGenRunner::ScenesOf(QUORVANE_CONTENT_DIR) / "Menu.scene.json";
// The fighter's feet, not its middle. The camera, backdrop and platform tests all measure from
// this point, so it has to move together with FighterSpot in the scene.
const Engine::Vec3 StoreFighter{0.0f, 0.0f, 0.5f};

class MenuSceneFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_Scene.Load(MenuScene, error)) << error;
    }
    CitySceneData m_Scene;
};

TEST_F(MenuSceneFile, ParsesAsASceneTemplate)
{
    std::string error;
    const auto scene =
        Engine::SceneTemplate::Parse(CityGenRunner::ReadBytes(MenuScene), "Menu.scene.json", error);
    ASSERT_NE(scene, nullptr) << error;
    EXPECT_EQ(scene->Name(), "Menu");
}

TEST_F(MenuSceneFile, TheMenuIsSeenThroughAnActiveMainCamera)
{
    const auto cameras = m_Scene.WithTag("MainCamera");
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_TRUE(cameras[0]->ActiveSelf);
    EXPECT_NE(cameras[0]->Component("Camera"), nullptr);
    EXPECT_NE(m_Scene.Find("Skyline"), nullptr);
    EXPECT_NE(m_Scene.Find("Platform"), nullptr);
    bool lit = false;
    // Only a root counts, because ActiveSelf tells nothing about a parent that is switched off.
    for (const SceneObject& o : m_Scene.Objects())
        lit = lit || (o.Component("Light") && o.ActiveSelf && o.Parent < 0);
    EXPECT_TRUE(lit);
    const nlohmann::json& environment = m_Scene.Root()["environment"];
    ASSERT_TRUE(environment.is_object());
    EXPECT_TRUE(environment.contains("skyHorizon") && environment.contains("skyZenith"));
}

TEST_F(MenuSceneFile, TheStoreStageStartsInactive)
{
    const SceneObject* camera = m_Scene.Find("DressingCamera");
    const SceneObject* backdrop = m_Scene.Find("BgItem");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(camera->ActiveSelf);
    EXPECT_FALSE(backdrop->ActiveSelf);
    EXPECT_NE(camera->Component("Camera"), nullptr);
    EXPECT_NE(camera->Tag, "MainCamera");
    const nlohmann::json& c = *camera->Component("Camera");
    // A camera without a depth entry reads as 0 and fails here, so the scene has to state a depth
    // above 0.
    EXPECT_GT(c.value("depth", 0.0f), 0.0f) << "the store camera draws over the menu camera";
}

TEST_F(MenuSceneFile, TheDressingCameraLooksAtTheStoreFighterFacingIt)
{
    const SceneObject* camera = m_Scene.Find("DressingCamera");
    ASSERT_NE(camera, nullptr);
    const Engine::Vec3 eye = camera->WorldPosition();
    // With w = 0 the matrix turns the axis but does not move it.
    const Engine::Vec3 forward =
        Engine::Math::Normalize(Engine::Vec3(camera->World * Engine::Vec4(0.0f, 0.0f, 1.0f, 0.0f)));
    const Engine::Vec3 chest = StoreFighter + Engine::Vec3(0.0f, 1.2f, 0.0f);
    const Engine::Vec3 toChest = chest - eye;
    const float along = Engine::Math::Dot(toChest, forward);
    // The chest must lie more than 2 m ahead. This also keeps the divisor of the side ratio
    // positive.
    EXPECT_GT(along, 2.0f);
    // Left of the middle (the store's outfit grid takes the right), and well inside the picture.
    const Engine::Vec3 right =
        Engine::Math::Normalize(Engine::Vec3(camera->World * Engine::Vec4(1.0f, 0.0f, 0.0f, 0.0f)));
    // A chest 4 m ahead and 1 m to the left gives -0.25, which passes. The limits -0.15 and -0.3
    // are about 8.5 and 16.7 degrees left of the axis.
    const float side = Engine::Math::Dot(toChest, right) / along; // tangent of the angle off the axis
    EXPECT_LT(side, -0.15f) << "the fighter stands in the left part of the picture";
    EXPECT_GT(side, -0.3f) << "the fighter is inside the picture";

    // A fighter turned 180 degrees about y faces -z, towards the camera (which stands a step to its
    // side, under 20 degrees off its facing).
    const SceneObject* spot = m_Scene.Find("FighterSpot");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->WorldPosition(), StoreFighter);
    const Engine::Vec3 facing = Engine::Vec3(spot->World * Engine::Vec4(0.0f, 0.0f, 1.0f, 0.0f));
    // The cosine of 20 degrees is about 0.94. The line runs from the feet to the eye, so the
    // camera's height uses up part of that angle too.
    EXPECT_GT(Engine::Math::Dot(facing, Engine::Math::Normalize(eye - StoreFighter)), 0.94f);

    // The backdrop stands behind the fighter as the camera sees it.
    const SceneObject* panel = m_Scene.Find("BgItem/Backdrop/Panel_2");
    ASSERT_NE(panel, nullptr);
    // The fighter faces -z towards the camera, so behind it means a larger z, here beyond 2.5.
    EXPECT_GT(panel->WorldPosition().z, StoreFighter.z + 2.0f);
}

TEST_F(MenuSceneFile, TheFighterStandsOnThePlatform)
{
    const SceneObject* platform = m_Scene.Find("Platform");
    ASSERT_NE(platform, nullptr);
    ToolsTest::WorldBox box;
    ASSERT_TRUE(CitySceneData::ColliderBox(*platform, box));
    EXPECT_NEAR(box.Max.y, StoreFighter.y, 1e-4f);
    EXPECT_TRUE(box.FootprintContains(StoreFighter.x, StoreFighter.z));
    EXPECT_EQ(platform->Layer, "Building");
}
} // namespace
