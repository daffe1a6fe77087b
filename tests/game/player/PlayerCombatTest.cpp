/*
 * Checks the fighter's health, pickups, attack gating and the ways a run ends, on a fighter shown
 * by the PlayerGame fixture. Most tests show a fighter, let it land, clear or create the event
 * recorders, and then call the fighter directly or fire a button event. Results are read from
 * three places: the fighter's data, the recorded events and the parameters of the model's
 * animator. Where no frame runs between an action and its check, the effect is required to be
 * immediate.
 */
#include "engine/physics/Physics.h"
#include "game/modes/PlayerAttack1EventArgs.h"
#include "game/modes/PlayerSkill1EventArgs.h"
#include "game/modes/PlayerSkill3EventArgs.h"
#include "game/modes/PlayerSlowDownEventArgs.h"
#include "game/modes/PlayerUpEventArgs.h"
#include "game/modes/ShowTooltipEventArgs.h"
#include "tests/game/player/PlayerTestFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
using namespace PlayerTests;

TEST(PlayerCombat, ATenHitPointFighterHitForTwentyFiveEndsAtMinusFifteenAndReportsZero)
{
    PlayerRow row;
    row.MaxHp = 10;
    PlayerGame g;
    Player& fighter = g.Show(row);
    g.Land();
    // Drops whatever showing and landing reported, so that the count below covers the blow alone.
    g.HpChanges.Events.clear();

    fighter.ApplyDamage(nullptr, 25, DamageForceType::None, 0.0f);
    // The raw health keeps the overshoot, 10 - 25 = -15, while the event reports it as 0.
    EXPECT_EQ(fighter.GetPlayerData()->RawHP(), -15);
    EXPECT_TRUE(fighter.IsDead());
    ASSERT_EQ(g.HpChanges.Events.size(), 1u) << "delivered at once";
    EXPECT_EQ(g.HpChanges.Events[0].Sender, &fighter);
    EXPECT_EQ(g.HpChanges.Events[0].Copy.CurrentHp, 0);
    EXPECT_EQ(g.HpChanges.Events[0].Copy.MaxHp, 10);
    EXPECT_FLOAT_EQ(g.HpChanges.Events[0].Copy.HpPercent, 0.0f);
    EXPECT_TRUE(g.Model().GetBool("Die"));
}

// Health and maximum before the reward, and both after it.
struct HpBuffCase
{
    int Hp;
    int MaxHp;
    int ExpectedHp;
    int ExpectedMaxHp;
};

// A fighter below its maximum is filled up to it, even from 0; one at its maximum gets both values
// doubled. IntMax / 2 + 1 is the smallest value whose double no longer fits, by one, so it has to
// stop at IntMax.
TEST(PlayerCombat, TheHealthRewardHealsAWoundedFighterAndDoublesAFullOne)
{
    constexpr int IntMax = std::numeric_limits<int>::max();
    const HpBuffCase cases[] = {{40, 100, 100, 100},
                                {100, 100, 200, 200},
                                {0, 100, 100, 100},
                                {IntMax, IntMax, IntMax, IntMax}, // doubling stops at the top
                                {IntMax / 2 + 1, IntMax / 2 + 1, IntMax, IntMax}};
    for (const HpBuffCase& c : cases)
    {
        PlayerRow row;
        row.MaxHp = c.MaxHp;
        PlayerGame g;
        Player& fighter = g.Show(row);
        // The row sets only the maximum, so the wounded value is written after the show and before
        // the recorder is cleared.
        fighter.GetPlayerData()->SetHP(c.Hp);
        g.HpChanges.Events.clear();
        fighter.HpBuff();
        EXPECT_EQ(fighter.GetPlayerData()->HP(), c.ExpectedHp) << c.Hp << "/" << c.MaxHp;
        EXPECT_EQ(fighter.GetPlayerData()->MaxHP(), c.ExpectedMaxHp) << c.Hp << "/" << c.MaxHp;
        ASSERT_EQ(g.HpChanges.Events.size(), 1u);
        EXPECT_EQ(g.HpChanges.Events[0].Copy.CurrentHp, c.ExpectedHp);
        EXPECT_EQ(g.HpChanges.Events[0].Copy.MaxHp, c.ExpectedMaxHp);
    }
}

// The fighter goes from 300 to 250 and back to 300, reported by one event at 100 percent.
TEST(PlayerCombat, ReLifeGivesBackFullHealthAndStandsTheFighterUp)
{
    PlayerRow row;
    row.MaxHp = 300;
    PlayerGame g;
    Player& fighter = g.Show(row);
    fighter.ApplyDamage(nullptr, 50, DamageForceType::None, 0.0f);
    g.HpChanges.Events.clear();
    fighter.ReLife();
    EXPECT_EQ(fighter.GetPlayerData()->HP(), 300);
    ASSERT_EQ(g.HpChanges.Events.size(), 1u);
    EXPECT_FLOAT_EQ(g.HpChanges.Events[0].Copy.HpPercent, 1.0f);
    EXPECT_TRUE(g.Model().GetBool("ReLife"));
}

// One pickup with the values expected after it. The untouched fighter has attack 80 and defence
// 20, so the "300%" pickups mean three times the value: 240 and 60.
struct PickupCase
{
    StagePropertyType Property;
    const char* Tooltip; // empty: none
    int Attack;
    int Defense;
    bool IgnoresDefense;
};

TEST(PlayerCombat, EachPickupTakesEffectAndIsAnnouncedForFiveSeconds)
{
    const PickupCase cases[] = {
        {StagePropertyType::AddDefensePercent300, "防御增加300%.", 80, 60, false},
        {StagePropertyType::IgnoreDefense, "无视敌人防御.", 80, 20, true},
        {StagePropertyType::AddAttackPowerPercent300, "攻击增加300%.", 240, 20, false},
        {StagePropertyType::SlowDownMoveSpeedPercent300, "目标敌人减速300%.", 80, 20, false},
        {StagePropertyType::None, "", 80, 20, false},
    };
    for (const PickupCase& c : cases)
    {
        PlayerGame g;
        Player& fighter = g.Show();
        // This frame runs before the recorders exist, so events still queued from the show are not
        // counted as the pickup's.
        g.Game.Frame();
        FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips{GameEntry::Event()};
        FrameworkTests::EventRecorder<PlayerSlowDownEventArgs> slowDowns{GameEntry::Event()};
        fighter.AddProperty(c.Property);
        // Gives queued events a frame to arrive before they are counted.
        g.Game.Frame();
        const ImpactData impact = fighter.GetImpactData();
        EXPECT_EQ(impact.Attack(), c.Attack) << c.Tooltip;
        EXPECT_EQ(impact.Defense(), c.Defense) << c.Tooltip;
        EXPECT_EQ(fighter.IsIgnoreDefense(), c.IgnoresDefense) << c.Tooltip;
        if (*c.Tooltip == '\0')
        {
            EXPECT_TRUE(tooltips.Events.empty());
        }
        else
        {
            ASSERT_EQ(tooltips.Events.size(), 1u) << c.Tooltip;
            EXPECT_EQ(tooltips.Events[0].Copy.Tooltip, c.Tooltip);
            EXPECT_FLOAT_EQ(tooltips.Events[0].Copy.ActiveTime, 5.0f);
            EXPECT_EQ(tooltips.Events[0].Sender, &fighter);
        }
        EXPECT_EQ(slowDowns.Events.size(),
                  c.Property == StagePropertyType::SlowDownMoveSpeedPercent300 ? 1u : 0u);
    }
}

// Pickups replace the ignoring but stack on the numbers: attack is 80 * 3 = 240, and defence after
// two pickups is 20 * 3 * 3 = 180.
TEST(PlayerCombat, AnAttackPickupAfterIgnoreDefenceEndsTheIgnoringAndKeepsTheTripledAttack)
{
    PlayerGame g;
    Player& fighter = g.Show();
    fighter.AddProperty(StagePropertyType::IgnoreDefense);
    EXPECT_TRUE(fighter.IsIgnoreDefense());
    fighter.AddProperty(StagePropertyType::AddAttackPowerPercent300);
    EXPECT_FALSE(fighter.IsIgnoreDefense());
    EXPECT_EQ(fighter.GetImpactData().Attack(), 240);
    fighter.AddProperty(StagePropertyType::AddDefensePercent300);
    fighter.AddProperty(StagePropertyType::AddDefensePercent300);
    EXPECT_EQ(fighter.GetImpactData().Defense(), 180) << "two defence pickups make it nine times";
}

// Attack and defence written into the fighter's data, and what the impact data must show after the
// pickup.
struct EdgePickupCase
{
    StagePropertyType Property;
    int Attack, Defense;
    int ExpectedAttack, ExpectedDefense;
};

// Tripling stops at both ends of the int range and stays exact within it, as -5 gives -15. IntMin
// / 3 - 1 is the first negative value whose triple falls out of range, by one.
TEST(PlayerCombat, APickupOrAHitOnValuesAtTheEdgeOfTheIntRangeStopsThere)
{
    constexpr int IntMin = std::numeric_limits<int>::min();
    constexpr int IntMax = std::numeric_limits<int>::max();
    const EdgePickupCase cases[] = {
        {StagePropertyType::AddDefensePercent300, 80, IntMin, 80, IntMin},
        {StagePropertyType::AddDefensePercent300, 80, IntMax, 80, IntMax},
        {StagePropertyType::AddDefensePercent300, 80, -5, 80, -15},
        {StagePropertyType::AddAttackPowerPercent300, IntMax, 20, IntMax, 20},
        {StagePropertyType::AddAttackPowerPercent300, IntMin / 3 - 1, 20, IntMin, 20},
    };
    for (const EdgePickupCase& c : cases)
    {
        PlayerGame g;
        Player& fighter = g.Show();
        fighter.GetPlayerData()->AttackPower = c.Attack;
        fighter.GetPlayerData()->Defense = c.Defense;
        fighter.AddProperty(c.Property);
        EXPECT_EQ(fighter.GetImpactData().Attack(), c.ExpectedAttack) << c.Attack << " " << c.Defense;
        EXPECT_EQ(fighter.GetImpactData().Defense(), c.ExpectedDefense) << c.Attack << " " << c.Defense;
    }

    // A negative blow (a table's attack of INT_MIN, ignoring defence) can not wrap the health round.
    PlayerGame g;
    Player& fighter = g.Show();
    fighter.ApplyDamage(nullptr, IntMin, DamageForceType::None, 0.0f);
    // Subtracting IntMin would pass the top of the range, so the health stops at IntMax. Taking
    // IntMax away then leaves exactly 0, which already counts as dead.
    EXPECT_EQ(fighter.GetPlayerData()->RawHP(), IntMax);
    fighter.ApplyDamage(nullptr, IntMax, DamageForceType::None, 0.0f);
    EXPECT_EQ(fighter.GetPlayerData()->RawHP(), 0);
    EXPECT_TRUE(fighter.IsDead());
}

// The basin spans z = 4 to 8, and touching it ends the run without any damage.
TEST(PlayerCombat, TheWaterPoolEndsARunAtFullHealth)
{
    PlayerGame g;
    Engine::GameObject& pool = g.Game.MainScene.CreateGameObject("Basin");
    pool.SetLayer(g.Game.App.Layers().NameToLayer("WaterPool"));
    pool.GetTransform().SetPosition({0.0f, 0.5f, 6.0f});
    auto& water = pool.AddComponent<Engine::BoxCollider>();
    water.SetSize({4.0f, 1.0f, 4.0f});
    // As a trigger it reports the fighter without blocking its way.
    water.SetIsTrigger(true);

    Player& fighter = g.Show();
    g.Land();
    EXPECT_TRUE(g.GameOvers.Events.empty());
    g.Stick->SetScriptedDeflection({0.0f, 1.0f});
    float reached = 0.0f;
    for (int i = 0; i < 120 && g.GameOvers.Events.empty(); ++i)
    {
        // Read before the frame, so it keeps the place from before the run ended, whatever the
        // game over does to the position.
        reached = g.Position().z;
        g.Game.Frame();
    }
    ASSERT_EQ(g.GameOvers.Events.size(), 1u);
    EXPECT_EQ(g.GameOvers.Events[0].Sender, &fighter);
    EXPECT_EQ(fighter.GetPlayerData()->HP(), fighter.GetPlayerData()->MaxHP());
    EXPECT_GT(reached, 3.0f) << "it walked into the basin";
}

// The first game over comes with the death, the second after the fighter has been hidden. Hiding
// waits for the landing, so a fighter killed high in the air first has to fall.
TEST(PlayerCombat, ADeathWithoutRevivalEndsTheRunTwiceAndHidesTheFighterOnceItHasLanded)
{
    PlayerGame g;
    Player& fighter = g.Show();
    g.Land();
    PlayerGame::FireFly(2);
    for (int press = 0; press < 4; ++press)
    {
        PlayerGame::Fire<PlayerUpEventArgs>();
    }
    g.Game.Frame(10);
    ASSERT_GT(g.Position().y, 9.0f);

    fighter.ApplyDamage(nullptr, 10000, DamageForceType::None, 0.0f);
    EXPECT_FALSE(fighter.IsFly()) << "the normal pull brings a fighter killed in flight down";
    g.Game.Frame();
    EXPECT_EQ(g.GameOvers.Events.size(), 1u) << "the first, at the moment of death";

    float lowest = g.Position().y;
    // Runs until the fighter is hidden, for 600 frames at most, and keeps the lowest height seen
    // while it was still shown.
    for (int i = 0; i < 600 && g.IsShown(); ++i)
    {
        lowest = std::min(lowest, g.Position().y);
        g.Game.Frame();
    }
    EXPECT_FALSE(g.IsShown());
    EXPECT_LT(lowest, 0.2f) << "hidden only after landing";
    // One more frame lets the second game over arrive after the hiding.
    g.Game.Frame();
    ASSERT_EQ(g.GameOvers.Events.size(), 2u);
    EXPECT_EQ(g.GameOvers.Events[1].Sender, &fighter);
}

// The situation a fighter is put in, and which of the three animator triggers the buttons may then
// set.
struct GateCase
{
    const char* Name;
    bool Jumping;
    const char* CombatState; // forced on layer 1 first; empty: none
    bool Attack1;
    bool Skill1;
    bool Skill3;
};

// A jump blocks all three. Skill 1 and punch 3 on the combat layer block the attack and skill 1
// but let skill 3 through, and a playing attack 1 blocks nothing.
TEST(PlayerCombat, AttacksAndSkillsAreGatedByTheJumpAndTheCombatLayer)
{
    const GateCase cases[] = {
        {"standing", false, "", true, true, true},
        {"in a jump", true, "", false, false, false},
        {"during skill 1", false, "Skill1", false, false, true},
        {"during punch 3", false, "Punch3", false, false, true},
        {"during attack 1", false, "Attack1", true, true, true},
    };
    for (const GateCase& c : cases)
    {
        PlayerGame g;
        g.Show();
        g.Land();
        if (c.Jumping)
        {
            PlayerGame::Fire<PlayerJumpEventArgs>();
        }
        if (*c.CombatState != '\0')
        {
            // Forces the state directly, without the blend that the last part of this test is
            // about.
            g.Model().Play(c.CombatState, Player::CombatLayer);
        }
        PlayerGame::Fire<PlayerAttack1EventArgs>();
        PlayerGame::Fire<PlayerSkill1EventArgs>();
        PlayerGame::Fire<PlayerSkill3EventArgs>();
        // No frame has run since the events, so the animator has not yet used up the triggers.
        EXPECT_EQ(g.Model().GetBool("Attack1"), c.Attack1) << c.Name;
        EXPECT_EQ(g.Model().GetBool("Skill1"), c.Skill1) << c.Name;
        EXPECT_EQ(g.Model().GetBool("Skill3"), c.Skill3) << c.Name;
    }

    // A blend on layer 1 stops the attack but not the skills.
    PlayerGame g;
    g.Show();
    g.Land();
    PlayerGame::Fire<PlayerSkill3EventArgs>();
    g.Game.Frame();
    ASSERT_TRUE(g.Model().IsInTransition(Player::CombatLayer));
    // Skill 3 was only needed to start the blend.
    g.Model().ResetTrigger("Skill3");
    PlayerGame::Fire<PlayerAttack1EventArgs>();
    PlayerGame::Fire<PlayerSkill1EventArgs>();
    EXPECT_FALSE(g.Model().GetBool("Attack1"));
    EXPECT_TRUE(g.Model().GetBool("Skill1"));
}
} // namespace
