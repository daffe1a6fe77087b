#include "game/enemies/Aircraft.h"

#include "engine/physics/BoxCollider.h"
#include "game/enemies/AircraftData.h"
#include "game/entities/CarBoomEffect.h"
#include "tests/game/enemies/MonsterTestScene.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
using namespace MonsterTests;
using Engine::Vec3;

// The sky monster of the content (template and authored row 10011) over the walled test city.
class AircraftTest : public MonsterScene
{
  protected:
    static constexpr const char* SkyAsset = "TestSkyMonster";

    AircraftTest() : MonsterScene(GameTests::GameFixtureOptions{true})
    {
        // Reads the real template from the content directory and registers it under the test's
        // asset name, so the tests follow changes to the shipped monster.
        std::ifstream file(std::string(QUORVANE_CONTENT_DIR) + "/Assets/GameMain/Entities/SkyMonster.json");
        std::stringstream text;
        text << file.rdbuf();
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset(SkyAsset), text.str());
    }

    // Position and health are set on the data before the entity is shown, because the aircraft
    // starts from them. The default of 400 is below the 500 a ram costs, so one ram kills; a test
    // that needs a survivor passes more.
    Aircraft& ShowAircraft(const Vec3& position, int hp = 400)
    {
        const DRMonster* row = DataTableUtility::GetData<DRMonster>(GameEntry::DataTable(), 10011);
        EXPECT_NE(row, nullptr);
        auto data =
            std::make_shared<AircraftData>(EntityExtension::GenerateSerialId(GameEntry::Entity()), *row);
        data->SetPosition(position);
        data->SetMaxHP(hp);
        data->SetHP(hp);
        // Taken before the data is moved into the call below, after which the pointer is empty.
        const int id = data->Id();
        GameEntry::Entity().ShowEntity<Aircraft>(id, AssetUtility::GetEntityAsset(SkyAsset), "Aircraft", 0,
                                                 Engine::UserData(std::move(data)));
        // Finishes the pending load. Until then the entity has no logic object to return.
        game.Assets.Pump();
        return *static_cast<Aircraft*>(GameEntry::Entity().GetEntity(id)->Logic());
    }

    // The stand-in gets a body on the player layer that the sky monster can ram.
    PlayerStandIn& ShowFighter(const Vec3& position)
    {
        PlayerStandIn& player = ShowPlayer(position);
        player.GetGameObject().SetLayer(Constant::Layer::PlayerLayer());
        player.GetGameObject().AddComponent<Engine::BoxCollider>().SetSize(Vec3(1.0f, 2.0f, 1.0f));
        return player;
    }

    // Asks by id, which stays usable after the entity is gone.
    bool Shown(int id) const { return GameEntry::Entity().GetEntity(id) != nullptr; }

    // Frames with the fighter inside the sky monster, wherever it flies.
    void RamFrames(Aircraft& sky, PlayerStandIn& player, int frames)
    {
        const int id = sky.Id();
        for (int i = 0; i < frames && Shown(id); ++i)
        {
            player.GetTransform().SetPosition(sky.GetTransform().Position());
            game.Frame();
        }
    }
};

TEST_F(AircraftTest, ASkyMonsterIgnoresAFighterOnTheGroundAndHuntsOneInFlight)
{
    Aircraft& sky = ShowAircraft(Vec3(0.0f, 50.0f, 20.0f));
    EXPECT_EQ(sky.GetGameObject().Tag(), "SkyMonster");
    EXPECT_EQ(sky.GetTransform().Position(), Vec3(0.0f, 50.0f, 20.0f));
    EXPECT_EQ(sky.WeaponPoints().size(), 2u);
    PlayerStandIn& player = ShowFighter(Vec3(0.0f, 35.0f, 20.0f)); // right below, not above 35
    game.Frame(30);
    // At a height of exactly 35 the player does not yet count as flying, so 30 frames pass without
    // a battle.
    EXPECT_FALSE(sky.IsInBattleState());

    player.GetTransform().SetPosition(Vec3(6.0f, 80.0f, 24.0f));
    game.Frame();
    EXPECT_TRUE(sky.IsInBattleState());
    // The target follows the player in x and z, but the height of 80 is cut to 60, the top of the
    // band.
    EXPECT_EQ(sky.NextPos(), Vec3(6.0f, 60.0f, 24.0f)) << "it keeps to the cruising band";

    player.GetTransform().SetPosition(Vec3(6.0f, 0.0f, 24.0f));
    game.Frame();
    EXPECT_FALSE(sky.IsInBattleState());
    EXPECT_EQ(sky.NextPos(), Vec3(0.0f, 50.0f, 20.0f)) << "back to where it was shown";
    EXPECT_TRUE(player.Hits.empty());
}

TEST_F(AircraftTest, ARamCosts500And30AndHappensOncePerShow)
{
    Aircraft& sky = ShowAircraft(Vec3(0.0f, 50.0f, 20.0f), 600);
    PlayerStandIn& player = ShowFighter(Vec3(0.0f, 30.0f, 20.0f));
    game.Frame();
    RamFrames(sky, player, 4);
    // 600 - 500 = 100, charged once although the bodies overlapped for up to four frames.
    EXPECT_EQ(sky.GetMonsterData()->HP(), 100);
    ASSERT_EQ(player.Hits.size(), 1u);
    EXPECT_EQ(player.Hits[0], 30);

    // Parts the two for three frames so that the next overlap is a new contact. It still does no
    // damage, so the limit holds for the whole show and not just for one contact.
    player.GetTransform().SetPosition(Vec3(0.0f, 30.0f, 20.0f));
    game.Frame(3);
    RamFrames(sky, player, 4);
    EXPECT_EQ(sky.GetMonsterData()->HP(), 100);
    EXPECT_EQ(player.Hits.size(), 1u);
}

TEST_F(AircraftTest, ADeadSkyMonsterExplodesAndIsGoneAtOnceWithoutLoweringTheEnemiesToKill)
{
    Aircraft& sky = ShowAircraft(Vec3(0.0f, 50.0f, 20.0f));
    // Kept because the monster is expected to be gone by the time it is looked up.
    const int id = sky.Id();
    PlayerStandIn& player = ShowFighter(Vec3(0.0f, 30.0f, 20.0f));
    game.Frame();
    // Read after the first frame, when the stored balance has been loaded, so the difference below
    // is the reward alone.
    const int coins = GameEntry::Coin().CoinCount();
    RamFrames(sky, player, 4);
    const Vec3 where = sky.GetTransform().Position();
    EXPECT_FALSE(Shown(id)) << "gone in the frame of its death";
    EXPECT_EQ(player.Hits.size(), 1u);
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coins + 10);
    // The kill pays 10 coins, but the count of enemies still to kill is not reduced by it.
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount), 10);
    // The explosion is an entity of its own and has to finish loading before it can be found in
    // the scene.
    game.Assets.Pump();
    std::vector<CarBoomEffect*> booms;
    game.App.FindObjectsOfType<CarBoomEffect>(booms);
    ASSERT_EQ(booms.size(), 1u);
    // A small distance is allowed instead of asking for the exact position.
    EXPECT_LT(Engine::Math::Distance(booms[0]->GetTransform().Position(), where), 1.0f);
}
} // namespace
