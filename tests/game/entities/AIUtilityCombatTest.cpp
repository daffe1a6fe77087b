/*
 * Checks the combat rules by putting real entities into a small game, calling the blow functions
 * directly and reading what the targets recorded. Single-target blows are run from tables of
 * cases, while area blows place targets around the attacker and need the physics world to settle
 * first. Damage and knock-downs are visible on a target as soon as the call returns, but tooltips
 * and events are queued and need a frame before they can be counted. The last tests cover
 * distance, the hit spark and the report of an attacked civilian.
 */
#include "engine/physics/SphereCollider.h"
#include "framework/event/EventManager.h"
#include "game/data/DREffect.h"
#include "game/data/DREntity.h"
#include "game/entities/AIUtility.h"
#include "game/entities/HitEffect.h"
#include "game/modes/AttackFreeManEventArgs.h"
#include "tests/game/entities/CombatTestObjects.h"

#include <gtest/gtest.h>

namespace
{
using namespace CombatTests;
using Engine::LogCapture;
using Engine::LogLevel;

class AIUtilityCombat : public CombatFixture
{
  protected:
    AIUtilityCombat() { GameEntry::DataNode().SetInt("GameMode", static_cast<int>(GameMode::Simple)); }

    // Delivers the queued tooltips and counts the defence hints among them.
    int DefenceHints()
    {
        // Hints wait in the event queue until a frame runs, so counting before this call would
        // miss those of the latest blow. The recorder keeps what it has seen: the result is a
        // running total until a test clears tooltips.Events.
        game.Frame();
        int count = 0;
        for (const auto& seen : tooltips.Events)
        {
            count += seen.Copy.Tooltip == AIUtility::DefenceHint ? 1 : 0;
        }
        return count;
    }

    // A civilian on the "FreeMan" layer whose reacting part sits on a child of the collider's object.
    Civilian& AddCivilian(const Engine::Vec3& position)
    {
        Engine::GameObject& body = game.MainScene.CreateGameObject("FreeMan");
        // The layer goes on the object that holds the collider, since that is the one an area
        // search finds; the child with the Civilian part is created without a layer of its own.
        body.SetLayer(game.App.Layers().NameToLayer("FreeMan"));
        body.GetTransform().SetPosition(position);
        body.AddComponent<Engine::SphereCollider>();
        Engine::GameObject& animation = game.MainScene.CreateGameObject("Animation", &body.GetTransform());
        return animation.AddComponent<Civilian>();
    }

    // Lets the physics world see where the bodies were put.
    void Settle() { game.Frame(2); }
};

struct MonsterBlowCase
{
    int Attack;
    int Defense;
    int PlayerHp;
    int ExpectedDamage; // 0: no hit at all
};

TEST_F(AIUtilityCombat, AMonsterBlowTakesHalfTheDifferenceWhenItIsAtLeastTwo)
{
    // Damage is (attack - defence) / 2 in whole numbers. 22 against 20 gives 2 / 2 = 1, the
    // smallest blow that lands; 21 against 20 gives 1 / 2 = 0, which must not arrive as a hit of
    // zero.
    const MonsterBlowCase cases[] = {
        {41, 20, 100, 10},                                                     // 21 / 2 truncated
        {22, 20, 100, 1},  {21, 20, 100, 0}, {10, 20, 100, 0}, {41, 20, 0, 0}, // a dead player takes nothing
    };
    for (const MonsterBlowCase& c : cases)
    {
        Target& monster = Show(CampType::Enemy, 50, c.Attack, 0);
        Target& player = Show(CampType::Player, c.PlayerHp, 0, c.Defense);
        AIUtility::MonsterHitPlayer(&monster, &player);
        if (c.ExpectedDamage == 0)
        {
            EXPECT_TRUE(player.Hits.empty()) << c.Attack << " vs " << c.Defense;
        }
        else
        {
            ASSERT_EQ(player.Hits.size(), 1u) << c.Attack << " vs " << c.Defense;
            EXPECT_EQ(player.Hits[0].Damage, c.ExpectedDamage);
            EXPECT_EQ(player.Hits[0].Attacker, &monster);
            // A plain monster blow hurts without throwing the player down.
            EXPECT_TRUE(player.KnockDownsStarted.empty());
        }
    }
    // A missing side does nothing.
    Target& player = Show(CampType::Player, 100, 0, 0);
    AIUtility::MonsterHitPlayer(nullptr, &player);
    AIUtility::MonsterHitPlayer(&player, nullptr);
    EXPECT_TRUE(player.Hits.empty());
}

struct PlayerHitCase
{
    const char* Name;
    int Attack;
    int Defense;
    bool IgnoreDefense;
    bool TargetDead;
    int ExpectedDamage; // 0: no hit
    int ExpectedHints;
};

TEST_F(AIUtilityCombat, APlayerHitOnOneTargetDoesAttackMinusDefenceOrShowsTheHint)
{
    // The hint depends on attack against defence before the target's life is considered: 30
    // against 30 shows it even on a dead target, while 30 against 10 on a dead one gives neither
    // hit nor hint. Ignoring defence deals the full 30 and never hints.
    const PlayerHitCase cases[] = {
        {"equal attack and defence", 30, 30, false, false, 0, 1},
        {"ignoring defence", 30, 30, true, false, 30, 0},
        {"breaking defence", 30, 12, false, false, 18, 0},
        {"too weak on a dead target", 30, 30, false, true, 0, 1},
        {"strong enough on a dead target", 30, 10, false, true, 0, 0},
        {"ignoring defence on a dead target", 30, 30, true, true, 0, 0},
    };
    for (const PlayerHitCase& c : cases)
    {
        // Without this the hint of the first row would still be counted in the second, which
        // expects none.
        tooltips.Events.clear();
        Target& player = Show(CampType::Player, 100, c.Attack, 0);
        player.IgnoreDefense = c.IgnoreDefense;
        Target& monster = Show(CampType::Enemy, c.TargetDead ? 0 : 50, 0, c.Defense);
        AIUtility::PlayerAttack(player, &monster);
        if (c.ExpectedDamage == 0)
        {
            EXPECT_TRUE(monster.Hits.empty()) << c.Name;
        }
        else
        {
            ASSERT_EQ(monster.Hits.size(), 1u) << c.Name;
            EXPECT_EQ(monster.Hits[0].Damage, c.ExpectedDamage) << c.Name;
            EXPECT_EQ(monster.Hits[0].Attacker, &player) << c.Name;
        }
        EXPECT_EQ(DefenceHints(), c.ExpectedHints) << c.Name;
        if (c.ExpectedHints > 0)
        {
            EXPECT_EQ(tooltips.Events[0].Sender, &player);
            EXPECT_FLOAT_EQ(tooltips.Events[0].Copy.ActiveTime, 5.0f);
        }
    }
    Target& player = Show(CampType::Player, 100, 30, 0);
    // No expectation follows: the call passes by returning normally with a null target.
    AIUtility::PlayerAttack(player, nullptr); // nothing to hit
}

TEST_F(AIUtilityCombat, AnAreaBlowHitsTheLivingTargetsInItsSphereWithItsForce)
{
    Target& player = Show(CampType::Player, 100, 30, 0);
    Target& near = Show(CampType::Enemy, 50, 0, 10, {0.0f, 0.0f, 2.5f});
    Target& side = Show(CampType::Enemy, 50, 0, 0, {0.8f, 0.0f, 2.0f});
    Target& behind = Show(CampType::Enemy, 50, 0, 0, {0.0f, 0.0f, -2.0f});
    Settle();

    // The blow reaches 2 ahead with radius 1, so its centre lies near z = 2. The targets at z =
    // 2.5 and x = 0.8 are inside; the one at z = -2 is about 4 away. Defence is taken off per
    // target: 30 - 10 = 20 and 30 - 0 = 30.
    AIUtility::PlayerAttack(player, 2.0f, 1.0f, DamageForceType::Back, 6.0f);
    ASSERT_EQ(near.Hits.size(), 1u);
    EXPECT_EQ(near.Hits[0].Damage, 20);
    // The last argument of the blow arrives unchanged as the knock-down's value.
    EXPECT_EQ(near.KnockDownsStarted, std::vector<float>{6.0f});
    ASSERT_EQ(side.Hits.size(), 1u);
    EXPECT_EQ(side.Hits[0].Damage, 30);
    EXPECT_TRUE(behind.Hits.empty());
    EXPECT_EQ(DefenceHints(), 0);
}

TEST_F(AIUtilityCombat, AnAreaBlowFollowsTheAttackersFacing)
{
    Target& player = Show(CampType::Player, 100, 30, 0);
    player.CachedTransform().SetRotation(Engine::Math::Euler(0.0f, 90.0f, 0.0f)); // facing +x
    Target& ahead = Show(CampType::Enemy, 50, 0, 0, {3.0f, 0.0f, 0.0f});
    // Stands where an unturned attacker would strike, so a sphere placed along world z instead of
    // the attacker's facing would hit it.
    Target& formerlyAhead = Show(CampType::Enemy, 50, 0, 0, {0.0f, 0.0f, 3.0f});
    Settle();
    AIUtility::PlayerAttack(player, 3.0f, 0.5f, DamageForceType::None, 0.0f);
    EXPECT_EQ(ahead.Hits.size(), 1u);
    EXPECT_TRUE(formerlyAhead.Hits.empty());
}

TEST_F(AIUtilityCombat, TooStrongDefencesShowTheHintOncePerTargetAndIgnoringDefenceHitsAll)
{
    Target& player = Show(CampType::Player, 100, 30, 0);
    Target& first = Show(CampType::Enemy, 50, 0, 30, {0.0f, 0.0f, 2.0f});
    Target& second = Show(CampType::Enemy, 50, 0, 45, {0.5f, 0.0f, 2.0f});
    Settle();
    AIUtility::PlayerAttack(player, 2.0f, 1.5f, DamageForceType::None, 0.0f);
    EXPECT_TRUE(first.Hits.empty());
    EXPECT_TRUE(second.Hits.empty());
    // 30 - 30 = 0 and 30 - 45 = -15 both fail to break the defence, and one swing queues a hint
    // for each of the two targets.
    EXPECT_EQ(DefenceHints(), 2);

    // The same two targets are struck again; defence 45 no longer matters and both take the full
    // 30.
    player.IgnoreDefense = true;
    AIUtility::PlayerAttack(player, 2.0f, 1.5f, DamageForceType::HitTheFly, 3.0f);
    ASSERT_EQ(first.Hits.size(), 1u);
    EXPECT_EQ(first.Hits[0].Damage, 30);
    ASSERT_EQ(second.Hits.size(), 1u);
    EXPECT_EQ(second.Hits[0].Damage, 30);
    EXPECT_EQ(second.KnockDownsStarted, std::vector<float>{3.0f});
}

TEST_F(AIUtilityCombat, ACivilianInTheSphereIsToldAndTakesNoDamage)
{
    Target& player = Show(CampType::Player, 100, 30, 0);
    Civilian& civilian = AddCivilian({0.0f, 0.0f, 2.0f});
    Civilian& farAway = AddCivilian({0.0f, 0.0f, 20.0f});
    Settle();
    AIUtility::PlayerAttack(player, 2.0f, 1.0f, DamageForceType::Back, 5.0f);
    ASSERT_EQ(civilian.AttackedBy.size(), 1u);
    // Compares addresses: the civilian is handed the attacker's own transform, not a copy of its
    // position.
    EXPECT_EQ(civilian.AttackedBy[0], &player.CachedTransform());
    EXPECT_TRUE(farAway.AttackedBy.empty());
    EXPECT_EQ(DefenceHints(), 0);
}

TEST_F(AIUtilityCombat, ABlowOnADeadMonsterDoesNothing)
{
    Target& player = Show(CampType::Player, 100, 30, 0);
    // Defence 50 is above attack 30, yet no hint is expected. The area blow passes over the dead
    // before weighing defence, unlike the single-target call, which hints on a dead target too.
    Target& dead = Show(CampType::Enemy, 0, 0, 50, {0.0f, 0.0f, 2.0f});
    Settle();
    AIUtility::PlayerAttack(player, 2.0f, 1.0f, DamageForceType::Back, 5.0f);
    EXPECT_TRUE(dead.Hits.empty());
    EXPECT_TRUE(dead.KnockDownsStarted.empty());
    EXPECT_EQ(DefenceHints(), 0);
}

TEST_F(AIUtilityCombat, OnlyTheMonsterAndFreeManLayersAreSearched)
{
    Target& player = Show(CampType::Player, 100, 30, 0);
    Target& monster = Show(CampType::Enemy, 50, 0, 0, {0.0f, 0.0f, 2.0f});
    // The target is alive, undefended and in the middle of the sphere, so its layer is the one
    // thing that keeps it from being hit.
    monster.GetGameObject().SetLayerRecursively(game.App.Layers().NameToLayer("Building"));
    Settle();
    AIUtility::PlayerAttack(player, 2.0f, 1.0f, DamageForceType::None, 0.0f);
    EXPECT_TRUE(monster.Hits.empty());
}

TEST_F(AIUtilityCombat, TheDistanceOfTwoEntitiesIsThatOfTheirRoots)
{
    Target& a = Show(CampType::Player, 1, 0, 0, {1.0f, 2.0f, 3.0f});
    Target& b = Show(CampType::Enemy, 1, 0, 0, {4.0f, 6.0f, 3.0f});
    // The offsets are 3, 4 and 0, giving a distance of 5; height counts as well as ground
    // distance.
    EXPECT_FLOAT_EQ(AIUtility::GetDistance(a, b), 5.0f);
}

TEST_F(AIUtilityCombat, AHitSparkIsEffectTwentyFourAtThePlace)
{
    // Effect row 24 and entity row 24 lead to the HitSpark asset, so both tables and the template
    // must be in place before the spark is asked for.
    game.AddTable<DREntity>("Entity", "\t24\tspark\tHitSpark\n");
    game.AddTable<DREffect>("Effect", "\t24\tspark\t0.5\n");
    game.Assets.SetTemplate(AssetUtility::GetEntityAsset("HitSpark"), R"({"name": "HitSpark"})");
    const int before = EntityExtension::LastSerialId();
    AIUtility::ShowHitEffect({1.0f, 2.0f, 3.0f});
    game.Assets.Pump();
    // Serial ids count downwards, so the next one handed out is the last id minus one.
    Framework::Entity* spark = GameEntry::Entity().GetEntity(before - 1);
    ASSERT_NE(spark, nullptr);
    EXPECT_NE(dynamic_cast<HitEffect*>(spark->Logic()), nullptr);
    EXPECT_EQ(spark->EntityGroup()->Name(), "HitEffect");
    EXPECT_EQ(spark->Root().GetTransform().Position(), Engine::Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(AIUtilityCombat, WithoutTheSparkRowNoSparkIsShown)
{
    LogCapture log;
    const int before = EntityExtension::LastSerialId();
    AIUtility::ShowHitEffect({});
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can not load effect id '24' from data table."), 1);
    // An unchanged serial id and an empty loading list show that the call gave up before it
    // reserved an id or began to load anything.
    EXPECT_EQ(EntityExtension::LastSerialId(), before);
    EXPECT_EQ(GameEntry::Entity().LoadingEntityCount(), 0);
}

TEST_F(AIUtilityCombat, AnAttackedCivilianIsReportedOnTheNextFrame)
{
    FrameworkTests::EventRecorder<AttackFreeManEventArgs> reports(GameEntry::Event());
    Target& sender = Show(CampType::Player, 1, 0, 0);
    AIUtility::SendAttackFreeManEvent(&sender, 10.0f);
    // The report is queued rather than raised inside the call, so listeners hear nothing until the
    // next frame.
    EXPECT_TRUE(reports.Events.empty());
    game.Frame();
    ASSERT_EQ(reports.Events.size(), 1u);
    EXPECT_EQ(reports.Events[0].Sender, &sender);
    EXPECT_FLOAT_EQ(reports.Events[0].Copy.ReduceTimer, 10.0f);
}
} // namespace
