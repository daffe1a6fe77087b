/*
 * Checks that showing a player from a data table row yields an entity in the right group whose
 * logic carries the row's values. Both tests fill the player table with one tab-separated row,
 * reserve a serial id and pass the two to ShowPlayer. The first then reads the fighter back by
 * that id and compares it field by field; the second uses a row whose entity id has no match and
 * expects a warning and no entity.
 */
#include "engine/core/Log.h"
#include "framework/entity/EntityGroup.h"
#include "tests/game/player/PlayerTestFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace PlayerTests;

TEST(PlayerExtension, ShowsTheFighterOfARowInThePlayerGroupWithTheRowsValues)
{
    PlayerGame g;
    // The hit points come from one value, 500, and the fighter starts full, so HP and MaxHP are
    // both expected to read 500.
    g.Game.AddTable<DRPlayer>("Player", "\t1\tfighter\t1\t1\t8\t4\t80\t20\t500\t4\t56\t0.2\t150\t16\n");
    g.Game.Assets.SetTemplate(AssetUtility::GetEntityAsset("Player"), TestFighterTemplate);
    const DRPlayer& row = *GameEntry::DataTable().GetDataTable<DRPlayer>()->GetDataRow(1);
    const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
    PlayerExtension::ShowPlayer(GameEntry::Entity(), id, row, {1.0f, 0.4f, 2.0f});
    // The lookup by id comes after the pump, which lets the requested asset arrive.
    g.Game.Assets.Pump();

    Framework::Entity* entity = GameEntry::Entity().GetEntity(id);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->EntityGroup()->Name(), "Player");
    auto* fighter = dynamic_cast<Player*>(entity->Logic());
    ASSERT_NE(fighter, nullptr);
    const PlayerData& data = *fighter->GetPlayerData();
    EXPECT_EQ(data.TypeId(), 1);
    EXPECT_EQ(data.Camp(), CampType::Player);
    EXPECT_EQ(data.HP(), 500);
    EXPECT_EQ(data.MaxHP(), 500);
    EXPECT_FLOAT_EQ(data.MoveSpeed(), 8.0f);
    EXPECT_FLOAT_EQ(data.FlySpeed(), 4.0f);
    EXPECT_EQ(data.AttackPower, 80);
    EXPECT_EQ(data.Defense, 20);
    EXPECT_FLOAT_EQ(data.MinFlyHeight(), 4.0f);
    EXPECT_FLOAT_EQ(data.MaxFlyHeight(), 56.0f);
    EXPECT_FLOAT_EQ(data.OnGroundDis(), 0.2f);
    EXPECT_FLOAT_EQ(data.RotateSpeed(), 150.0f);
    EXPECT_FLOAT_EQ(data.FlyMoveSpeed(), 16.0f);
    EXPECT_EQ(data.Rotation(), Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(fighter->CachedTransform().LocalPosition(), Engine::Vec3(1.0f, 0.4f, 2.0f));
    EXPECT_EQ(fighter->Name(), "[Entity " + std::to_string(id) + "]");
}

TEST(PlayerExtension, AFighterRowWithoutAnEntityRowShowsNothing)
{
    PlayerGame g;
    // The third value, 77, is the entity id that the warning quotes; no entity row is added for
    // it.
    g.Game.AddTable<DRPlayer>("Player", "\t1\tfighter\t77\t1\t8\t4\t80\t20\t500\t4\t56\t0.2\t150\t16\n");
    const DRPlayer& row = *GameEntry::DataTable().GetDataTable<DRPlayer>()->GetDataRow(1);
    Engine::LogCapture log;
    const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
    PlayerExtension::ShowPlayer(GameEntry::Entity(), id, row, {});
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Can not load entity id '77' from data table."), 1);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(id));
}
} // namespace
