#include "game/autopilot/Autopilot.h"
#include "game/enemies/MonsterMap.h"
#include "tests/game/autopilot/AutopilotStandIn.h"

namespace
{
using namespace AutopilotTests;
using Quorvane::Autopilot;
using Quorvane::HudControl;

using AutopilotPlay = StandIn;

TEST_F(AutopilotPlay, SteersTheFighterToTheTargetAndStrikesOnceInReach)
{
    MakeTarget(Vec3(6.0f, 0.0f, 12.0f)); // ahead and to the right, in view
    Autopilot& pilot = Autopilot::Attach(app);

    ASSERT_TRUE(RunUntil(8.0f, [&] { return attacks >= 3; }));
    EXPECT_LE(gapAtFirstAttack, pilot.Options.AttackReach + 0.05f);
    EXPECT_LT(Gap(), pilot.Options.AttackReach);
    EXPECT_EQ(pilot.CurrentMode(), Autopilot::Mode::Fighting);
    // It got there through the stick alone and touched nothing but attack 1.
    EXPECT_NE(joystick.Deflection(), Vec2(0.0f));
    EXPECT_EQ(jumps, 0);
    const Quorvane::HudPressRecord& record = pilot.Hud().Record(HudControl::Attack1);
    EXPECT_EQ(pilot.Hud().TotalPresses(), record.Pressed);
    EXPECT_EQ(record.Delivered, record.Pressed);
    // The kit fires a tap at its next input step, so the last one may still be on its way.
    EXPECT_GE(attacks, record.Delivered - 1);
    EXPECT_LE(attacks, record.Delivered);
}

TEST_F(AutopilotPlay, JumpsOverALowWallInTheWay)
{
    MakeTarget(Vec3(0.0f, 0.0f, 14.0f));
    Box("Wall", Vec3(0.0f, 0.5f, 6.0f), Vec3(40.0f, 1.0f, 0.4f), BuildingLayer);
    Autopilot& pilot = Autopilot::Attach(app);

    ASSERT_TRUE(RunUntil(10.0f, [&] { return attacks >= 1; }));
    EXPECT_GE(jumps, 1);
    EXPECT_EQ(pilot.Hud().Record(HudControl::Jump).Delivered, jumps);
    EXPECT_GT(fighter.GetTransform().Position().z, 6.0f); // it is beyond the wall
}

TEST_F(AutopilotPlay, WhenStuckItJumpsAndTakesADetour)
{
    // A wall it cannot see (nothing on screen shows it) stops the fighter dead.
    MakeTarget(Vec3(0.0f, 0.0f, 14.0f));
    Box("Glass", Vec3(0.0f, 3.0f, 6.0f), Vec3(8.0f, 6.0f, 0.4f), 2);
    Autopilot& pilot = Autopilot::Attach(app);

    ASSERT_TRUE(RunUntil(20.0f, [&] { return attacks >= 1; }));
    EXPECT_GE(pilot.Stats().Stucks, 1);
    EXPECT_GE(pilot.Stats().Detours, 1);
    EXPECT_GE(jumps, 1);
}

TEST_F(AutopilotPlay, LeavesAPickupItCanNotGetToForTheMonsterBeyond)
{
    // A pickup walled in all round (walls that block the way but hide nothing), its icon riding
    // on it; a monster in view beyond. Going for the pickup for ever, the fighter would never fight.
    GameObject& pickup = scene.CreateGameObject("Pickup");
    pickup.GetTransform().SetPosition(Vec3(0.0f, 1.0f, 14.0f));
    scene.CreateGameObject("Map", &pickup.GetTransform()).AddComponent<Quorvane::MonsterMap>();
    for (const auto& [centre, size] : {std::pair{Vec3(0.0f, 2.5f, 10.0f), Vec3(8.4f, 5.0f, 0.4f)},
                                       std::pair{Vec3(0.0f, 2.5f, 18.0f), Vec3(8.4f, 5.0f, 0.4f)},
                                       std::pair{Vec3(-4.0f, 2.5f, 14.0f), Vec3(0.4f, 5.0f, 8.4f)},
                                       std::pair{Vec3(4.0f, 2.5f, 14.0f), Vec3(0.4f, 5.0f, 8.4f)}})
    {
        Box("Wall", centre, size, 0);
    }
    MakeTarget(Vec3(9.0f, 0.0f, 22.0f));
    Autopilot& pilot = Autopilot::Attach(app);

    ASSERT_TRUE(RunUntil(2.0f, [&] { return pilot.CurrentMode() == Autopilot::Mode::Collecting; }));
    ASSERT_TRUE(RunUntil(60.0f, [&] { return attacks >= 1; }));
    EXPECT_LT(Gap(), pilot.Options.AttackReach);
}

TEST_F(AutopilotPlay, LetsGoOfTheStickWhenDisabled)
{
    MakeTarget(Vec3(0.0f, 0.0f, 20.0f));
    Autopilot& pilot = Autopilot::Attach(app);
    RunUntil(0.5f, [] { return false; });
    EXPECT_NE(joystick.Deflection(), Vec2(0.0f));
    pilot.SetEnabled(false);
    RunUntil(0.1f, [] { return false; });
    EXPECT_EQ(joystick.Deflection(), Vec2(0.0f));
}
} // namespace
