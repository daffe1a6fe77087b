#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Renderer.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/MonsterAnimation.h"
#include "game/enemies/MonsterMap.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/MonsterInfoChangeEventArgs.h"
#include "game/modes/PlayerSlowDownEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/enemies/MonsterTestScene.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <sstream>

namespace
{
using namespace MonsterTests;
using Engine::Vec3;

// Drops the heights before measuring, so a spawn point at y = 0.5 and a monster standing on the
// ground at the same x and z count as zero apart.
float Horizontal(const Vec3& a, const Vec3& b)
{
    return Engine::Math::Distance(Vec3(a.x, 0.0f, a.z), Vec3(b.x, 0.0f, b.z));
}

class MonsterTest : public MonsterScene
{
};

TEST_F(MonsterTest, AShowPutsTheMonsterOnItsLayersSizesItsAgentAndStartsItWandering)
{
    TestMonster& monster = ShowMonster(Vec3(20.0f, 0.5f, 20.0f));
    Engine::GameObject& root = monster.GetGameObject();
    EXPECT_EQ(root.Layer(), Constant::Layer::MonsterLayer());
    EXPECT_EQ(root.Find("Model")->Layer(), Constant::Layer::MonsterLayer());
    Engine::GameObject* marker = root.Find("MonsterMap");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(marker->Layer(), Constant::Layer::MapLayer());
    ASSERT_EQ(monster.GetMonsterMap(), marker->GetComponent<MonsterMap>());
    EXPECT_EQ(monster.GetMonsterMap()->MaxDistance(), 30.0f);

    Engine::NavMeshAgent* agent = monster.Agent();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->Enabled());
    EXPECT_EQ(agent->Height(), 1.6f);
    EXPECT_EQ(agent->Radius(), 0.5f);
    // Row 10001: move speed 30 walks at 3 units a second and plays at 3 times normal speed.
    EXPECT_FLOAT_EQ(agent->Speed(), 3.0f);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), 360.0f);
    EXPECT_FLOAT_EQ(agent->Acceleration(), 24.0f);
    EXPECT_FLOAT_EQ(monster.MonsterAnimator()->Speed(), 3.0f);

    EXPECT_EQ(monster.OriginPos(), Vec3(20.0f, 0.5f, 20.0f)); // no spawn points: the data's position
    const float range = monster.GetMonsterData()->ActiveRange;
    // The wander point is bounded on x and z separately, so it lies in a square around the spawn
    // point and a corner may be farther away than the range itself.
    EXPECT_LE(std::abs(monster.NextPos().x - 20.0f), range);
    EXPECT_LE(std::abs(monster.NextPos().z - 20.0f), range);
    EXPECT_NE(monster.MonsterAnimator()->GetGameObject().GetComponent<MonsterAnimation>(), nullptr);
    // The scene's template has a single weapon point, the "Gun" child, and the monster has to have
    // collected it by the time it is shown.
    EXPECT_EQ(monster.WeaponPoints().size(), 1u);
    EXPECT_EQ(monster.CurrentAttackCd(), monster.GetMonsterData()->AttackCd);

    game.Frame(60);
    EXPECT_GT(Horizontal(monster.GetTransform().Position(), monster.OriginPos()), 0.5f) << "it walks";
}

TEST_F(MonsterTest, APlayerExactlyAtViewableRangeIsNotSeen)
{
    // With an ActiveRange of 0 the wander point coincides with the spawn point, which keeps the
    // monster in place while the exact distance is measured.
    TestMonster& monster =
        ShowMonster(Vec3(20.0f, 0.5f, 20.0f), [](MonsterData& d) { d.ActiveRange = 0.0f; });
    PlayerStandIn& player = ShowPlayer(Vec3(27.0f, 0.0f, 23.0f));
    game.Frame(30);

    const float distance =
        Engine::Math::Distance(monster.GetTransform().Position(), player.GetTransform().Position());
    // The range is set to the measured distance and Patrol is called directly, with no frame in
    // between, so neither side can move and spoil the exact equality.
    monster.GetMonsterData()->ViewableRange = distance;
    monster.Patrol();
    EXPECT_FALSE(monster.IsInBattleState());

    // The next larger float is the smallest possible widening of the range. Seeing the player now,
    // but not before, pins the comparison as strictly less than.
    monster.GetMonsterData()->ViewableRange =
        std::nextafter(distance, std::numeric_limits<float>::infinity());
    monster.Patrol();
    EXPECT_TRUE(monster.IsInBattleState());
}

TEST_F(MonsterTest, AWallBetweenMakesANearPlayerChasedNotStruck)
{
    // The wall fills z from -0.5 to 0.5 and x from -10 to 10. Monster and player stand 3.2 apart
    // in a straight line, inside the attack distance of 6, but the walk around a wall end is more
    // than 20 long.
    TestMonster& monster = ShowMonster(Vec3(0.0f, 0.5f, -1.6f),
                                       [](MonsterData& d)
                                       {
                                           d.ActiveRange = 0.0f;
                                           d.AttackDistance = 6.0f;
                                       });
    PlayerStandIn& player = ShowPlayer(Vec3(0.0f, 0.0f, 1.6f));

    bool struck = false;
    for (int frame = 0; frame < 60; ++frame)
    {
        game.Frame();
        // Patrol overwrites the flag each time it runs, so it is gathered over the frames; reading
        // it after the loop would show the last frame alone.
        struck = struck || monster.StrikingThisFrame;
    }
    const Vec3 position = monster.GetTransform().Position();
    ASSERT_LT(Engine::Math::Distance(position, player.GetTransform().Position()), 6.0f)
        << "still within striking distance in a straight line";
    EXPECT_GT(monster.Agent()->RemainingDistance(), 6.0f);
    EXPECT_LT(monster.Agent()->RemainingDistance(), 40.0f) << "the path around the wall";
    EXPECT_FALSE(struck);
    EXPECT_TRUE(monster.IsInBattleState());
    // The test monster's Patrol sets "MoveSpeed" to -1 before the real one runs, so a 1 here was
    // written by the latest patrol and is not left over.
    EXPECT_EQ(monster.MonsterAnimator()->GetFloat("MoveSpeed"), 1.0f);
    EXPECT_TRUE(monster.DueAttacks.empty());

    // The same distance in the open is a strike.
    player.GetTransform().SetPosition(Vec3(position.x + 3.0f, 0.0f, position.z - 1.0f));
    // An offset of 3 and 1 is about 3.2 apart on the ground, much as at the start, but now without
    // the wall between.
    EXPECT_TRUE(RunUntil([&] { return monster.StrikingThisFrame; }, 2.0f));
}

TEST_F(MonsterTest, TheFirstAttackWaitsTheWholeAttackCdAndLaterPausesAreRandomWithinIt)
{
    TestMonster& monster = ShowMonster(Vec3(15.0f, 0.5f, 15.0f),
                                       [](MonsterData& d)
                                       {
                                           d.ActiveRange = 0.0f;
                                           d.AttackCd = 1.0f;
                                       });
    ShowPlayer(Vec3(16.5f, 0.0f, 15.0f));
    // Eight attacks give the first pause and seven later ones. At no more than a second each they
    // need about 8 s of striking, well under the limit of 20 s.
    ASSERT_TRUE(RunUntil([&] { return monster.DueAttacks.size() >= 8; }, 20.0f));

    const auto& attacks = monster.DueAttacks;
    EXPECT_EQ(attacks[0].Cd, 1.0f);
    // StrikingBefore includes the frame in which the attack fell due, so it must be past the
    // pause, yet by no more than one frame plus a little rounding.
    EXPECT_GT(attacks[0].StrikingBefore, 1.0f);
    EXPECT_LE(attacks[0].StrikingBefore, 1.0f + GameTests::GameFixture::Dt + 1e-4f);
    std::set<float> pauses;
    // Starts at 1 because the first attack waits for the full AttackCd; the random pauses, between
    // half of it and the whole, begin with the second.
    for (std::size_t i = 1; i < attacks.size(); ++i)
    {
        EXPECT_GE(attacks[i].Cd, 0.5f) << i;
        EXPECT_LE(attacks[i].Cd, 1.0f) << i;
        // The surplus of a due frame carries over, so striking time and pauses agree within a frame.
        const float striking = attacks[i].StrikingBefore - attacks[i - 1].StrikingBefore;
        EXPECT_NEAR(striking, attacks[i].Cd, GameTests::GameFixture::Dt + 1e-4f) << i;
        pauses.insert(attacks[i].Cd);
    }
    // The set keeps distinct values, so a pause drawn once and then repeated would leave a size of
    // 1.
    EXPECT_GT(pauses.size(), 3u) << "the pauses are drawn afresh";
}

TEST_F(MonsterTest, ADueAttackTriggersAttack1AndTheClipsCheck4HitLandsTheBlow)
{
    TestMonster& monster = ShowMonster(Vec3(15.0f, 0.5f, 15.0f),
                                       [](MonsterData& d)
                                       {
                                           d.ActiveRange = 0.0f;
                                           d.AttackCd = 0.5f;
                                       });
    PlayerStandIn& player = ShowPlayer(Vec3(16.5f, 0.0f, 15.0f));
    ASSERT_TRUE(RunUntil([&] { return !monster.DueAttacks.empty(); }, 5.0f));
    // InAction also accepts a state that is being entered, so the check holds whether or not the
    // animator has finished the change.
    EXPECT_TRUE(InAction(monster, "Attack1"));
    EXPECT_TRUE(player.Hits.empty()) << "the blow waits for the clip";

    // The clip's event at 0.5 s of a 1 s clip, played at 3 times normal speed.
    ASSERT_TRUE(RunUntil([&] { return !player.Hits.empty(); }, 0.5f));
    // Comes to 15. At triple speed the clip reaches its event after 0.5 / 3, about 0.17 s, so the
    // half second allowed above is ample.
    EXPECT_EQ(player.Hits[0], (50 - 20) / 2); // row 10001 attacks 50 against defence 20
}

TEST_F(MonsterTest, ADueAttackDuringAttack1SetsNoSecondTriggerButTheNextPauseStillStarts)
{
    TestMonster& monster = ShowMonster(Vec3(15.0f, 0.5f, 15.0f),
                                       [](MonsterData& d)
                                       {
                                           d.ActiveRange = 0.0f;
                                           d.AttackCd = 1.0f;
                                       });
    ShowPlayer(Vec3(16.5f, 0.0f, 15.0f));
    // OnTryAttack now puts the action layer into "Attack1" itself, so the monster finds the state
    // already playing when it decides about the trigger.
    monster.PlayAttackStateWhenDue = true;
    ASSERT_TRUE(RunUntil([&] { return !monster.DueAttacks.empty(); }, 5.0f));

    // In the test controller "Attack1" has no transition that uses up this trigger; it is consumed
    // on leaving "Empty". Had it been set, it would still read true here.
    EXPECT_FALSE(monster.MonsterAnimator()->GetBool("Attack1"));
    // The timer has begun again and holds at most the surplus of the due frame, and a new pause
    // between 0.5 and 1 has been drawn although no trigger was set.
    EXPECT_LT(monster.AttackTimer(), GameTests::GameFixture::Dt + 1e-4f);
    EXPECT_GE(monster.CurrentAttackCd(), 0.5f);
    EXPECT_LE(monster.CurrentAttackCd(), 1.0f);
}

TEST_F(MonsterTest, ThePlayerLeavingTheViewSendsTheMonsterBackToItsSpawnPoint)
{
    TestMonster& monster = ShowMonster(Vec3(15.0f, 0.5f, 15.0f));
    PlayerStandIn& player = ShowPlayer(Vec3(22.0f, 0.0f, 18.0f));
    game.Frame(40);
    ASSERT_TRUE(monster.IsInBattleState());
    // The chase must have gained real ground first, otherwise a destination at the spawn point
    // would say little about walking back.
    ASSERT_GT(Horizontal(monster.GetTransform().Position(), monster.OriginPos()), 1.5f);

    player.GetTransform().SetPosition(Vec3(-25.0f, 0.0f, -25.0f));
    game.Frame();
    EXPECT_FALSE(monster.IsInBattleState());
    EXPECT_LT(Horizontal(monster.Agent()->Destination(), monster.OriginPos()), 0.3f);
    // Ten more frames with the same destination show that the return is kept up and not replaced
    // by the next patrol decision.
    game.Frame(10);
    EXPECT_LT(Horizontal(monster.Agent()->Destination(), monster.OriginPos()), 0.3f)
        << "it walks back rather than drawing a wander point at once";
}

// One placement in front of the wall and whether the monster's obstacle ray should reach it.
struct RayCase
{
    // Distance from the monster's position to the near face of the wall, which lies at z = -0.5.
    float WallAhead;
    bool Seen;
};

class ObstacleRayTest : public MonsterScene, public ::testing::WithParamInterface<RayCase>
{
};

TEST_P(ObstacleRayTest, TheShortRaySeesOnlyABuildingJustAheadAndThenAFreshWanderPointIsDrawn)
{
    // The wide range of 25 makes it practically impossible for a fresh wander point to equal the
    // old one, which the last check depends on.
    TestMonster& monster =
        ShowMonster(Vec3(0.0f, 0.5f, -8.0f), [](MonsterData& d) { d.ActiveRange = 25.0f; });
    game.Frame();
    // The agent is off while the monster is placed by hand, so that it does not steer the
    // transform away from the measured spot.
    monster.Agent()->SetEnabled(false);
    // Subtracting from -0.5, the near face, turns the distance into a z: 1.5 gives -2.0 and 3.0
    // gives -3.5. The identity rotation faces +z, towards the wall.
    monster.GetTransform().SetPositionAndRotation(Vec3(2.0f, 0.0f, -0.5f - GetParam().WallAhead),
                                                  Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(monster.HitCollider(), GetParam().Seen);

    // Walking (no player) towards a far point: a building ahead makes it draw another.
    monster.Agent()->SetEnabled(true);
    // The target is more than 19 units away even in the farthest case, so having arrived cannot be
    // the reason for a new point.
    monster.Agent()->SetDestination(Vec3(2.0f, 0.0f, -25.0f));
    const Vec3 before = monster.NextPos();
    monster.ReturnToPatrol();
    // Both directions are checked at once: the point must change when the wall is seen and stay
    // the same when it is not.
    EXPECT_EQ(monster.NextPos() != before, GetParam().Seen);
}

INSTANTIATE_TEST_SUITE_P(MonsterTest, ObstacleRayTest,
                         ::testing::Values(RayCase{1.5f, true}, RayCase{3.0f, false}, RayCase{5.0f, false}));

TEST_F(MonsterTest, OnlyABuildingJustAheadIsAnObstacleNotAPasserBy)
{
    TestMonster& monster =
        ShowMonster(Vec3(20.0f, 0.5f, 20.0f), [](MonsterData& d) { d.ActiveRange = 0.0f; });
    game.Frame();
    monster.Agent()->SetEnabled(false);
    // Both blocks have their near face at 21.5 - 0.2 = 21.3, which is 1.3 ahead of the monster
    // once it stands at z = 20. They differ in layer, and that alone decides the result.
    AddBlock("Passer-by", Vec3(20.0f, 1.0f, 21.5f), Vec3(1.0f, 2.0f, 0.4f), Constant::Layer::FreeManLayer());
    AddBlock("Kiosk", Vec3(24.0f, 1.0f, 21.5f), Vec3(1.0f, 2.0f, 0.4f), Constant::Layer::BuildingLayer());
    game.Frame();

    const Engine::Quat north(1.0f, 0.0f, 0.0f, 0.0f);
    monster.GetTransform().SetPositionAndRotation(Vec3(20.0f, 0.0f, 20.0f), north);
    EXPECT_FALSE(monster.HitCollider()) << "a civilian 1.5 ahead is not in the way";
    monster.GetTransform().SetPositionAndRotation(Vec3(24.0f, 0.0f, 20.0f), north);
    EXPECT_TRUE(monster.HitCollider());
    EXPECT_FLOAT_EQ(monster.ObstacleRayLength, MonsterBase::DefaultObstacleRayLength);
}

TEST_F(MonsterTest, AMonsterAt120Of300ReportsItsHealthToTheHud)
{
    // Subscribed before the damage, so that the report cannot be missed.
    FrameworkTests::EventRecorder<MonsterInfoChangeEventArgs> reports(GameEntry::Event());
    TestMonster& monster = ShowMonster(Vec3(20.0f, 0.5f, 20.0f),
                                       [](MonsterData& d)
                                       {
                                           d.SetMaxHP(300);
                                           d.SetHP(300);
                                       });
    // 300 - 180 leaves 120, and 120 / 300 gives the 0.4 expected below.
    monster.ApplyDamage(nullptr, 180, DamageForceType::None, 0.0f);
    EXPECT_TRUE(reports.Events.empty()) << "queued";
    game.Frame();
    ASSERT_EQ(reports.Events.size(), 1u);
    const MonsterInfoChangeEventArgs& report = reports.Events[0].Copy;
    EXPECT_EQ(reports.Events[0].Sender, &monster);
    EXPECT_EQ(report.HpString, "120/300");
    EXPECT_FLOAT_EQ(report.HpPercent, 0.4f);
    EXPECT_EQ(report.MonsterName, "铁拳蛮兽");
    EXPECT_EQ(report.HeadName, "head_monster_brawler");
    EXPECT_FALSE(monster.IsDead());
}

TEST_F(MonsterTest, ALethalHeavyBlowEndsInKnockDieAndTheMonsterNeverStandsUp)
{
    TestMonster& monster = ShowMonster(Vec3(20.0f, 0.5f, 20.0f), [](MonsterData& d) { d.SetHP(100); });
    game.Frame(30);
    monster.ApplyDamage(nullptr, 100, DamageForceType::Back, 3.0f);
    EXPECT_TRUE(monster.IsDead());
    // Read in the same call chain as the blow, before a frame lets the animator consume the
    // trigger.
    EXPECT_TRUE(monster.MonsterAnimator()->GetBool("Die"));
    EXPECT_FALSE(monster.Agent()->Enabled());
    EXPECT_FALSE(monster.GetGameObject().Find("MonsterMap")->ActiveSelf());

    float highest = 0.0f;
    bool stoodUp = false;
    bool knockDie = false;
    // Every frame is sampled because the states pass by. The loop ends at 3.8 s, while the monster
    // is still shown, so its entity can be checked afterwards.
    for (float t = 0.0f; t < 3.8f; t += GameTests::GameFixture::Dt)
    {
        game.Frame();
        highest = std::max(highest, monster.GetTransform().Position().y);
        stoodUp = stoodUp || InAction(monster, "StandUp");
        knockDie = knockDie || InAction(monster, "KnockDown_End_Die");
        // Checked throughout, since an agent coming back for even one frame would take hold of a
        // body that is still flying or lying dead.
        EXPECT_FALSE(monster.Agent()->Enabled());
    }
    EXPECT_GT(highest, 1.0f) << "thrown up";
    EXPECT_TRUE(knockDie);
    EXPECT_FALSE(stoodUp);
    EXPECT_FALSE(monster.IsRoutineRunning(TargetableObject::KnockDownRoutineName));
    EXPECT_TRUE(GameEntry::Entity().HasEntity(monster.Id())) << "the death routine still runs";
}

TEST_F(MonsterTest, ANonLethalHeavyBlowKeepsTheAgentOffForFlightBrakingASecondAndHalfASecond)
{
    TestMonster& monster =
        ShowMonster(Vec3(20.0f, 0.5f, 20.0f), [](MonsterData& d) { d.ActiveRange = 0.0f; });
    // Lets the monster settle on the ground before its position and facing are recorded as the
    // reference for the throw.
    game.Frame(30);
    const Vec3 start = monster.GetTransform().Position();
    const Vec3 back = -monster.GetTransform().Forward();
    monster.ApplyDamage(nullptr, 10, DamageForceType::HitTheFly, 3.0f);
    ASSERT_FALSE(monster.Agent()->Enabled());

    float t = 0.0f;
    // A negative time means the state has not been seen yet, so each branch in the loop records
    // the first frame of its state and ignores later ones.
    float landed = -1.0f;
    float stoodUp = -1.0f;
    // The loop ends in the frame the agent returns, so t is then the moment of recovery; the limit
    // of 6 s stops it if the agent never does.
    while (t < 6.0f && !monster.Agent()->Enabled())
    {
        game.Frame();
        t += GameTests::GameFixture::Dt;
        if (landed < 0.0f && InAction(monster, "KnockDown_End"))
        {
            landed = t;
        }
        if (stoodUp < 0.0f && InAction(monster, "StandUp"))
        {
            stoodUp = t;
        }
    }
    ASSERT_TRUE(monster.Agent()->Enabled());
    EXPECT_GT(landed, 1.0f) << "a flight of about 1.2 s";
    // From landing to standing up takes 1.5 s and from there to the agent another 0.5 s. If either
    // state was missed, its -1 would make these differences fail.
    EXPECT_NEAR(stoodUp - landed, 0.5f + 1.0f, 0.06f);
    EXPECT_NEAR(t - stoodUp, 0.5f, 0.04f);
    EXPECT_GT(Engine::Math::Dot(monster.GetTransform().Position() - start, back), 0.5f) << "thrown backwards";
    // The product works per component, so the factor of 0 removes the vertical speed and leaves
    // the horizontal part that braking has to stop.
    EXPECT_LT(Engine::Math::Length(monster.Body()->Velocity() * Vec3(1.0f, 0.0f, 1.0f)), 0.1f) << "braked";
}

TEST_F(MonsterTest, AGameSuccessHidesTheMonsterAndAReusedOneComesBackWholeOnTheMinimap)
{
    TestMonster& monster = ShowMonster(Vec3(20.0f, 0.5f, 20.0f), [](MonsterData& d) { d.SetHP(10); });
    monster.ApplyDamage(nullptr, 10, DamageForceType::None, 0.0f);
    // The lambda may still use the reference after the entity is hidden, because the instance
    // stays in the pool, as the reuse below shows.
    ASSERT_TRUE(RunUntil([&] { return !GameEntry::Entity().HasEntity(monster.Id()); }, 6.0f));
    // The scene starts the count at 10, so a single death leaves 9.
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount), 9);

    TestMonster& again = ShowMonster(Vec3(-20.0f, 0.5f, 20.0f));
    ASSERT_EQ(&again, &monster) << "the pooled instance";
    // A reused instance carries whatever its death left behind. The renderers, the marker and the
    // agent must all be back on when it is shown again.
    for (Engine::Renderer* renderer : again.GetGameObject().GetComponentsInChildren<Engine::Renderer>())
    {
        EXPECT_TRUE(renderer->Enabled());
    }
    EXPECT_TRUE(again.GetGameObject().Find("MonsterMap")->ActiveSelf());
    EXPECT_TRUE(again.Agent()->Enabled());

    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<GameSuccessEventArgs>());
    game.Frame();
    EXPECT_FALSE(GameEntry::Entity().HasEntity(again.Id()));
    // A subscription surviving the hide would let a pooled monster react to events and subscribe a
    // second time when reused.
    EXPECT_EQ(GameEntry::Event().Count(GameSuccessEventArgs::EventId), 0) << "unsubscribed on hide";
}

TEST_F(MonsterTest, GameOverAndARestartHideEveryMonsterToo)
{
    TestMonster& first = ShowMonster(Vec3(20.0f, 0.5f, 20.0f));
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<GameOverEventArgs>());
    game.Frame();
    EXPECT_FALSE(GameEntry::Entity().HasEntity(first.Id()));

    // The first monster is gone after the game over, so the restart needs one of its own.
    TestMonster& second = ShowMonster(Vec3(20.0f, 0.5f, 20.0f));
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<RestartGameEventArgs>());
    game.Frame();
    EXPECT_FALSE(GameEntry::Entity().HasEntity(second.Id()));
    EXPECT_EQ(GameEntry::Event().Count(GameOverEventArgs::EventId), 0);
    EXPECT_EQ(GameEntry::Event().Count(RestartGameEventArgs::EventId), 0);
    // This event is never fired here; its count shows that hiding also ends subscriptions that
    // were not used.
    EXPECT_EQ(GameEntry::Event().Count(PlayerSlowDownEventArgs::EventId), 0);
}

TEST_F(MonsterTest, WithoutABulletRowAShotIsSkippedWithOneWarningAndWithItEachMuzzleFires)
{
    GameEntry::DataTable().DestroyDataTable("Entity");
    // Leaves out row 25, the bullet's row, while keeping the monster's own so that it can still be
    // shown.
    game.AddTable<DREntity>("Entity", "\t10001\tmonster\tTestMonster\n\t2\tplayer\tTestPlayer\n");
    TestMonster& monster = ShowMonster(Vec3(20.0f, 0.5f, 20.0f));
    {
        // The block limits the capture to the two shots that find no row. Two shots and one
        // warning show that it is not repeated.
        Engine::LogCapture log;
        const int before = EntityExtension::LastSerialId();
        monster.Shoot();
        monster.Shoot();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                            "Can not load entity id '25' from data table; monster shots are skipped."),
                  1);
        // Asking for an entity takes a new serial id, so an unchanged one proves that nothing was
        // requested.
        EXPECT_EQ(EntityExtension::LastSerialId(), before) << "no bullet asked for";
    }

    GameEntry::DataTable().DestroyDataTable("Entity");
    game.AddTable<DREntity>("Entity", "\t10001\tmonster\tTestMonster\n\t25\tbullet\tTestBullet\n");
    game.Assets.SetTemplate(
        AssetUtility::GetEntityAsset("TestBullet"),
        R"({"name": "Bullet", "components": [{"type": "SphereCollider", "isTrigger": true}]})");
    monster.Shoot();
    game.Assets.Pump();
    // The bullet was the latest to take a serial id, so the last id finds it, provided the pump
    // above has completed the load.
    Framework::Entity* shot = GameEntry::Entity().GetEntity(EntityExtension::LastSerialId());
    ASSERT_NE(shot, nullptr) << "one muzzle, one bullet";
    auto* bullet = dynamic_cast<Bullet*>(shot->Logic());
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetBulletData()->Monster.Get(), &monster);
    EXPECT_EQ(shot->Root().GetTransform().Position(),
              monster.GetGameObject().Find("Gun")->GetTransform().Position());
}
TEST_F(MonsterTest, AShotOfTheGameIsAnEnemyBulletLeavingTheMuzzle)
{
    // The scene's entity table names the bullet asset but supplies no template for it, so a test
    // that wants a real bullet adds one.
    game.Assets.SetTemplate(
        AssetUtility::GetEntityAsset("TestBullet"),
        R"({"name": "Bullet", "components": [{"type": "SphereCollider", "isTrigger": true}]})");
    TestMonster& monster = ShowMonster(Vec3(20.0f, 0.5f, 20.0f));
    monster.Shoot();
    game.Assets.Pump();
    Framework::Entity* shot = GameEntry::Entity().GetEntity(EntityExtension::LastSerialId());
    ASSERT_NE(shot, nullptr);
    auto* bullet = dynamic_cast<Bullet*>(shot->Logic());
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(bullet->GetBulletData(), nullptr);
    EXPECT_EQ(bullet->GetBulletData()->Camp, CampType::Enemy);
    EXPECT_EQ(bullet->GetBulletData()->Monster.Get(), &monster);
    // The bullet gets the monster's own survival time, not the default of a fresh record.
    EXPECT_EQ(bullet->SurvivalTime(), MonsterBase::BulletSurvivalTime);
    EXPECT_EQ(shot->Root().GetTransform().Position(),
              monster.GetGameObject().Find("Gun")->GetTransform().Position());
}
} // namespace

// The brawler of the content (its template, controller and clips) in the walled scene.
class ContentMonsterTest : public MonsterScene
{
  protected:
    // Replaces the template that the base constructor set under the same asset name, so
    // ShowMonster works unchanged but builds the authored brawler.
    ContentMonsterTest() : MonsterScene(GameTests::GameFixtureOptions{true})
    {
        std::ifstream file(std::string(QUORVANE_CONTENT_DIR) +
                           "/Assets/GameMain/Entities/MonsterBrawler.json");
        std::stringstream text;
        text << file.rdbuf();
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset(MonsterAsset), text.str());
    }
};

TEST_F(ContentMonsterTest, TheBrawlerChasesThePlayerAndItsAttackClipLandsTheBlow)
{
    // Created before the monster is shown, so that errors while its template, controller and clips
    // load are caught too.
    Engine::LogCapture log;
    TestMonster& monster = ShowMonster(Vec3(15.0f, 0.5f, 15.0f));
    PlayerStandIn& player = ShowPlayer(Vec3(24.0f, 0.0f, 19.0f));
    // The player starts about 9.8 away (9 and 4 along the axes), so the limit must cover the walk,
    // the first attack pause and the clip up to its event.
    ASSERT_TRUE(RunUntil([&] { return !player.Hits.empty(); }, 10.0f));
    EXPECT_EQ(player.Hits[0], (50 - 20) / 2);
    EXPECT_FALSE(monster.DueAttacks.empty());
    EXPECT_LT(Engine::Math::Distance(monster.GetTransform().Position(), player.GetTransform().Position()),
              2.2f);
    for (const auto& line : log.Lines())
    {
        EXPECT_LT(line.Level, Engine::LogLevel::Error) << line.Text;
    }
}

TEST_F(MonsterTest, WithoutAPlayerTheMonsterOnlyWandersAndFindsOneShownLater)
{
    TestMonster& monster = ShowMonster(Vec3(15.0f, 0.5f, 15.0f));
    game.Frame(10);
    EXPECT_EQ(monster.PlayerTransform(), nullptr);
    EXPECT_FALSE(monster.IsInBattleState());

    PlayerStandIn& player = ShowPlayer(Vec3(18.0f, 0.0f, 15.0f));
    // The monster was shown first, so it has to look for the player again while it runs; one frame
    // is enough to find it and start the fight.
    game.Frame();
    EXPECT_EQ(monster.PlayerTransform(), &player.GetTransform());
    EXPECT_EQ(monster.PlayerEntity(), &player);
    EXPECT_TRUE(monster.IsInBattleState());

    GameEntry::Entity().HideEntity(player.Id());
    // No frame runs after the hide, so the lookup itself must notice that the player is gone and
    // not return a stale pointer.
    EXPECT_EQ(monster.PlayerTransform(), nullptr) << "a hidden player counts as gone";
}

TEST_F(MonsterTest, AHitSparksAtEightTenthsOfTheCapsulesHeight)
{
    TestMonster& monster = ShowMonster(Vec3(20.0f, 0.5f, 20.0f));
    game.Frame(5);
    const Vec3 position = monster.GetTransform().Position();
    monster.ApplyDamage(nullptr, 5, DamageForceType::None, 0.0f);
    game.Assets.Pump();
    std::vector<Framework::Entity*> sparks;
    GameEntry::Entity().GetEntities(AssetUtility::GetEntityAsset("TestSpark"), sparks);
    ASSERT_EQ(sparks.size(), 1u);
    const Vec3 spark = sparks[0]->Root().GetTransform().Position();
    // The template's capsule is 1.6 high, so the spark appears 1.28 above the monster's position
    // and directly over it.
    EXPECT_NEAR(spark.y, position.y + 0.8f * 1.6f, 1e-4f);
    EXPECT_NEAR(Horizontal(spark, position), 0.0f, 1e-4f);
}

TEST_F(MonsterTest, AnAddForceClipEventPushesTheBodyBackAndUp)
{
    TestMonster& monster =
        ShowMonster(Vec3(20.0f, 0.5f, 20.0f), [](MonsterData& d) { d.ActiveRange = 0.0f; });
    game.Frame(30);
    monster.Agent()->SetEnabled(false); // the body is the physics' again
    // With the agent off, these frames let the body come to rest, so the velocity measured later
    // comes from the push.
    game.Frame(30);
    Engine::GameObject& model = monster.MonsterAnimator()->GetGameObject();
    const Vec3 back = -model.GetTransform().Forward();
    Engine::MethodArgs args;
    args.Float = 20000.0f;
    // Clip events go to the object that carries the animator, so the call is made on the model and
    // not on the root. The result of 1 means exactly one component answered.
    ASSERT_EQ(game.App.Components().InvokeOnObject(model, "AddForce", args), 1);
    game.Frame(2);
    const Vec3 velocity = monster.Body()->Velocity();
    EXPECT_GT(velocity.y, 0.5f);
    EXPECT_GT(Engine::Math::Dot(velocity, back), 0.5f);
}

namespace
{
// A shot's record is reused only once no bullet (nor anyone else) holds it, and comes back fresh.
TEST_F(MonsterTest, AShotRecordIsReusedFreshOnlyOnceNothingHoldsIt)
{
    TestMonster& monster = ShowMonster(Vec3(20.0f, 0.5f, 20.0f));
    // Kept non-const so the test can let go of it later; the fields changed below leave traces
    // that a reused record must not show.
    std::shared_ptr<BulletData> first = monster.NextShotData(-501);
    first->Camp = CampType::Enemy;
    first->SurvivalTime = 0.5f;
    // Kept just to compare addresses. It does not count as a holder, so it does not keep the
    // record from being reused.
    const BulletData* firstRecord = first.get();
    const std::shared_ptr<BulletData> second = monster.NextShotData(-502);
    // The first record is still held, so the second shot must get another one.
    EXPECT_NE(second.get(), firstRecord);

    first.reset();
    const std::shared_ptr<BulletData> third = monster.NextShotData(-503);
    // Once the test releases it, the first record is handed out again, with the new id and with
    // camp and survival time back at their defaults instead of Enemy and 0.5.
    EXPECT_EQ(third.get(), firstRecord);
    EXPECT_EQ(third->Id(), -503);
    EXPECT_EQ(third->TypeId(), MonsterBase::BulletTypeId);
    EXPECT_EQ(third->Camp, CampType::Unknown);
    EXPECT_EQ(third->SurvivalTime, BulletData::DefaultSurvivalTime);
}
} // namespace
