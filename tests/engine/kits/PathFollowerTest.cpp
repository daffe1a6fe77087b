/*
 * Checks a path follower, a minimap and the shadow projector's layer on small scenes built in
 * code. The moving parts are advanced in frames of 1/60 s, so the expected positions follow from
 * speed times frames / 60, and the results are read from the transforms.
 */
#include "engine/kits/PathFollower.h"

#include "engine/app/Application.h"
#include "engine/kits/Minimap.h"
#include "engine/kits/ShadowProjector.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60.0f;

// Compares axis by axis; the tolerance takes up the rounding that builds up over many small steps.
void ExpectNear(const Vec3& a, const Vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(PathFollower, WalksTheWaypointsFacingAheadAndStopsForGoodWhenRemoved)
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& walker = scene.CreateGameObject("FreeMan");
    auto& path = walker.AddComponent<PathFollower>();
    // The first waypoint is where the walker already stands, so it heads for the second at once.
    // Both legs are 4 m long.
    path.Waypoints = {Vec3(0, 0, 0), Vec3(0, 0, 4), Vec3(4, 0, 4)};
    path.Speed = 2.0f;
    path.Loop = true;

    app.RunFrames(60, Frame); // 2 m up the first leg
    ExpectNear(walker.GetTransform().Position(), Vec3(0, 0, 2));
    EXPECT_NEAR(walker.GetTransform().EulerAngles().y, 0.0f, 0.01f);
    // 90 frames at 2 m/s add 3 m: 5 m in all, the 4 m of the first leg and 1 m of the second.
    app.RunFrames(90, Frame); // 1 m along the second leg, facing +x
    ExpectNear(walker.GetTransform().Position(), Vec3(1, 0, 4));
    EXPECT_NEAR(walker.GetTransform().EulerAngles().y, 90.0f, 0.01f);
    // 4 m more makes 9 m, past the 8 m of the two legs, so the next target has wrapped round to
    // index 0.
    app.RunFrames(120, Frame); // past the last waypoint and on towards the first
    EXPECT_EQ(path.NextWaypoint(), 0u);

    app.Destroy(path); // gone at the end of this frame
    app.Tick(Frame);
    // Read after the tick that removes the component, since the follower may still move the walker
    // in it. From here on the path reference must not be used.
    const Vec3 stopped = walker.GetTransform().Position();
    app.RunFrames(60, Frame);
    EXPECT_EQ(walker.GetComponent<PathFollower>(), nullptr);
    EXPECT_EQ(walker.GetTransform().Position(), stopped);
}

TEST(PathFollower, WithoutLoopItStopsAtTheLastWaypointAndSaysSo)
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& walker = scene.CreateGameObject("FreeMan");
    walker.GetTransform().SetPosition(Vec3(10, 0, 0));
    auto& path = walker.AddComponent<PathFollower>();
    path.Waypoints = {Vec3(0, 0, 1), Vec3(0, 0, 2)};
    // The waypoints count from where the walker starts, so the last one lies at (10, 0, 2) in the
    // world.
    path.Relative = true;
    path.Loop = false;
    path.Speed = 10.0f;
    int completed = 0;
    path.OnComplete = [&] { ++completed; };

    // One second at 10 m/s could cover 10 m, but the path is 2 m long. The many frames left over
    // show that the walker doesn't overshoot and that completion is reported once.
    app.RunFrames(60, Frame);
    ExpectNear(walker.GetTransform().Position(), Vec3(10, 0, 2));
    EXPECT_TRUE(path.IsFinished());
    EXPECT_EQ(completed, 1);
}

TEST(Minimap, HoversAboveItsTargetLookingDown)
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& player = scene.CreateGameObject("Player");
    GameObject& map = scene.CreateGameObject("MiniMap");
    auto& minimap = map.AddComponent<Minimap>();
    minimap.Height = 50.0f;
    player.GetTransform().SetPosition(Vec3(3, 0, 7));
    app.Tick(Frame);
    EXPECT_EQ(map.GetTransform().Position(), Vec3(0.0f)); // no target yet

    minimap.SetTarget(&player);
    app.Tick(Frame);
    // The map keeps the target's x and z and adds the height to its y: 0 + 50.
    ExpectNear(map.GetTransform().Position(), Vec3(3, 50, 7));
    ExpectNear(map.GetTransform().Forward(), Vec3(0, -1, 0));
    ExpectNear(minimap.ViewCenter(), Vec3(3, 0, 7));

    // The minimap must let go of a destroyed target, and then it stays where it last hovered.
    app.DestroyImmediate(player);
    app.Tick(Frame);
    EXPECT_EQ(minimap.Target(), nullptr);
    ExpectNear(map.GetTransform().Position(), Vec3(3, 50, 7));
}

TEST(ShadowProjector, TheKitNamesItsLayerOnce)
{
    Application app;
    const int layer = app.Layers().NameToLayer(ShadowProjector::LayerName);
    ASSERT_GE(layer, 0);
    // The name was already registered when the Application was created, so this has to return the
    // same index and not add a second layer.
    EXPECT_EQ(ShadowProjector::EnsureLayer(app.Layers()), layer);
    EXPECT_EQ(app.Layers().LayerToName(layer), "ShadowProjector");
}
} // namespace
