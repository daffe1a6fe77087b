/*
 * Checks how the fighter answers buttons and game events: jumping, the two flying forms, moving
 * during an attack, and being hidden and shown again. Button events fired through PlayerGame take
 * effect at once, while grounded counting, gravity and stick speeds are checked after a frame.
 * Tests therefore mix Fire and Frame deliberately, and an extra frame can change the outcome,
 * since every grounded frame brings a jump closer to its end.
 */
#include "engine/core/Log.h"
#include "game/modes/BornPointUtility.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/PlayerAttack1EventArgs.h"
#include "game/modes/PlayerDownEventArgs.h"
#include "game/modes/PlayerUpEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "tests/game/player/PlayerTestFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace PlayerTests;

// The count goes 1, 2 and then, on the third grounded frame, back to 0 as the jump ends. The event
// is fired twice in all, with IsJump true at the start and false at the end.
TEST(PlayerController, TheThirdGroundedFrameOfAJumpEndsItAndTellsTheHud)
{
    PlayerGame g;
    Player& fighter = g.Show();
    g.Land();
    g.JumpToGround.Events.clear();

    // The jump event without the kit's launch: the fighter stays on the street.
    PlayerGame::Fire<PlayerJumpEventArgs>();
    ASSERT_EQ(g.JumpToGround.Events.size(), 1u);
    EXPECT_TRUE(g.JumpToGround.Events[0].Copy.IsJump);
    EXPECT_EQ(g.JumpToGround.Events[0].Sender, &fighter);

    for (int grounded = 1; grounded <= 2; ++grounded)
    {
        g.Game.Frame();
        EXPECT_TRUE(fighter.IsJump()) << grounded;
        EXPECT_EQ(fighter.CheckJumpCount(), grounded);
        EXPECT_EQ(g.JumpToGround.Events.size(), 1u);
    }
    g.Game.Frame();
    EXPECT_FALSE(fighter.IsJump());
    EXPECT_EQ(fighter.CheckJumpCount(), 0);
    ASSERT_EQ(g.JumpToGround.Events.size(), 2u);
    EXPECT_FALSE(g.JumpToGround.Events[1].Copy.IsJump);
}

// Yaw turns from +z towards +x, so 90 degrees looks along +x and 225 degrees along (-0.707, 0,
// -0.707).
TEST(PlayerController, EveryFramePublishesThePositionAndTheAimPointTenUnitsAheadAlongTheFacing)
{
    PlayerGame g;
    Player& fighter = g.Show();
    g.Land();
    struct Facing
    {
        float Yaw;
        Engine::Vec3 Place;
        Engine::Vec3 Ahead; // unit
    };
    const Facing facings[] = {{0.0f, {3.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 1.0f}},
                              {90.0f, {-7.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 0.0f}},
                              {225.0f, {12.0f, 0.0f, 5.0f}, {-0.70710678f, 0.0f, -0.70710678f}}};
    for (const Facing& f : facings)
    {
        fighter.GetTransform().SetPositionAndRotation(f.Place + Engine::Vec3(0.0f, 0.1f, 0.0f),
                                                      Engine::Math::Euler(0.0f, f.Yaw, 0.0f));
        g.Game.Frame();
        // Taken after the frame, because the fighter is placed a little above the street and may
        // have sunk; the published points are compared with where it really is.
        const Engine::Vec3 at = fighter.GetTransform().Position();
        EXPECT_LT(Engine::Math::Distance(BornPointUtility::PlayerPosition(), at), 0.05f) << f.Yaw;
        EXPECT_LT(
            Engine::Math::Distance(BornPointUtility::SightPosition(), at + f.Ahead * Player::SightDistance),
            0.05f)
            << f.Yaw;
    }
}

// One frame of the jump has been counted before the second press, and the count must still be 1
// after it.
TEST(PlayerController, ASecondJumpPressDuringAJumpIsIgnored)
{
    PlayerGame g;
    Player& fighter = g.Show();
    g.Land();
    g.JumpToGround.Events.clear();

    PlayerGame::Fire<PlayerJumpEventArgs>();
    g.Game.Frame();
    PlayerGame::Fire<PlayerJumpEventArgs>();
    EXPECT_EQ(g.JumpToGround.Events.size(), 1u);
    EXPECT_EQ(fighter.CheckJumpCount(), 1) << "the count of grounded frames is not restarted";
}

// Form 2 switches the gravity of the jump button from 10 to 0 and back; form 1 flies with it left
// at 10.
TEST(PlayerController, TheFlyingFormHoversAndTheFastFormKeepsTheNormalPull)
{
    PlayerGame g;
    Player& fighter = g.Show();
    g.Land();
    EXPECT_FLOAT_EQ(g.JumpButton->Gravity, 10.0f);

    PlayerGame::FireFly(2);
    g.Game.Frame();
    EXPECT_TRUE(fighter.IsFly());
    EXPECT_FLOAT_EQ(g.JumpButton->Gravity, 0.0f);

    PlayerGame::FireFly(2); // the same button again lands
    g.Game.Frame();
    EXPECT_FALSE(fighter.IsFly());
    EXPECT_FLOAT_EQ(g.JumpButton->Gravity, 10.0f);

    PlayerGame::FireFly(1);
    g.Game.Frame();
    EXPECT_TRUE(fighter.IsFly());
    EXPECT_EQ(fighter.FlyIndex(), 1);
    EXPECT_FLOAT_EQ(g.JumpButton->Gravity, 10.0f);
}

// The band runs from 4 to 40. The first press goes from the street straight to 4, and the thirty
// that follow have to reach 40, so that the last of them push against the limit.
TEST(PlayerController, TheFlightHeightNeverLeavesItsBandHoweverOftenUpOrDownIsPressed)
{
    PlayerRow row;
    row.FlySpeed = 3.0f;
    row.MinFlyHeight = 4.0f;
    row.MaxFlyHeight = 40.0f;
    PlayerGame g;
    g.Show(row);
    g.Land();
    const float street = g.Position().y;

    PlayerGame::Fire<PlayerUpEventArgs>();
    EXPECT_FLOAT_EQ(g.Position().y, street) << "up does nothing on foot";

    PlayerGame::FireFly(2);
    g.Game.Frame();
    PlayerGame::Fire<PlayerUpEventArgs>();
    EXPECT_FLOAT_EQ(g.Position().y, 4.0f) << "the first step lifts the fighter into the band";
    for (int press = 0; press < 30; ++press)
    {
        PlayerGame::Fire<PlayerUpEventArgs>();
        g.Game.Frame();
        EXPECT_GE(g.Position().y, 4.0f);
        EXPECT_LE(g.Position().y, 40.0f);
    }
    EXPECT_FLOAT_EQ(g.Position().y, 40.0f);
    // Sixty frames without a press show that the height is held and not merely reached.
    g.Game.Frame(60);
    EXPECT_FLOAT_EQ(g.Position().y, 40.0f) << "the flying form hovers";

    for (int press = 0; press < 30; ++press)
    {
        PlayerGame::Fire<PlayerDownEventArgs>();
        g.Game.Frame();
        EXPECT_GE(g.Position().y, 4.0f);
    }
    EXPECT_FLOAT_EQ(g.Position().y, 4.0f);
}

// An attack sets the forward speed of the stick to 0 and leaves the turning speed alone. Once it
// is over the speed from the row returns, and in the fast form FlyMoveSpeed takes its place.
TEST(PlayerController, TheFighterTurnsButDoesNotAdvanceWhileAnAttackPlays)
{
    PlayerRow row;
    row.MoveSpeed = 7.0f;
    row.RotateSpeed = 150.0f;
    PlayerGame g;
    Player& fighter = g.Show(row);
    g.Land();
    EXPECT_FLOAT_EQ(g.Stick->HorizontalSpeed, 150.0f);
    EXPECT_FLOAT_EQ(g.Stick->VerticalSpeed, 7.0f);

    PlayerGame::Fire<PlayerAttack1EventArgs>();
    // The attack state is reached through a blend, so the test waits for it, for 30 frames at
    // most.
    for (int i = 0; i < 30 && !g.Model().IsInState(Player::CombatLayer, "Attack1"); ++i)
    {
        g.Game.Frame();
    }
    ASSERT_TRUE(g.Model().IsInState(Player::CombatLayer, "Attack1"));
    // One further frame lets the fighter notice the state and pass the new speed on to the stick.
    g.Game.Frame();
    EXPECT_TRUE(fighter.IsCantMove());
    EXPECT_FLOAT_EQ(g.Stick->VerticalSpeed, 0.0f);
    EXPECT_FLOAT_EQ(g.Stick->HorizontalSpeed, 150.0f);

    g.Game.Frame(60);
    EXPECT_FALSE(fighter.IsCantMove());
    EXPECT_FLOAT_EQ(g.Stick->VerticalSpeed, 7.0f);

    PlayerGame::FireFly(1);
    g.Game.Frame();
    EXPECT_FLOAT_EQ(g.Stick->VerticalSpeed, row.FlyMoveSpeed);
}

TEST(PlayerController, AFlyPressWhileStandingInAJumpOnlySettlesTheGroundState)
{
    PlayerGame g;
    Player& fighter = g.Show();
    g.Land();
    g.FlyingToGround.Events.clear();

    PlayerGame::Fire<PlayerJumpEventArgs>(); // still on the street
    // Let the model reach "Down" so that settling the ground state has something to do.
    for (int i = 0; i < 60 && !g.Model().IsInState(Player::GroundLayer, "Down"); ++i)
    {
        // Only the animator is advanced. Whole game frames would count as grounded, and the third
        // would end the jump this test needs.
        g.Model().Advance(1.0f / 60.0f);
    }
    ASSERT_TRUE(g.Model().IsInState(Player::GroundLayer, "Down"));
    // The press is spent on the ground state: Base is set, and the fighter neither flies nor
    // leaves its jump.
    PlayerGame::FireFly(2);
    EXPECT_FALSE(fighter.IsFly());
    EXPECT_TRUE(fighter.IsJump());
    EXPECT_TRUE(g.FlyingToGround.Events.empty());
    EXPECT_TRUE(g.Model().GetBool("Base"));
    EXPECT_FALSE(g.Model().GetBool("Fly2"));
}

// The fighter is moved to (0, 1, 0) as well as hidden, so its position can still be read
// afterwards.
TEST(PlayerController, OnGameSuccessTheFighterIsPutAtTheCentreAndHidden)
{
    PlayerGame g;
    g.Show({}, {5.0f, 0.1f, -3.0f});
    g.Land();
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<GameSuccessEventArgs>());
    g.Game.Frame();
    EXPECT_FALSE(g.IsShown());
    EXPECT_EQ(g.Position(), Engine::Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Player::Current(), nullptr) << "a hidden fighter takes no rewards";
}

// After a game over the fighter stays shown and stays the current one; only the restart hides it.
TEST(PlayerController, AGameOverOnlyMovesTheFighterAndARestartHidesIt)
{
    PlayerGame g;
    g.Show({}, {5.0f, 0.1f, -3.0f});
    g.Land();
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<GameOverEventArgs>());
    g.Game.Frame();
    EXPECT_TRUE(g.IsShown());
    EXPECT_EQ(Player::Current(), g.Fighter);
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<RestartGameEventArgs>());
    g.Game.Frame();
    EXPECT_FALSE(g.IsShown());
}

TEST(PlayerController, HidingRemovesEverySubscriptionOfTheShow)
{
    PlayerGame g;
    Player& fighter = g.Show();
    Framework::EventManager& events = GameEntry::Event();
    // Others may listen for this event too, so the test looks at the difference: two handlers go
    // with the fighter. For the button events below, none may remain.
    const int before = events.Count(GameSuccessEventArgs::EventId);
    EntityExtension::HideEntity(GameEntry::Entity(), fighter);
    EXPECT_EQ(events.Count(GameSuccessEventArgs::EventId), before - 2);
    EXPECT_EQ(events.Count(PlayerJumpEventArgs::EventId), 0);
    EXPECT_EQ(events.Count(PlayerFlyEventArgs::EventId), 0);
    EXPECT_EQ(events.Count(PlayerAttack1EventArgs::EventId), 0);
}

// The pool hands back the same object, so hiding has to drop its handlers and the next show has to
// set them up again, with no jump left over from before.
TEST(PlayerController, AHiddenPooledFighterIgnoresTheButtonsAndHearsThemOnceWhenShownAgain)
{
    PlayerGame g;
    Player& fighter = g.Show();
    g.Land();
    EntityExtension::HideEntity(GameEntry::Entity(), fighter);
    g.JumpToGround.Events.clear();

    PlayerGame::Fire<PlayerJumpEventArgs>();
    EXPECT_TRUE(g.JumpToGround.Events.empty()) << "a hidden fighter does not jump";
    EXPECT_FALSE(fighter.IsJump());

    Player& again = g.Show();
    ASSERT_EQ(&again, &fighter) << "the pooled instance";
    g.Land();
    g.JumpToGround.Events.clear();
    PlayerGame::Fire<PlayerJumpEventArgs>();
    EXPECT_EQ(g.JumpToGround.Events.size(), 1u) << "one subscription per show";
}
} // namespace
