#include "game/world/ThirdPersonCamera.h"

#include "engine/app/Application.h"
#include "engine/kits/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using Quorvane::ThirdPersonCamera;

constexpr float Frame = 1.0f / 60.0f;

// A fighter at the origin facing +z, the rig with its main camera as a child, and buildings placed
// by each test. With the rig's defaults the wanted camera point is (0, 4, -7), looking at (0, 1.5, 0).
struct ThirdPersonCameraTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& fighter = scene.CreateGameObject("Fighter");
    GameObject& rigObject = scene.CreateGameObject("CameraRig");
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    ThirdPersonCamera* rig = nullptr;

    static constexpr Vec3 Focus{0.0f, 1.5f, 0.0f};
    static constexpr Vec3 Wanted{0.0f, 4.0f, -7.0f};

    ThirdPersonCameraTest()
    {
        Quorvane::GameSetup::ConfigureLayers(app.Layers());
        fighter.SetTag("Player");
        cameraObject.SetTag(std::string(Camera::MainCameraTag));
        cameraObject.AddComponent<Camera>();
        cameraObject.GetTransform().SetParent(&rigObject.GetTransform(), false);
        rig = &rigObject.AddComponent<ThirdPersonCamera>();
    }

    GameObject& Building(const Vec3& centre, const Vec3& size)
    {
        GameObject& building = scene.CreateGameObject("Building");
        building.SetLayer(Quorvane::Constant::Layer::BuildingLayer());
        building.GetTransform().SetPosition(centre);
        building.AddComponent<BoxCollider>().SetSize(size);
        return building;
    }

    Vec3 RigPosition() const { return rigObject.GetTransform().Position(); }
    float Reach() const { return Math::Length(RigPosition() - Focus); }
};

TEST_F(ThirdPersonCameraTest, WithNothingInTheWayTheRigStandsAtTheWantedPointLookingAtTheFighter)
{
    app.RunFrames(30, Frame);
    const Vec3 at = RigPosition();
    EXPECT_NEAR(at.x, Wanted.x, 1e-4f);
    EXPECT_NEAR(at.y, Wanted.y, 1e-4f);
    EXPECT_NEAR(at.z, Wanted.z, 1e-4f);
    EXPECT_FLOAT_EQ(rig->PullIn(), 0.0f);
    const Vec3 look = rigObject.GetTransform().Forward();
    const Vec3 toFocus = Math::Normalize(Focus - at);
    EXPECT_GT(glm::dot(look, toFocus), 0.9999f);
}

TEST_F(ThirdPersonCameraTest, AWallBetweenKeepsTheRigOnTheFightersSide)
{
    Building(Vec3(0.0f, 5.0f, -4.0f), Vec3(20.0f, 10.0f, 1.0f)); // its near face at z = -3.5
    app.RunFrames(30, Frame);
    const Vec3 at = RigPosition();
    // The camera's sphere and the margin stay clear of the face.
    EXPECT_GT(at.z, -3.5f + rig->CameraRadius);
    EXPECT_LT(at.z, -2.5f); // but not nearer than it has to be
    EXPECT_GE(Reach(), rig->MinDistance - 1e-4f);
    // Still on the line from the fighter towards the wanted point.
    const Vec3 line = Math::Normalize(Wanted - Focus);
    EXPECT_GT(glm::dot(Math::Normalize(at - Focus), line), 0.9999f);
}

TEST_F(ThirdPersonCameraTest, AWallRightBehindTheFighterStopsTheRigAtTheMinimumDistance)
{
    Building(Vec3(0.0f, 5.0f, -1.2f), Vec3(20.0f, 10.0f, 1.0f));
    app.RunFrames(10, Frame);
    EXPECT_NEAR(Reach(), rig->MinDistance, 1e-3f);
}

TEST_F(ThirdPersonCameraTest, WhenTheWayClearsTheRigEasesBackOutWithoutJumps)
{
    GameObject& wall = Building(Vec3(0.0f, 5.0f, -4.0f), Vec3(20.0f, 10.0f, 1.0f));
    app.RunFrames(30, Frame);
    const float blocked = Reach();
    const float full = Math::Length(Wanted - Focus);

    wall.SetActive(false);
    float previous = blocked;
    float largestStep = 0.0f;
    int frames = 0;
    for (; frames < 300 && full - Reach() > 1e-3f; ++frames)
    {
        app.Tick(Frame);
        EXPECT_GE(Reach(), previous - 1e-4f); // only outwards
        largestStep = std::max(largestStep, Reach() - previous);
        previous = Reach();
    }
    EXPECT_GT(frames, 30);  // more than half a second: eased, not popped
    EXPECT_LT(frames, 180); // and back within three seconds
    EXPECT_LT(largestStep, 0.25f);
    EXPECT_NEAR(RigPosition().z, Wanted.z, 1e-2f);

    // A wall that comes back pulls the rig in at once.
    wall.SetActive(true);
    app.Tick(Frame);
    EXPECT_NEAR(Reach(), blocked, 1e-3f);
}

TEST_F(ThirdPersonCameraTest, TurningAtACornerTheRigNeverEntersTheBlockItSwingsPast)
{
    // The block on the fighter's back left: the rig behind (z = -7) and, after the turn to +x, on
    // its left (x = -7) are both outside, but the way between crosses the block.
    const Vec3 centre(-6.0f, 10.0f, -6.0f);
    const Vec3 half(5.0f, 10.0f, 5.0f);
    Building(centre, half * 2.0f);
    app.RunFrames(30, Frame);
    fighter.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    for (int frame = 0; frame < 120; ++frame)
    {
        app.Tick(Frame);
        const Vec3 d = glm::abs(RigPosition() - centre);
        EXPECT_FALSE(d.x < half.x && d.y < half.y && d.z < half.z) << "frame " << frame;
    }
    app.RunFrames(60, Frame);
    EXPECT_NEAR(RigPosition().x, -7.0f, 1e-2f);
}

TEST_F(ThirdPersonCameraTest, AShakeOfTheMainCameraPlaysOnTopOfThePulledInRig)
{
    Building(Vec3(0.0f, 5.0f, -4.0f), Vec3(20.0f, 10.0f, 1.0f));
    app.RunFrames(30, Frame);
    const Vec3 rest = RigPosition();
    bool completed = false;
    Transform& camera = cameraObject.GetTransform();
    app.GetSubsystem<Tween>()->ShakePosition(camera, 1.0f, Vec3(0.06f, 0.06f, 0.0f), 10, 90.0f,
                                             [&] { completed = true; });
    float largest = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        app.Tick(Frame);
        largest = std::max(largest, Math::Length(camera.LocalPosition()));
        EXPECT_NEAR(Math::Length(RigPosition() - rest), 0.0f, 1e-4f);
    }
    EXPECT_GT(largest, 0.01f);
    EXPECT_LE(largest, 0.09f);
    app.RunFrames(40, Frame);
    EXPECT_TRUE(completed);
    EXPECT_NEAR(Math::Length(camera.LocalPosition()), 0.0f, 1e-5f);
}
} // namespace
