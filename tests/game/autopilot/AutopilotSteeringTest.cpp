/*
 * Checks the steering arithmetic by itself and then against the touch-control kit. The tables pin
 * down the signed angle between facing and heading and the stick deflection chosen for an angle.
 * The last test closes the loop: it measures the angle, deflects the stick and ticks the app, over
 * and over, which only settles if both sides agree on which way is positive.
 */
#include "game/autopilot/AutopilotSteering.h"

#include "engine/input/TouchJoystick.h"
#include "tests/engine/ui/UITestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vec2;
using Engine::Vec3;
using Quorvane::AutopilotSteering;

struct AngleCase
{
    Vec3 Facing;
    Vec3 Heading;
    float Expected;
};

TEST(AutopilotSteering, SignedAnglesArePositiveToTheRightOnTheGround)
{
    // Height is dropped before measuring, so (0, 5, 1) counts as straight ahead. A heading
    // directly behind gives 180, not -180.
    const AngleCase cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90.0f}, {{0, 0, 1}, {-1, 0, 0}, -90.0f}, {{0, 0, 1}, {0, 0, -1}, 180.0f},
        {{0, 0, 1}, {1, 0, 1}, 45.0f}, {{1, 0, 0}, {0, 0, -1}, 90.0f},  {{0, 0, 1}, {0, 5, 1}, 0.0f},
        {{0, 0, 1}, {0, 1, 0}, 0.0f}, // straight up has no heading
    };
    for (const AngleCase& c : cases)
    {
        EXPECT_NEAR(AutopilotSteering::SignedAngle(c.Facing, c.Heading), c.Expected, 1e-3f)
            << c.Heading.x << "," << c.Heading.y << "," << c.Heading.z;
        if (c.Expected != 0.0f)
        {
            // Turning the facing by the measured angle must leave nothing to turn, which ties the
            // sign used by Turned to that of SignedAngle.
            const Vec3 turned = AutopilotSteering::Turned(c.Facing, c.Expected);
            EXPECT_NEAR(AutopilotSteering::SignedAngle(turned, c.Heading), 0.0f, 1e-3f);
        }
    }
}

TEST(AutopilotSteering, DeflectionTurnsFirstAndDrivesOnceFacing)
{
    struct Case
    {
        float Angle;
        Vec2 Expected;
    };
    // The turn is the angle over 40, held within -1 and 1: 5 gives 0.125 and 60 gives 1. The drive
    // must fit in what the unit circle leaves: at -35 that is sqrt(1 - 0.875 * 0.875) = 0.4841. At
    // 20 it is 0.8, less than the 0.866 left there.
    const Case cases[] = {
        {0.0f, {0.0f, 1.0f}},  {5.0f, {0.125f, 0.9922f}}, {-90.0f, {-1.0f, 0.0f}},
        {60.0f, {1.0f, 0.0f}}, {20.0f, {0.5f, 0.8f}},     {-35.0f, {-0.875f, 0.4841f}},
    };
    for (const Case& c : cases)
    {
        const Vec2 d = AutopilotSteering::Deflection(c.Angle, 1.0f);
        EXPECT_NEAR(d.x, c.Expected.x, 1e-3f) << c.Angle;
        EXPECT_NEAR(d.y, c.Expected.y, 1e-3f) << c.Angle;
        EXPECT_LE(glm::length(d), 1.0f + 1e-5f); // the stick never has to cut the turn
    }
    EXPECT_NEAR(AutopilotSteering::Deflection(0.0f, 0.4f).y, 0.4f, 1e-6f);
}

TEST(AutopilotSteering, TheKitTurnsTheFighterTheWayTheAngleSays)
{
    Engine::Application app;
    Engine::Scene& scene = app.CreateScene("Main");
    Engine::GameObject& canvas = UITest::MakeCanvas(scene, "GameForm", 0);
    Engine::GameObject& fighter = scene.CreateGameObject("Fighter");
    fighter.SetTag("Player");
    fighter.AddComponent<UITest::FlatGroundMover>();
    auto& stick = UITest::MakeImage(canvas, "Joystick", Vec2(200.0f), Vec2(240.0f), Vec2(0.0f))
                      .AddComponent<Engine::TouchJoystick>();
    stick.HorizontalSpeed = 120.0f;

    const Vec3 heading(-1.0f, 0.0f, 1.0f); // ahead and to the left
    for (int i = 0; i < 120; ++i)
    {
        const float angle = AutopilotSteering::SignedAngle(fighter.GetTransform().Forward(), heading);
        // Only the turn is passed on, so the fighter rotates on the spot. Below 40 degrees the
        // deflection shrinks with the angle, which lets the turn ease out at the heading.
        stick.SetScriptedDeflection(Vec2(AutopilotSteering::Deflection(angle, 0.0f).x, 0.0f));
        app.Tick(1.0f / 60.0f);
    }
    EXPECT_NEAR(AutopilotSteering::SignedAngle(fighter.GetTransform().Forward(), heading), 0.0f, 1.0f);
}
} // namespace
