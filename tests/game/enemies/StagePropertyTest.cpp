/*
 * Runs a stage pickup from its appearance to its collection inside a test game that also holds a
 * real fighter. PickupGame prepares tables and asset templates, ShowPickup puts one pickup into
 * the scene, and the tests read the outcome from the pickup, the fighter's impact data or the aura
 * entities, advancing frames first where motion or contact matters. Loading and time are driven by
 * hand: Pump finishes asset loads and Frame runs updates, so a check made before the matching call
 * would see the earlier state.
 */
#include "game/enemies/StageProperty.h"

#include "engine/physics/SphereCollider.h"
#include "framework/datatable/DataTableManager.h"
#include "game/data/DRBossSkill.h"
#include "game/data/DRStageProperty.h"
#include "game/data/DataTableUtility.h"
#include "game/enemies/BossExtension.h"
#include "game/enemies/BossSkill.h"
#include "game/enemies/MonsterMap.h"
#include "game/entry/Constant.h"
#include "tests/game/player/PlayerTestFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace PlayerTests;
using Engine::Vec3;

constexpr const char* PickupAsset = "TestPickup";
constexpr const char* AuraAsset = "TestAura";
constexpr int AttackPickupRow = 30003; // triple attack, aura 20013 for 3 s

// The fighter's test game with the authored boss-skill and stage-property rows, the pickups on a
// trigger sphere with a "Map" child and the auras on an empty object.
struct PickupGame : PlayerGame
{
    PickupGame()
    {
        // The base game has already set up an "Entity" table, so it is dropped before a new one is
        // added under the same name. The replacement must repeat row 1, or the fighter could no
        // longer be shown.
        GameEntry::DataTable().DestroyDataTable("Entity");
        Game.AddTable<DREntity>("Entity", "\t1\tfighter\tPlayer\n\t20013\taura\tTestAura\n"
                                          "\t30003\tpickup\tTestPickup\n");
        Game.AddAuthoredTable<DRBossSkill>("BossSkill");
        Game.AddAuthoredTable<DRStageProperty>("StageProperty");
        Game.Assets.SetTemplate(AssetUtility::GetEntityAsset(AuraAsset), R"({"name": "Aura"})");
        Game.Assets.SetTemplate(AssetUtility::GetEntityAsset(PickupAsset), R"({"name": "Pickup",
            "components": [{"type": "SphereCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 1}],
            "children": [{"name": "Map", "children": [{"name": "Icon"}]}]})");
    }

    // Builds the data from the authored row, shows it and returns the logic, which can be fetched
    // only after Pump has finished the load. A negative moveSpeed keeps the row's own speed; 0 has
    // to count as a real override because the standing-still case passes it.
    StageProperty& ShowPickup(float moveSpeed = -1.0f)
    {
        const DRStageProperty* row =
            DataTableUtility::GetData<DRStageProperty>(GameEntry::DataTable(), AttackPickupRow);
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        auto data = std::make_shared<StagePropertyData>(id, *row);
        if (moveSpeed >= 0.0f)
        {
            data->MoveSpeed = moveSpeed;
        }
        BossExtension::ShowStageProperty(GameEntry::Entity(), std::move(data));
        Game.Assets.Pump();
        return *static_cast<StageProperty*>(GameEntry::Entity().GetEntity(id)->Logic());
    }

    std::vector<Framework::Entity*> Shown(const char* asset)
    {
        std::vector<Framework::Entity*> out;
        GameEntry::Entity().GetEntities(AssetUtility::GetEntityAsset(asset), out);
        return out;
    }
};

TEST(StageProperty, APickupLiesInTheMapsRangeOnTheMinimapWithItsMarkerPinnedBeyond25)
{
    PickupGame g;
    StageProperty& pickup = g.ShowPickup();
    const Vec3 position = pickup.GetTransform().Position();
    EXPECT_EQ(position.y, 1.0f);
    EXPECT_GE(position.x, -80.0f);
    EXPECT_LT(position.x, 80.0f);
    EXPECT_EQ(position.x, std::floor(position.x)) << "a whole-number fallback point without spawn points";
    Engine::GameObject* map = pickup.GetGameObject().Find("Map");
    ASSERT_NE(map, nullptr);
    // Both levels are checked because the layer has to reach the nested "Icon" as well as "Map"
    // itself.
    EXPECT_EQ(map->Layer(), Constant::Layer::MapLayer());
    EXPECT_EQ(map->Find("Icon")->Layer(), Constant::Layer::MapLayer());
    // The template gives "Map" only a child and no components, so the MonsterMap found here was
    // added at run time.
    ASSERT_EQ(pickup.GetMonsterMap(), map->GetComponent<MonsterMap>());
    EXPECT_EQ(pickup.GetMonsterMap()->MaxDistance(), 25.0f);
}

struct MotionCase
{
    float MoveSpeed;
    bool Moves;
};

class StagePropertyMotion : public ::testing::TestWithParam<MotionCase>
{
};

TEST_P(StagePropertyMotion, APickupSpinsByTenTimesItsSpeedEachFrameAndBobsOrStandsStillAtSpeedZero)
{
    PickupGame g;
    StageProperty& pickup = g.ShowPickup(GetParam().MoveSpeed);
    const Vec3 start = pickup.GetTransform().Position();
    // The extremes are tracked on each frame, since a bobbing pickup may be back near its starting
    // height when the loop ends.
    float lowest = start.y;
    float highest = start.y;
    for (int frame = 0; frame < 400; ++frame)
    {
        g.Game.Frame();
        lowest = std::min(lowest, pickup.GetTransform().Position().y);
        highest = std::max(highest, pickup.GetTransform().Position().y);
    }
    // Angle is unsigned and never exceeds 180. At speed 0.25 the pickup turns 0.25 * 10 = 2.5
    // degrees a frame, 1000 in all, and |1000 - 3 * 360| = 80.
    const float turned = Engine::Math::Angle(pickup.GetTransform().Forward(), Engine::Math::Forward);
    if (GetParam().Moves)
    {
        // 400 frames of 2.5 degrees: 1000 degrees, that is 280 short of three turns.
        EXPECT_NEAR(turned, 80.0f, 0.5f);
        EXPECT_GT(highest - lowest, 0.3f);
    }
    else
    {
        EXPECT_EQ(pickup.GetTransform().Position(), start);
        EXPECT_NEAR(turned, 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(StageProperty, StagePropertyMotion,
                         ::testing::Values(MotionCase{0.25f, true}, MotionCase{0.0f, false}));

TEST(StageProperty, TheFighterPicksItUpOnceGainsTheBonusAndWearsTheAuraForItsTime)
{
    PickupGame g;
    Player& fighter = g.Show();
    g.Land();
    StageProperty& pickup = g.ShowPickup();
    // Kept as a plain number because the pickup is expected to be hidden by the time the id is
    // looked up.
    const int pickupId = pickup.Id();
    pickup.GetTransform().SetPosition(fighter.GetTransform().Position());
    // The frames let physics report the overlap and the pickup react; Pump then completes the
    // aura's load, which was requested during them.
    g.Game.Frame(3);
    g.Game.Assets.Pump();

    EXPECT_FALSE(GameEntry::Entity().HasEntity(pickupId));
    // The row triples the fighter's attack of 80, giving 240. The overlap may last several frames,
    // so this also shows that the bonus was not applied again.
    EXPECT_EQ(fighter.GetImpactData().Attack(), 80 * 3) << "once";
    EXPECT_EQ(fighter.GetStagePropertyType(), StagePropertyType::AddAttackPowerPercent300);
    const std::vector<Framework::Entity*> auras = g.Shown(AuraAsset);
    ASSERT_EQ(auras.size(), 1u);
    const Engine::Transform& model = fighter.GetGameObject().Find("Model")->GetTransform();
    EXPECT_EQ(static_cast<BossSkill*>(auras[0]->Logic())->SkillData()->Parent.Get(), &model);

    fighter.GetTransform().SetPosition(Vec3(4.0f, 0.0f, 3.0f));
    g.Game.Frame();
    EXPECT_EQ(auras[0]->Root().GetTransform().Position(), model.Position()) << "it follows the model";
    // The division is truncated to whole frames, so two more are added to get past the end of the
    // 3 s.
    g.Game.Frame(static_cast<int>(3.0f / GameTests::GameFixture::Dt) + 2);
    EXPECT_TRUE(g.Shown(AuraAsset).empty()) << "gone after the row's 3 s";
    EXPECT_EQ(fighter.GetImpactData().Attack(), 80 * 3);
}

TEST(StageProperty, AColliderTaggedPlayerWithoutThePlayerLogicConsumesThePickupForNothing)
{
    PickupGame g;
    Player& fighter = g.Show(PlayerRow{}, Vec3(30.0f, 0.1f, 30.0f));
    g.Land();
    StageProperty& pickup = g.ShowPickup();
    const int pickupId = pickup.Id();
    // The decoy carries the player tag and a collider but no Player logic, so it passes a check by
    // tag yet has nothing that could receive a bonus or wear an aura.
    Engine::GameObject& decoy = g.Game.MainScene.CreateGameObject("Decoy");
    decoy.SetTag(std::string(Constant::Tag::Player));
    decoy.GetTransform().SetPosition(pickup.GetTransform().Position());
    decoy.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
    g.Game.Frame(3);
    g.Game.Assets.Pump();

    EXPECT_FALSE(GameEntry::Entity().HasEntity(pickupId));
    EXPECT_TRUE(g.Shown(AuraAsset).empty());
    EXPECT_EQ(fighter.GetImpactData().Attack(), 80);
}
} // namespace
