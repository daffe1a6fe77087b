/*
 * Runs bosses inside a walled test scene and checks their pickup drops, skills, reaction to
 * slow-down, obstacle ray, death reward and skill sound. A fixture replaces the entity table and
 * templates, and its helpers show a boss, pin it in place and step the game. The tests then drive
 * the boss by calling it directly, by firing events or by moving the global player position, and
 * read the results from its data, the shown entities and recorded events. Fired events and entity
 * loads are not finished on the spot, so a frame and an asset pump have to come between an action
 * and the check of what it shows.
 */
#include "game/enemies/Boss.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/data/DRBoss.h"
#include "game/data/DRBossSkill.h"
#include "game/data/DRStageProperty.h"
#include "game/economy/CoinComponent.h"
#include "game/enemies/BossAnimation.h"
#include "game/enemies/BossExtension.h"
#include "game/enemies/BossSkill.h"
#include "game/enemies/StageProperty.h"
#include "game/entities/AIUtility.h"
#include "game/hostservices/AdComponent.h"
#include "game/modes/AirDropEventArgs.h"
#include "game/modes/BornPointUtility.h"
#include "game/modes/MonsterInfoChangeEventArgs.h"
#include "game/modes/PlayerSlowDownEventArgs.h"
#include "game/modes/ShowTooltipEventArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/enemies/MonsterTestScene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace MonsterTests;
using Engine::Vec3;

constexpr const char* BossAsset = "TestBoss";
constexpr const char* SkillAsset = "TestSkill";
constexpr const char* PickupAsset = "TestPickup";

// The walled scene of the monsters with the authored boss, boss-skill and stage-property rows, every
// boss row on a test boss (the monster's parts without a body, so that a boss put somewhere by the
// test stays exactly there once its agent is off), every skill row on an empty visual and every
// pickup row on a trigger sphere with its "Map" child.
class BossTest : public MonsterScene
{
  protected:
    explicit BossTest(GameTests::GameFixtureOptions gameOptions = {}) : MonsterScene(gameOptions)
    {
        game.AddAuthoredTable<DRBoss>("Boss");
        game.AddAuthoredTable<DRBossSkill>("BossSkill");
        game.AddAuthoredTable<DRStageProperty>("StageProperty");
        std::string entities =
            "\t10001\tmonster\tTestMonster\n\t24\tspark\tTestSpark\n\t2\tplayer\tTestPlayer\n";
        // The ids are written out by hand, so a test that shows another boss, skill or pickup row
        // needs that id added to these lists.
        for (int row : {10007, 10008, 10009, 10010})
        {
            entities += fmt::format("\t{0}\tboss\t{1}\n", row, BossAsset);
        }
        for (int row : {20001, 20002, 20003, 20004, 20011, 20012, 20013, 20014})
        {
            entities += fmt::format("\t{0}\tskill\t{1}\n", row, SkillAsset);
        }
        for (int row : {30001, 30002, 30003, 30004})
        {
            entities += fmt::format("\t{0}\tpickup\t{1}\n", row, PickupAsset);
        }
        // The table is replaced rather than extended, which is why the monster, spark and player
        // rows are repeated in the text above.
        GameEntry::DataTable().DestroyDataTable("Entity");
        game.AddTable<DREntity>("Entity", entities);
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset(SkillAsset), R"({"name": "Skill"})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset(PickupAsset), R"({"name": "Pickup",
            "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1}],
            "children": [{"name": "Map"}]})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset(BossAsset), std::string(R"({"name": "Boss",
            "components": [
              {"type": "CapsuleCollider", "center": [0, 0.8, 0], "radius": 0.5, "height": 1.6},
              {"type": "NavMeshAgent", "radius": 0.5, "height": 1.6}],
            "children": [
              {"name": "Model", "components": [{"type": "Animator", "controller": )") +
                                                                             TestController + R"(}]},
              {"name": "MonsterMap", "components": [{"type": "MonsterMap"}]}]})");
        // The far corner keeps a boss at (20, 20) about 63 units from the player, so no distance
        // hint comes before a test moves the player on purpose.
        BornPointUtility::SetPlayerPosition(Vec3(-25.0f, 0.0f, -25.0f));
        SetRun(GameMode::Simple, 0);
    }
    // The player position is global and outlives the fixture, so it is put back for the next test.
    ~BossTest() override { BornPointUtility::SetPlayerPosition(Vec3(0.0f)); }

    // The mode of the run (read by a boss when it is shown) and the app type (0: free-app build).
    void SetRun(GameMode mode, int appType)
    {
        GameEntry::DataNode().SetInt(Constant::DataNode::GameMode, ToValue(mode));
        game.Host->SetAppType(appType);
    }

    // Shows a boss of the row at the position now, as the spawner does (the row's hint flag set
    // first), with its data adjusted by the test; it stands where it was put (no wandering).
    Boss& ShowBoss(int row, const Vec3& position, bool isNeedTooltip = true,
                   const std::function<void(BossData&)>& adjust = {})
    {
        const DRBoss* boss = DataTableUtility::GetData<DRBoss>(GameEntry::DataTable(), row);
        // The flag sits on the shared table row, not on this boss's data. It is therefore written
        // on each call, or a row shown earlier with another value would pass that value on.
        boss->SetIsNeedTooltip(isNeedTooltip);
        auto data = std::make_shared<BossData>(EntityExtension::GenerateSerialId(GameEntry::Entity()), *boss);
        data->SetPosition(position);
        data->ActiveRange = 0.0f;
        // The adjustment runs last, so a test can also override the position and the range set
        // above.
        if (adjust)
        {
            adjust(*data);
        }
        // The id is read before the data is moved away, as the pointer is empty afterwards.
        const int id = data->Id();
        BossExtension::ShowBoss(GameEntry::Entity(), std::move(data));
        // Finishes the load the show asked for, so that the entity can be looked up in the same
        // call.
        game.Assets.Pump();
        Framework::Entity* entity = GameEntry::Entity().GetEntity(id);
        // An ASSERT cannot be used in a function that returns a value. A missing entity is
        // reported here, but the next line still needs a valid pointer.
        EXPECT_NE(entity, nullptr);
        return *static_cast<Boss*>(entity->Logic());
    }

    // Stops the boss's agent and puts it exactly at the position.
    static void Pin(Boss& boss, const Vec3& position)
    {
        // The agent goes off first, since a running agent would go on steering the transform away
        // from the exact position.
        boss.Agent()->SetEnabled(false);
        boss.GetTransform().SetPosition(position);
    }

    // A frame, then the loads it asked for.
    void FrameAndLoad()
    {
        // The frame comes first because it delivers the fired events, and their handlers ask for
        // the loads that the pump then finishes.
        game.Frame();
        game.Assets.Pump();
    }

    // Finds entities by asset rather than by row, so the result covers every row that the fixture
    // put on that asset.
    std::vector<Framework::Entity*> Shown(const char* asset)
    {
        std::vector<Framework::Entity*> out;
        GameEntry::Entity().GetEntities(AssetUtility::GetEntityAsset(asset), out);
        return out;
    }

    // Compares just the start of the text, so a message still counts when details such as a skill
    // description follow the prefix.
    static int CountStartingWith(const FrameworkTests::EventRecorder<ShowTooltipEventArgs>& tooltips,
                                 const std::string& prefix)
    {
        int count = 0;
        for (const auto& seen : tooltips.Events)
        {
            count += seen.Copy.Tooltip.starts_with(prefix) ? 1 : 0;
        }
        return count;
    }
};

// One combination of game mode and app type, with the trigger that is expected to make the boss
// announce itself.
struct MeetCase
{
    const char* Name;
    GameMode Mode;
    int AppType;
    bool ByDistance; // else by the airdrop reward
};

class BossMeetingTest : public BossTest, public ::testing::WithParamInterface<MeetCase>
{
};

// Tries the triggers in turn on one pinned boss: an airdrop, the player just out of range, the
// player exactly in range, then both again. In a distance case the pickup count goes 0, 0, 1, 1.
// In the airdrop case it is 1 from the first step and stays there.
TEST_P(BossMeetingTest, TheHintAndThePickupComeOnceByDistanceOrByTheAirdropAsTheBuildAndModeSay)
{
    const MeetCase& c = GetParam();
    SetRun(c.Mode, c.AppType);
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips(GameEntry::Event());
    Boss& boss = ShowBoss(10007, Vec3(20.0f, 0.5f, 20.0f));
    // The boss is shown at height 0.5 and given a few frames before it is pinned at height 0, so
    // the distances below are measured on flat ground.
    game.Frame(5);
    Pin(boss, Vec3(20.0f, 0.0f, 20.0f));
    const std::string hint = boss.GetBossData()->Tooltip;

    // The player is still in the far corner, so a pickup after this event can come from the
    // airdrop alone.
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<AirDropEventArgs>());
    FrameAndLoad();
    EXPECT_EQ(Shown(PickupAsset).size(), c.ByDistance ? 0u : 1u);

    // The boss stands at x 20, so this is 10.01 units away, just outside. The next position, x 30,
    // is exactly 10 and must count, which makes the limit inclusive.
    BornPointUtility::SetPlayerPosition(Vec3(30.01f, 0.0f, 20.0f));
    FrameAndLoad();
    EXPECT_EQ(Shown(PickupAsset).size(), c.ByDistance ? 0u : 1u) << "farther than 10";
    BornPointUtility::SetPlayerPosition(Vec3(30.0f, 0.0f, 20.0f));
    FrameAndLoad();
    EXPECT_EQ(Shown(PickupAsset).size(), 1u) << "exactly 10 counts";
    EXPECT_TRUE(boss.IsTooltiped());

    // Leaving, returning to 1 unit away and firing a second airdrop offers both triggers again.
    // Neither may produce another pickup or hint.
    BornPointUtility::SetPlayerPosition(Vec3(-25.0f, 0.0f, -25.0f));
    game.Frame();
    BornPointUtility::SetPlayerPosition(Vec3(21.0f, 0.0f, 20.0f));
    FrameAndLoad();
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<AirDropEventArgs>());
    FrameAndLoad();
    EXPECT_EQ(Shown(PickupAsset).size(), 1u) << "once per boss";
    // Has to be an ASSERT, because the lines below read the first recorded event.
    ASSERT_EQ(CountStartingWith(tooltips, hint), 1);
    EXPECT_EQ(tooltips.Events[0].Sender, &boss);
    EXPECT_FLOAT_EQ(tooltips.Events[0].Copy.ActiveTime, 20.0f);
}

// Only a level (Simple) with app type 1 waits for the airdrop. Survival goes by distance with
// either app type, and so does a level with app type 0.
INSTANTIATE_TEST_SUITE_P(BossTest, BossMeetingTest,
                         ::testing::Values(MeetCase{"SurvivalWithAdverts", GameMode::Survival, 1, true},
                                           MeetCase{"SurvivalFreeApp", GameMode::Survival, 0, true},
                                           MeetCase{"LevelFreeApp", GameMode::Simple, 0, true},
                                           MeetCase{"LevelWithAdverts", GameMode::Simple, 1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Shows three bosses: a living one, one killed just before the event and one whose hint flag is
// off. The first two must each drop their own pickup and the third none, so two pickups are
// expected.
TEST_F(BossTest, InALevelWithAdvertsTheAirdropMakesEveryShownBossThatAnnouncesItselfDropItsPickup)
{
    SetRun(GameMode::Simple, 1);
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips(GameEntry::Event());
    Boss& titan = ShowBoss(10007, Vec3(20.0f, 0.5f, 20.0f));
    // Ten health points let a single hit of 10 kill it below.
    Boss& hydra = ShowBoss(10008, Vec3(-20.0f, 0.5f, 20.0f), true, [](BossData& d) { d.SetHP(10); });
    Boss& silent = ShowBoss(10009, Vec3(20.0f, 0.5f, -20.0f), false);
    // The player stands right on the boss, at distance 0, which would trigger the hint in the
    // modes that go by distance.
    BornPointUtility::SetPlayerPosition(titan.GetTransform().Position());
    game.Frame(5);
    game.Assets.Pump();
    EXPECT_TRUE(Shown(PickupAsset).empty()) << "meeting a boss does nothing here";

    // The event follows the killing hit with no frame between them, so the dead boss is still
    // shown and still listens when the airdrop arrives.
    hydra.ApplyDamage(nullptr, 10, DamageForceType::None, 0.0f);
    ASSERT_TRUE(hydra.IsDead());
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<AirDropEventArgs>());
    FrameAndLoad();
    game.Frame();
    const std::vector<Framework::Entity*> pickups = Shown(PickupAsset);
    ASSERT_EQ(pickups.size(), 2u) << "the dying hydra's too";
    // The kinds are collected and searched, so the test does not depend on the order in which the
    // pickups are listed.
    std::vector<StagePropertyType> kinds;
    for (Framework::Entity* pickup : pickups)
    {
        kinds.push_back(
            static_cast<StageProperty*>(pickup->Logic())->GetStagePropertyData()->StagePropertyType);
    }
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), StagePropertyType::AddDefensePercent300), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), StagePropertyType::AddAttackPowerPercent300),
              kinds.end());
    EXPECT_EQ(CountStartingWith(tooltips, titan.GetBossData()->Tooltip), 1);
    EXPECT_EQ(CountStartingWith(tooltips, hydra.GetBossData()->Tooltip), 1);
    EXPECT_FALSE(silent.IsTooltiped());

    // A second airdrop must add nothing, so the total stays at 2.
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<AirDropEventArgs>());
    FrameAndLoad();
    EXPECT_EQ(Shown(PickupAsset).size(), 2u);
}

// The stats expected after one skill, starting from health 400 of 1000, attack 50, defense 40 and
// speed 20.
struct SkillCase
{
    int SkillId;
    int Hp, MaxHp, Attack, Defense;
    float Speed;
    const char* HpReport; // the HUD's refresh, or null when none is sent
};

class BossSkillEffectTest : public BossTest, public ::testing::WithParamInterface<SkillCase>
{
};

// The stats, the animator flag and the agent's speed are checked straight after the skill call, so
// they must change within it. The visual, the description and the health report are checked only
// after a frame and a pump.
TEST_P(BossSkillEffectTest, TheSkillChangesTheBossesStatsByItsKindAndShowsItsVisualAndDescription)
{
    const SkillCase& c = GetParam();
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips(GameEntry::Event());
    FrameworkTests::EventRecorder<MonsterInfoChangeEventArgs> reports(GameEntry::Event());
    // Round starting values replace those of the row, so the expected numbers do not depend on the
    // authored boss table. The skill id is replaced too, which lets one boss row try every skill.
    Boss& boss = ShowBoss(10007, Vec3(20.0f, 0.5f, 20.0f), true,
                          [&](BossData& d)
                          {
                              d.SkillId = c.SkillId;
                              d.SetMaxHP(1000);
                              d.SetHP(400);
                              d.AttackPower = 50;
                              d.Defense = 40;
                              d.SetMoveSpeed(20.0f);
                          });
    game.Frame();
    boss.OnSkill();
    EXPECT_TRUE(boss.IsSkilled());
    EXPECT_TRUE(boss.MonsterAnimator()->GetBool("Skill1"));
    const BossData& data = *boss.GetBossData();
    EXPECT_EQ(data.HP(), c.Hp);
    EXPECT_EQ(data.MaxHP(), c.MaxHp);
    EXPECT_EQ(data.AttackPower, c.Attack);
    EXPECT_EQ(data.Defense, c.Defense);
    EXPECT_FLOAT_EQ(data.MoveSpeed(), c.Speed);
    // The agent does not use the data's speed directly. A skill that changed the data but not the
    // agent would leave the boss moving at its old pace.
    EXPECT_FLOAT_EQ(boss.Agent()->Speed(), AIUtility::CalculateMoveSpeed(c.Speed));

    FrameAndLoad();
    const std::vector<Framework::Entity*> visuals = Shown(SkillAsset);
    ASSERT_EQ(visuals.size(), 1u);
    const BossSkillData* skill = static_cast<BossSkill*>(visuals[0]->Logic())->SkillData();
    EXPECT_EQ(skill->EntityId, c.SkillId);
    // The visual is tied to the boss's transform, which is what lets it follow the boss.
    EXPECT_EQ(skill->Parent.Get(), &boss.GetTransform());
    const DRBossSkill* row = DataTableUtility::GetData<DRBossSkill>(GameEntry::DataTable(), c.SkillId);
    ASSERT_EQ(tooltips.Events.size(), 1u);
    EXPECT_EQ(tooltips.Events[0].Copy.Tooltip, "Boss释放技能,效果是:" + row->Description());
    EXPECT_FLOAT_EQ(tooltips.Events[0].Copy.ActiveTime, 5.0f);
    // A health report is expected only from the skill that changes health. The others must send
    // none, not even one with unchanged numbers.
    if (c.HpReport == nullptr)
    {
        EXPECT_TRUE(reports.Events.empty());
    }
    else
    {
        ASSERT_EQ(reports.Events.size(), 1u);
        EXPECT_EQ(reports.Events[0].Copy.HpString, c.HpReport);
    }
}

// Skill 20003 multiplies the maximum by 2.5 and adds the gain to the health: 1000 becomes 2500 and
// 400 + 1500 gives 1900. Skill 20001 sets the attack to 1.5 times the defense, 40 x 1.5 = 60,
// whatever the attack was. Skill 20002 doubles the defense to 80, and 20004 multiplies the speed
// by 2.2, from 20 to 44.
INSTANTIATE_TEST_SUITE_P(BossTest, BossSkillEffectTest,
                         ::testing::Values(SkillCase{20003, 1900, 2500, 50, 40, 20.0f, "1900/2500"},
                                           SkillCase{20001, 400, 1000, 60, 40, 20.0f, nullptr},
                                           SkillCase{20002, 400, 1000, 50, 80, 20.0f, nullptr},
                                           SkillCase{20004, 400, 1000, 50, 40, 44.0f, nullptr}));

// Starting stats at the limits of int and the stats expected after the skill. Speed is left out,
// as no case here uses the speed skill.
struct EdgeSkillCase
{
    int SkillId;
    int Hp, MaxHp, Attack, Defense;
    int ExpectedHp, ExpectedMaxHp, ExpectedAttack, ExpectedDefense;
};

class BossSkillEdgeTest : public BossTest, public ::testing::WithParamInterface<EdgeSkillCase>
{
};

// The stat arithmetic can leave the int range, where a plain int calculation would be undefined.
// The results must stop at the nearest limit instead of wrapping round.
TEST_P(BossSkillEdgeTest, TheSkillsStatChangeOfTableValuesAtTheEdgeStopsAtTheIntRange)
{
    const EdgeSkillCase& c = GetParam();
    Boss& boss = ShowBoss(10007, Vec3(20.0f, 0.5f, 20.0f), true,
                          [&](BossData& d)
                          {
                              d.SkillId = c.SkillId;
                              d.SetMaxHP(c.MaxHp);
                              d.SetHP(c.Hp);
                              d.AttackPower = c.Attack;
                              d.Defense = c.Defense;
                          });
    boss.OnSkill();
    const BossData& data = *boss.GetBossData();
    EXPECT_EQ(data.HP(), c.ExpectedHp);
    EXPECT_EQ(data.MaxHP(), c.ExpectedMaxHp);
    EXPECT_EQ(data.AttackPower, c.ExpectedAttack);
    EXPECT_EQ(data.Defense, c.ExpectedDefense);
}

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

// The attack follows the defense, so a defense at either limit takes the attack to the same limit.
// The health is not cut to the maximum: full-range health with a maximum of 1000 stays at the int
// limit while the maximum becomes 2500. Zero health and a zero maximum stay zero.
INSTANTIATE_TEST_SUITE_P(
    BossTest, BossSkillEdgeTest,
    ::testing::Values(EdgeSkillCase{20001, 400, 1000, 50, IntMin, 400, 1000, IntMin, IntMin},
                      EdgeSkillCase{20001, 400, 1000, 50, IntMax, 400, 1000, IntMax, IntMax},
                      EdgeSkillCase{20001, 400, 1000, 50, -3, 400, 1000, -4,
                                    -3}, // -4.5 truncated toward zero
                      EdgeSkillCase{20002, 400, 1000, 50, IntMin, 400, 1000, 50, IntMin},
                      EdgeSkillCase{20002, 400, 1000, 50, IntMax, 400, 1000, 50, IntMax},
                      EdgeSkillCase{20002, 400, 1000, 50, 0, 400, 1000, 50, 0},
                      EdgeSkillCase{20003, 400, IntMax, 50, 40, IntMax, IntMax, 50, 40},
                      EdgeSkillCase{20003, IntMax, 1000, 50, 40, IntMax, 2500, 50, 40},
                      EdgeSkillCase{20003, 0, 0, 50, 40, 0, 0, 50, 40}));

// Makes 300 attack attempts in a row without a frame between them. The skill is drawn by chance,
// so the number of attempts has to be large enough for it to come up.
TEST_F(BossTest, TheSkillComesAtMostOnceAtADueAttack)
{
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips(GameEntry::Event());
    Boss& boss = ShowBoss(10007, Vec3(20.0f, 0.5f, 20.0f));
    int attacksBeforeSkill = 0;
    for (int i = 0; i < 300; ++i)
    {
        // Read before the attempt, so the attempt that brings the skill is counted as well. A
        // skill on the very first attempt would leave the count at 1, and the check below asks for
        // more.
        attacksBeforeSkill += boss.IsSkilled() ? 0 : 1;
        boss.OnTryAttack();
    }
    FrameAndLoad();
    EXPECT_TRUE(boss.IsSkilled());
    EXPECT_GT(attacksBeforeSkill, 1) << "a chance, not at once";
    // The attempts made after the skill must not repeat it, so one message and one visual are
    // expected from the whole loop.
    EXPECT_EQ(CountStartingWith(tooltips, "Boss释放技能"), 1);
    EXPECT_EQ(Shown(SkillAsset).size(), 1u);
}

// Moves the boss a little before each frame and expects the visual at exactly the same place after
// it, until the skill time runs out.
TEST_F(BossTest, TheSkillVisualFollowsAMovingBossForItsSkillTimeAndThenHides)
{
    Boss& boss = ShowBoss(10007, Vec3(20.0f, 0.5f, 20.0f));
    game.Frame();
    Pin(boss, Vec3(20.0f, 0.0f, 20.0f));
    boss.OnSkill();
    game.Assets.Pump();
    ASSERT_EQ(Shown(SkillAsset).size(), 1u);
    Framework::Entity* visual = Shown(SkillAsset)[0];
    const float skillTime = static_cast<BossSkill*>(visual->Logic())->SkillData()->SkillTime;
    // Guards the length of the loop below: if the authored time changes, the test stops here
    // rather than checking another span.
    ASSERT_EQ(skillTime, 5.0f); // row 20001

    float t = 0.0f;
    // Stops before the frame that would reach the skill time, so the visual must still exist in
    // every pass. The two frames after the loop carry the time past the limit and leave room for
    // rounding in the summed steps.
    while (t + GameTests::GameFixture::Dt < skillTime)
    {
        boss.GetTransform().SetPosition(Vec3(20.0f - t, 0.0f, 20.0f));
        game.Frame();
        t += GameTests::GameFixture::Dt;
        ASSERT_TRUE(GameEntry::Entity().HasEntity(visual->Id())) << t;
        EXPECT_EQ(visual->Root().GetTransform().Position(), boss.GetTransform().Position()) << t;
    }
    game.Frame(2);
    EXPECT_TRUE(Shown(SkillAsset).empty());
}

// Compares a boss with the speed skill not yet used, one of the same row that has used it, a boss
// with another skill and an ordinary monster. Only the first two may slow down.
TEST_F(BossTest, TheSlowDownReachesOnlyBossesWhoseSkillIsTheSpeedSkill)
{
    Boss& colossus = ShowBoss(10010, Vec3(20.0f, 0.5f, 20.0f));
    Boss& skilled = ShowBoss(10010, Vec3(-20.0f, 0.5f, 20.0f));
    Boss& titan = ShowBoss(10007, Vec3(20.0f, 0.5f, -20.0f));
    TestMonster& monster = ShowMonster(Vec3(-20.0f, 0.5f, -20.0f));
    // Taken before the event, since the slow-down changes the value in place and the row's speed
    // could not be read from the boss afterwards.
    const float rowSpeed = colossus.GetBossData()->MoveSpeed();
    skilled.OnSkill();

    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<PlayerSlowDownEventArgs>());
    game.Frame();
    EXPECT_FLOAT_EQ(colossus.GetBossData()->MoveSpeed(), rowSpeed / 3.0f) << "before its skill too";
    EXPECT_FLOAT_EQ(colossus.Agent()->Speed(), AIUtility::CalculateMoveSpeed(rowSpeed / 3.0f));
    // The skill's factor of 2.2 and the slow-down's third combine, so using the skill neither
    // blocks nor undoes the slow-down.
    EXPECT_FLOAT_EQ(skilled.GetBossData()->MoveSpeed(), rowSpeed * 2.2f / 3.0f);
    EXPECT_FLOAT_EQ(titan.GetBossData()->MoveSpeed(), 22.0f);
    EXPECT_FLOAT_EQ(monster.GetMonsterData()->MoveSpeed(), 30.0f);

    // The slow-down divides the current speed rather than the row's speed, so a second event gives
    // a ninth and not a third again.
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<PlayerSlowDownEventArgs>());
    game.Frame();
    EXPECT_FLOAT_EQ(colossus.GetBossData()->MoveSpeed(), rowSpeed / 9.0f) << "again with each pickup";
}

// Puts the boss 1.5 units in front of a wall and then of a low block. The ray has to rise above
// the block's top at 0.2 within that distance and still meet the wall.
TEST_F(BossTest, TheBossesRayLooksSlightlyUpSoAKerbAheadIsNoObstacleButAWallIs)
{
    const int building = Constant::Layer::BuildingLayer();
    // Centred at z 10 and 1 deep, so its near face is at z 9.5, which is 1.5 ahead of the boss
    // placed at z 8 below.
    AddBlock("Kerb", Vec3(20.0f, 0.1f, 10.0f), Vec3(4.0f, 0.2f, 1.0f), building);
    Boss& boss = ShowBoss(10007, Vec3(2.0f, 0.5f, -2.0f));
    game.Frame();
    boss.Agent()->SetEnabled(false);
    // The identity rotation, with w first, leaves the boss looking along positive z, towards both
    // obstacles.
    const Engine::Quat facingZ(1.0f, 0.0f, 0.0f, 0.0f);
    boss.GetTransform().SetPositionAndRotation(Vec3(2.0f, 0.0f, -2.0f), facingZ);
    EXPECT_TRUE(boss.HitCollider()) << "the wall 1.5 ahead";
    boss.GetTransform().SetPositionAndRotation(Vec3(20.0f, 0.0f, 8.0f), facingZ);
    EXPECT_FALSE(boss.HitCollider()) << "the kerb 1.5 ahead";
}

// Gives the boss plain monster data. The skill still has to be marked as used, so it is not tried
// again, but it logs a warning and shows no visual.
TEST_F(BossTest, ABossShownWithDataOfAnotherKindPlaysItsSkillOnceWithoutEffect)
{
    Engine::LogCapture log;
    const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
    const DRMonster* row = DataTableUtility::GetData<DRMonster>(GameEntry::DataTable(), MonsterRow);
    // Goes to the entity component directly, because the usual helper takes boss data and could
    // not pass the wrong kind.
    GameEntry::Entity().ShowEntity<Boss>(id, AssetUtility::GetEntityAsset(BossAsset), "Boss", 0,
                                         Engine::UserData(std::make_shared<MonsterData>(id, *row)));
    game.Assets.Pump();
    auto& boss = *static_cast<Boss*>(GameEntry::Entity().GetEntity(id)->Logic());
    boss.OnSkill();
    EXPECT_TRUE(boss.IsSkilled());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "当前Boss-[Entity " + std::to_string(id) + "]数据信息转换失败"));
    FrameAndLoad();
    EXPECT_TRUE(Shown(SkillAsset).empty());
}
// The mode and enemy count before the kill, with the count and the exact message expected after
// it.
struct BossKillCase
{
    const char* Name;
    GameMode Mode;
    int EnemyCount;
    int Remaining;
    const char* Message;
};

class BossKillTest : public BossTest, public ::testing::WithParamInterface<BossKillCase>
{
};

// Kills a boss with one hit and waits until its entity is gone, then checks the enemy count, the
// coin balance and the message.
TEST_P(BossKillTest, AKilledBossIsCountedAndPaysFiftyCoinsWithTheModesMessage)
{
    const BossKillCase& c = GetParam();
    SetRun(c.Mode, 0);
    GameEntry::DataNode().SetInt(Constant::DataNode::EnemyCount, c.EnemyCount);
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips(GameEntry::Event());
    game.Frame(); // the coin balance loads
    const int coinsBefore = GameEntry::Coin().CoinCount();
    // The hint flag is off, so the boss does not announce itself during the test.
    Boss& boss = ShowBoss(10007, Vec3(20.0f, 0.5f, 20.0f), false, [](BossData& d) { d.SetHP(10); });
    game.Frame();

    boss.ApplyDamage(nullptr, 10, DamageForceType::None, 0.0f);
    ASSERT_TRUE(boss.IsDead());
    // The entity outlives the killing hit, so the test runs frames until it disappears, for at
    // most 6 seconds.
    ASSERT_TRUE(RunUntil([&] { return !GameEntry::Entity().HasEntity(boss.Id()); }, 6.0f));
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount), c.Remaining);
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coinsBefore + 50);
    game.Frame(); // the banner's event is queued
    std::vector<std::string> kills;
    for (const auto& seen : tooltips.Events)
    {
        if (seen.Copy.Tooltip.starts_with("恭喜您成功消灭一个敌人"))
        {
            EXPECT_EQ(seen.Sender, &boss);
            kills.push_back(seen.Copy.Tooltip);
        }
    }
    // Comparing the whole list checks the text and also that the message was sent exactly once.
    EXPECT_EQ(kills, std::vector<std::string>{c.Message});
}

// A level adds the number of remaining enemies to the message and survival leaves it out, though
// the count falls from 10 to 9 in both.
INSTANTIATE_TEST_SUITE_P(
    BossTest, BossKillTest,
    ::testing::Values(
        BossKillCase{"LevelGame", GameMode::Simple, 10, 9,
                     "恭喜您成功消灭一个敌人！\r\n获得金币：50\r\n当前剩余敌人数量：9"},
        BossKillCase{"SurvivalGame", GameMode::Survival, 10, 9, "恭喜您成功消灭一个敌人！\r\n获得金币：50"},
        // a level row's count at the bottom of the int range stays there
        BossKillCase{"LevelGameCountingFromTheBottom", GameMode::Simple, std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::min(),
                     "恭喜您成功消灭一个敌人！\r\n获得金币：50\r\n当前剩余敌人数量：-2147483648"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Sounds load through the game's content here, so that the audio backend sees them play.
class BossSoundTest : public BossTest
{
  protected:
    BossSoundTest() : BossTest(GameTests::GameFixtureOptions{true})
    {
        // Recording is switched on and cleared before a test shows its boss, so sounds from the
        // fixture's own start are not mixed in.
        Audio().SetRecording(true);
        Audio().ClearRecords();
    }
    Engine::NullAudioBackend& Audio()
    {
        // A cast to a reference throws when the backend is of another type, so a wrong setup fails
        // at once.
        return dynamic_cast<Engine::NullAudioBackend&>(
            game.App.GetSubsystem<Engine::AudioSystem>()->Backend());
    }
};

TEST_F(BossSoundTest, TheSkillsSoundPlaysAtTheBossAndFollowsItAsItMoves)
{
    Boss& boss = ShowBoss(10007, Vec3(20.0f, 0.5f, 20.0f));
    game.Frame();
    Pin(boss, Vec3(20.0f, 0.0f, 20.0f));
    boss.OnSkill();
    // Gives null until the clip has started, which lets the wait below use it as its condition.
    const auto skillPlay = [&]() -> const Engine::NullAudioBackend::PlayRecord*
    {
        for (const auto& play : Audio().Plays())
        {
            if (play.Clip == "sfx_pickup_chime")
            {
                return &play;
            }
        }
        return nullptr;
    };
    // The sound has to load before it can play, so the start is awaited for up to a second instead
    // of being expected in the next frame.
    ASSERT_TRUE(RunUntil([&] { return skillPlay() != nullptr; }, 1.0f));
    const Engine::AudioVoiceId voice = skillPlay()->Voice;
    EXPECT_EQ(skillPlay()->Params.Position, Vec3(20.0f, 0.0f, 20.0f));

    // A sound placed once would stay at (20, 0, 20). The voice has to be at the boss's new
    // position after a single frame.
    boss.GetTransform().SetPosition(Vec3(14.0f, 0.0f, 25.0f));
    game.Frame();
    ASSERT_TRUE(Audio().IsPlaying(voice));
    EXPECT_EQ(Audio().VoicePosition(voice), Vec3(14.0f, 0.0f, 25.0f));
}
} // namespace
