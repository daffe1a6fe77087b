/*
 * Checks the damage arithmetic of AIUtility at the ends of the int range, using a real fighter and
 * monster instead of bare numbers. The fixture overwrites the attack, defence and hp that the
 * tables supplied, places the two bodies, and records tooltips so that the defence hint can be
 * counted. One parameterized suite covers the fighter's blows, both single and area, and the other
 * covers the monster's blow. Each case carries its expected hp unclamped, so one number gives both
 * the stored hp and whether the victim is dead.
 */
#include "game/data/DRPlayer.h"
#include "game/entities/AIUtility.h"
#include "game/modes/ShowTooltipEventArgs.h"
#include "game/player/Player.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerExtension.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/enemies/MonsterTestScene.h"
#include "tests/game/player/PlayerTestFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace
{
using namespace Quorvane;
using Engine::Vec3;

constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

// The combat rules between the real fighter and a real ground monster, with table values anywhere
// in the int range. The fighter stands at (20, 0, 20) facing +z; the monster 2 ahead of it, held
// still, on the "Monster" layer so the area blow finds it.
class AIUtilityEdgeValues : public MonsterTests::MonsterScene
{
  protected:
    AIUtilityEdgeValues()
    {
        game.AddTable<DRPlayer>("Player", PlayerTests::PlayerRow{}.Text());
        // The scene's own "Entity" table is replaced because these tests also need a row for the
        // fighter; the monster and spark rows are listed again so that both can still be shown.
        GameEntry::DataTable().DestroyDataTable("Entity");
        game.AddTable<DREntity>("Entity", "\t10001\tmonster\tTestMonster\n\t24\tspark\tTestSpark\n"
                                          "\t1\tfighter\tFighter\n");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("Fighter"), PlayerTests::TestFighterTemplate);
    }

    // Shows a fighter whose table values are replaced before the show. The maximum is raised
    // before the current hp, so a start at INT_MAX lies within its maximum. The pose is written
    // again after loading, which fixes the exact spot and the facing towards +z that the area blow
    // relies on.
    Player& ShowFighter(int attack, int defense, int hp)
    {
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        const DRPlayer* row = GameEntry::DataTable().GetDataTable<DRPlayer>()->GetDataRow(1);
        auto data = std::make_shared<PlayerData>(id, *row, Vec3(20.0f, 0.0f, 20.0f));
        data->AttackPower = attack;
        data->Defense = defense;
        data->SetMaxHP(hp);
        data->SetHP(hp);
        PlayerExtension::ShowPlayer(GameEntry::Entity(), data);
        game.Assets.Pump();
        auto& fighter = *static_cast<Player*>(GameEntry::Entity().GetEntity(id)->Logic());
        fighter.GetTransform().SetPositionAndRotation(Vec3(20.0f, 0.0f, 20.0f),
                                                      Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        return fighter;
    }

    // Shows the monster with the given values and keeps it where it is put. Zero ranges give it no
    // reason to notice the fighter, and its agent is switched off before the final position is
    // written so that navigation does not move it away.
    MonsterTests::TestMonster& ShowTarget(int attack, int defense, int hp)
    {
        MonsterTests::TestMonster& monster = ShowMonster(Vec3(20.0f, 0.5f, 22.0f),
                                                         [&](MonsterData& d)
                                                         {
                                                             d.AttackPower = attack;
                                                             d.Defense = defense;
                                                             d.SetMaxHP(hp);
                                                             d.SetHP(hp);
                                                             d.ActiveRange = 0.0f;
                                                             d.ViewableRange = 0.0f;
                                                         });
        monster.Agent()->SetEnabled(false);
        monster.GetTransform().SetPosition(Vec3(20.0f, 0.0f, 22.0f));
        // Needed for the area blow, which finds its victims by layer; the single blow is handed
        // the monster directly.
        monster.GetGameObject().SetLayer(game.App.Layers().NameToLayer(Constant::Layer::Monster));
        return monster;
    }

    // Delivers the queued tooltips and counts the defence hints among them.
    int DefenceHints()
    {
        // Fired events wait in a queue until the next frame, so counting without this frame would
        // miss the hint from the blow just struck.
        game.Frame();
        int count = 0;
        for (const auto& seen : tooltips.Events)
        {
            count += seen.Copy.Tooltip == AIUtility::DefenceHint ? 1 : 0;
        }
        return count;
    }

    // Listens from construction on and keeps everything it hears, so a test has to clear Events
    // before the blow whose hints it wants to count.
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips{GameEntry::Event()};
};

struct PlayerBlowCase
{
    int Attack, Defense, Hp;
    bool IgnoreDefense;
    int HpAfter; // below 0 reads as 0 and dead
    bool Hint;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of the struct.
void PrintTo(const PlayerBlowCase& c, std::ostream* os)
{
    *os << "attack " << c.Attack << " defence " << c.Defense << " hp " << c.Hp
        << (c.IgnoreDefense ? " ignoring defence" : "");
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one the scene already inherits.
class AIUtilityPlayerBlowEdge : public AIUtilityEdgeValues,
                                public ::testing::WithParamInterface<PlayerBlowCase>
{
};

TEST_P(AIUtilityPlayerBlowEdge, APlayersHitStaysInTheIntRangeForAnyAttackAndDefence)
{
    const PlayerBlowCase& c = GetParam();
    // Both forms of the attack must give the same hp, death and hint for the same numbers.
    for (const bool area : {false, true})
    {
        Player& fighter = ShowFighter(c.Attack, 20, 500);
        if (c.IgnoreDefense)
        {
            fighter.AddProperty(StagePropertyType::IgnoreDefense);
        }
        MonsterTests::TestMonster& monster = ShowTarget(10, c.Defense, c.Hp);
        game.Frame(2); // the physics world sees where the bodies were put
        // Drops what the previous round or the two settling frames recorded, so that only this
        // blow can add a hint.
        tooltips.Events.clear();
        if (area)
        {
            AIUtility::PlayerAttack(fighter, 2.0f, 1.0f, DamageForceType::None, 0.0f);
        }
        else
        {
            AIUtility::PlayerAttack(fighter, &monster);
        }
        const AbsMonsterData& data = *monster.GetMonsterData();
        EXPECT_EQ(data.HP(), std::max(c.HpAfter, 0)) << (area ? "area" : "single");
        // Reaching exactly 0 counts as dead, hence <= rather than <.
        EXPECT_EQ(monster.IsDead(), c.HpAfter <= 0) << (area ? "area" : "single");
        EXPECT_EQ(DefenceHints(), c.Hint ? 1 : 0) << (area ? "area" : "single");
        // Both bodies leave before the next round. Otherwise the area blow would also find the
        // first round's monster at the same spot.
        GameEntry::Entity().HideEntity(monster.Id());
        GameEntry::Entity().HideEntity(fighter.Id());
        game.Frame();
    }
}

// Damage is attack minus defence, held within the int range: 30 - (-3) = 33 leaves 67 of 100, and
// 10 - INT_MIN stops at INT_MAX, which takes an hp of INT_MAX to exactly 0. A difference of 0 or
// less costs nothing and raises the hint. When defence is ignored there is no hint and a negative
// attack adds hp: 100 - INT_MIN passes the range and stops at INT_MAX, although the monster's
// maximum is 100.
INSTANTIATE_TEST_SUITE_P(AIUtilityEdgeValues, AIUtilityPlayerBlowEdge,
                         ::testing::Values(
                             // ordinary values keep their results
                             PlayerBlowCase{30, 30, 100, false, 100, true},
                             PlayerBlowCase{30, -3, 100, false, 67, false},
                             PlayerBlowCase{30, 30, 100, true, 70, false},
                             // a difference beyond the range stops at its end
                             PlayerBlowCase{IntMax, IntMin, 100, false, 100 - IntMax, false},
                             PlayerBlowCase{10, IntMin, IntMax, false, 0, false},
                             PlayerBlowCase{IntMin, IntMax, 100, false, 100, true},
                             PlayerBlowCase{IntMin, 1, 100, false, 100, true},
                             PlayerBlowCase{0, 0, 100, false, 100, true},
                             // ignoring defence the damage is the attack itself, whatever it is
                             PlayerBlowCase{IntMax, IntMin, IntMax, true, 0, false},
                             PlayerBlowCase{IntMin, 0, 100, true, IntMax, false}));

struct MonsterBlowCase
{
    int Attack, Defense, Hp;
    int HpAfter; // below 0 reads as 0 and dead
};

void PrintTo(const MonsterBlowCase& c, std::ostream* os)
{
    *os << "attack " << c.Attack << " defence " << c.Defense << " hp " << c.Hp;
}

class AIUtilityMonsterBlowEdge : public AIUtilityEdgeValues,
                                 public ::testing::WithParamInterface<MonsterBlowCase>
{
};

// The blow is given both sides directly, so no physics frame is needed first. The fighter's attack
// of 80 and the monster's defence and hp play no part in the result.
TEST_P(AIUtilityMonsterBlowEdge, AMonstersBlowIsHalfTheWideDifferenceForAnyAttackAndDefence)
{
    const MonsterBlowCase& c = GetParam();
    Player& fighter = ShowFighter(80, c.Defense, c.Hp);
    MonsterTests::TestMonster& monster = ShowTarget(c.Attack, 0, 100);
    AIUtility::MonsterHitPlayer(&monster, &fighter);
    const TargetableObjectData& data = *fighter.GetTargetableObjectData();
    EXPECT_EQ(data.HP(), std::max(c.HpAfter, 0));
    EXPECT_EQ(fighter.IsDead(), c.HpAfter <= 0);
}

// The difference is taken in a wider type and then halved towards zero: (41 - 20) / 2 = 10 leaves
// 490, while (21 - 20) / 2 = 0 leaves all 500. With defence INT_MIN and attack 0 the half is 2^30,
// and a negative difference does no damage.
INSTANTIATE_TEST_SUITE_P(AIUtilityEdgeValues, AIUtilityMonsterBlowEdge,
                         ::testing::Values(MonsterBlowCase{41, 20, 500, 490},
                                           MonsterBlowCase{21, 20, 500, 500},
                                           // (INT_MAX - INT_MIN) / 2 fits an int again
                                           MonsterBlowCase{IntMax, IntMin, IntMax, 0},
                                           MonsterBlowCase{0, IntMin, IntMax, IntMax - (1 << 30)},
                                           MonsterBlowCase{IntMax, 0, IntMax, IntMax - IntMax / 2},
                                           MonsterBlowCase{IntMin, IntMax, 500, 500},
                                           MonsterBlowCase{IntMin, 0, 500, 500}));
} // namespace
