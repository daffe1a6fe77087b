/*
 * Follows position shakes from start to end: how far they stray, when they complete, how two of
 * them overlap and what happens when their object goes away. The tests start shakes on a camera,
 * advance the Application by fixed frames and compare its local position, the completion count and
 * the number of running tweens.
 */
#include "engine/kits/Tween.h"

#include "engine/app/Application.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60.0f;

struct TweenTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& rig = scene.CreateGameObject("Rig");
    // The camera is a child of the rig, so the tests set and read its local position.
    GameObject& camera = scene.CreateGameObject("Main Camera", &rig.GetTransform());
    Tween& tween = *app.GetSubsystem<Tween>();
};

TEST_F(TweenTest, AShakeJittersWithinItsStrengthThenEndsAtRestAndCompletes)
{
    // A rest position away from zero tells a return to rest apart from a reset to the origin.
    const Vec3 rest(1.0f, 2.0f, 3.0f);
    camera.GetTransform().SetLocalPosition(rest);
    int completed = 0;
    // Starts with a value that differs from rest, so a match later proves that the callback stored
    // it.
    Vec3 restSeenByCompletion(-1.0f);
    TweenHandle h = tween.ShakePosition(camera.GetTransform(), 1.0f, Vec3(0.06f, 0.06f, 0.0f), 10, 90.0f,
                                        [&]
                                        {
                                            ++completed;
                                            restSeenByCompletion = camera.GetTransform().LocalPosition();
                                        });
    float largest = 0.0f;
    // Stops one frame short of the full second, while the shake still runs. The z strength is
    // zero, so z must not move at all.
    for (int i = 0; i < 59; ++i)
    {
        app.Tick(Frame);
        const Vec3 offset = camera.GetTransform().LocalPosition() - rest;
        EXPECT_LE(std::abs(offset.x), 0.06f + 1e-6f);
        EXPECT_LE(std::abs(offset.y), 0.06f + 1e-6f);
        EXPECT_EQ(offset.z, 0.0f);
        largest = std::max(largest, Math::Length(offset));
    }
    // Rules out a shake that keeps within its bounds by hardly moving.
    EXPECT_GT(largest, 0.02f);
    EXPECT_TRUE(tween.IsRunning(h));
    EXPECT_EQ(completed, 0);

    // Sixty steps of 1/60 may add up to slightly less than 1 in floating point, so a second tick
    // is allowed. Completion must still come just once.
    app.Tick(Frame);
    app.Tick(Frame);
    EXPECT_EQ(completed, 1);
    // The camera has to be back at rest before the callback runs, as the callback may read or
    // change its position.
    EXPECT_EQ(restSeenByCompletion, rest);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), rest);
    EXPECT_FALSE(tween.IsRunning(h));
    EXPECT_EQ(tween.RunningCount(), 0u);
}

TEST_F(TweenTest, ShakesOfOverlappingHitsRunSideBySideAndEachCompletes)
{
    int completed = 0;
    // What the game does on every hit: shake, and put the camera back when done.
    auto hit = [&]
    {
        tween.ShakePosition(camera.GetTransform(), 1.0f, Vec3(0.06f, 0.06f, 0.0f), 10, 90.0f,
                            [&]
                            {
                                ++completed;
                                camera.GetTransform().SetLocalPosition(Vec3(0.0f));
                            });
    };
    hit();
    app.RunFrames(30, Frame);
    hit();
    EXPECT_EQ(tween.RunningCount(), 2u);
    // The first shake is now 62 frames old and has ended; the second is 32 frames old and goes on,
    // even though the first one's callback has just put the camera back to zero.
    app.RunFrames(32, Frame);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(camera.GetTransform().LocalPosition(), Vec3(0.0f)); // the second one still shakes
    app.RunFrames(30, Frame);
    EXPECT_EQ(completed, 2);
    // The second shake began while the camera was displaced; the reset in its callback makes zero
    // the expected end.
    EXPECT_EQ(camera.GetTransform().LocalPosition(), Vec3(0.0f));
}

TEST_F(TweenTest, AShakeOfADestroyedObjectEndsWithoutItsCompletion)
{
    int completed = 0;
    tween.ShakePosition(camera.GetTransform(), 1.0f, Vec3(0.1f), 10, 90.0f, [&] { ++completed; });
    app.Tick(Frame);
    app.DestroyImmediate(camera);
    // Longer than the rest of the shake, so its completion would have come by now if the tween had
    // outlived its target.
    app.RunFrames(90, Frame);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tween.RunningCount(), 0u);
}
} // namespace
