/*
 * Fires single bullets at monsters, a fighter, walls and empty space, then checks what they hit,
 * what they leave behind and when they vanish. A test places its obstacles, calls Fire, advances
 * time through FlyFor or FrameOf, and reads the entity manager, the targets' recorded hits and the
 * sparks. Assets are loaded by pumping them by hand, so both Fire and Sparks pump before they look
 * up an entity. The bullet's id is copied before the flight, because the id is what later tells
 * whether the entity is still shown.
 */
#include "game/enemies/Bullet.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREffect.h"
#include "game/data/DREntity.h"
#include "game/enemies/BulletExtension.h"
#include "game/enemies/MonsterBase.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "tests/game/entities/CombatTestObjects.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
using namespace Quorvane;
using namespace CombatTests;
using Engine::Vec3;

// Bullets of the content's size (a trigger sphere of 0.3) fired along +z from (0, 1, 0) past
// whatever a test puts in the way; sparks of half a second.
class BulletTest : public CombatFixture
{
  protected:
    static constexpr const char* FighterAsset = "Assets/GameMain/Entities/BulletFighter.json";
    static constexpr Vec3 Muzzle{0.0f, 1.0f, 0.0f};

    // The table rows and the templates must agree: rows 24 and 25 name the assets TestSpark and
    // TestBullet, and the templates are stored under paths built from the same two names. A name
    // changed in one place has to change in the other.
    BulletTest()
    {
        game.AddTable<DREntity>("Entity", "\t24\tspark\tTestSpark\n\t25\tbullet\tTestBullet\n");
        game.AddTable<DREffect>("Effect", "\t24\tspark\t0.5\n");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestSpark"), R"({"name": "Spark"})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestBullet"), R"({"name": "Bullet",
            "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.3}]})");
        // The fighter's body is tagged "Player"; a part of its model in front of it carries another tag.
        game.Assets.SetTemplate(FighterAsset, R"({"name": "Fighter", "tag": "Player", "layer": "Player",
            "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 1]}],
            "children": [{"name": "Arm", "tag": "PlayerBody", "position": [0, 1, -2],
                          "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]})");
    }

    // Shows a bullet of the given camp at the muzzle and returns its logic object. The id is drawn
    // first so that, once Pump has loaded the template, the same id finds the entity. Without a
    // shooter the data carries a null Monster.
    Bullet& Fire(CampType camp, TargetableObject* shooter = nullptr)
    {
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        auto data = std::make_shared<BulletData>(id, MonsterBase::BulletTypeId);
        data->SetPosition(Muzzle);
        data->Camp = camp;
        data->Monster = shooter;
        BulletExtension::ShowBullet(GameEntry::Entity(), data);
        game.Assets.Pump();
        Framework::Entity* entity = GameEntry::Entity().GetEntity(id);
        EXPECT_NE(entity, nullptr);
        return *static_cast<Bullet*>(entity->Logic());
    }

    void Wall(float z)
    {
        // The box is 4 high around y = 2, so it covers y from 0 to 4 and the bullet's height of 1.
        // It is 1 deep, so its near face lies half a unit before z: Wall(5) is met at 4.5.
        Engine::GameObject& wall = game.MainScene.CreateGameObject("Wall");
        wall.SetLayer(Constant::Layer::BuildingLayer());
        wall.GetTransform().SetPosition(Vec3(0.0f, 2.0f, z));
        wall.AddComponent<Engine::BoxCollider>().SetSize(Vec3(10.0f, 4.0f, 1.0f));
    }

    // Frames of 1/60 s until the bullet is gone, at most `seconds` of them.
    void FlyFor(const Bullet& bullet, float seconds)
    {
        // Copied up front so the loop asks the entity manager by id and never reads the bullet
        // after it was hidden.
        const int id = bullet.Id();
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && GameEntry::Entity().HasEntity(id);
             ++frame)
        {
            game.LoadAndFrame();
        }
    }

    // The sparks shown, once those asked for are loaded.
    std::vector<Framework::Entity*> Sparks()
    {
        game.Assets.Pump();
        std::vector<Framework::Entity*> sparks;
        GameEntry::Entity().GetEntities(AssetUtility::GetEntityAsset("TestSpark"), sparks);
        return sparks;
    }
};

TEST_F(BulletTest, AnEnemyBulletPassesThroughMonstersAndHitsTheFightersBodyOnceWithASpark)
{
    // The shooter stands behind the muzzle and the other monster straight in the line of fire at z
    // = 3. The fighter's arm spans z from 5.5 to 6.5, its body from 7.5 to 8.5, and the wall
    // begins at 11.5, so the spark's place tells which of them stopped the bullet.
    Target& shooter = Show(CampType::Enemy, 100, 100, 0, Vec3(0.0f, 0.0f, -1.0f));
    Target& monster = Show(CampType::Enemy, 100, 100, 0, Vec3(0.0f, 1.0f, 3.0f));
    Target& fighter = Show(CampType::Player, 500, 50, 20, Vec3(0.0f, 0.0f, 8.0f), FighterAsset);
    Wall(12.0f);
    Bullet& bullet = Fire(CampType::Enemy, &shooter);
    const int bulletId = bullet.Id();

    FlyFor(bullet, 1.0f);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(bulletId));
    EXPECT_TRUE(monster.Hits.empty());
    ASSERT_EQ(fighter.Hits.size(), 1u);
    EXPECT_EQ(fighter.Hits[0].Attacker, &shooter);
    // The shooter's 100 against the fighter's 20 gives (100 - 20) / 2 = 40.
    EXPECT_EQ(fighter.Hits[0].Damage, (100 - 20) / 2);
    const std::vector<Framework::Entity*> sparks = Sparks();
    ASSERT_EQ(sparks.size(), 1u);
    // Where the bullet met the body (its front face at z = 7.5), not at the arm or the wall.
    EXPECT_NEAR(sparks[0]->Root().GetTransform().Position().z, 7.5f, 0.8f);
}

TEST_F(BulletTest, ABulletOfEitherCampStopsAtAWallWithASparkAndAnotherCampFliesThrough)
{
    struct Case
    {
        CampType Camp;
        bool Stops;
    };
    // The order matters: the wall is built in the first pass only and stays for the other two, so
    // the neutral bullet flies through the very wall that stopped the others.
    for (const Case& c :
         {Case{CampType::Enemy, true}, Case{CampType::Player, true}, Case{CampType::Neutral, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.Camp));
        if (c.Camp == CampType::Enemy)
        {
            Wall(5.0f);
        }
        Bullet& bullet = Fire(c.Camp);
        const int bulletId = bullet.Id();
        FlyFor(bullet, 1.0f);
        EXPECT_EQ(GameEntry::Entity().HasEntity(bulletId), !c.Stops);
        const std::vector<Framework::Entity*> sparks = Sparks();
        ASSERT_EQ(sparks.size(), c.Stops ? 1u : 0u);
        if (c.Stops)
        {
            EXPECT_NEAR(sparks.back()->Root().GetTransform().Position().z, 4.5f, 0.8f);
        }
        else
        {
            // One second of flight takes it about 20 units, far past the wall, and its three
            // seconds are not yet over, which is why it must still exist above.
            EXPECT_GT(bullet.CachedTransform().Position().z, 10.0f);
        }
        // Until the bullet and its spark are gone.
        for (int frame = 0; frame < 240; ++frame)
        {
            // 240 frames are 4 s, more than the 2 s the neutral bullet has left or the half second
            // of a spark. Leftovers would be counted in the next pass.
            game.LoadAndFrame();
        }
        ASSERT_TRUE(Sparks().empty());
    }
}

TEST_F(BulletTest, ABulletThatMeetsNothingIsGoneAfterThreeSecondsSixtyUnitsFromTheMuzzle)
{
    Bullet& bullet = Fire(CampType::Enemy);
    const int bulletId = bullet.Id();
    // The twelfth update starts with 2.75 s flown; the thirteenth with 3 s, and hides it.
    for (int frame = 1; frame <= 12; ++frame)
    {
        game.FrameOf(0.25f);
        ASSERT_TRUE(GameEntry::Entity().HasEntity(bulletId)) << "update " << frame;
    }
    // Twelve steps of 0.25 s are 3 s, and 60 units in that time mean 20 units a second. The
    // unchanged height shows that the bullet does not fall.
    EXPECT_NEAR(bullet.CachedTransform().Position().z, 60.0f, 1e-3f);
    EXPECT_NEAR(bullet.CachedTransform().Position().y, 1.0f, 1e-4f);
    game.FrameOf(0.25f);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(bulletId));
    EXPECT_TRUE(Sparks().empty()) << "an expired bullet leaves no spark";
}

// The bullet is spent on the monster and leaves its spark, but instead of a recorded hit there is
// one hint for the player.
TEST_F(BulletTest, APlayerBulletOnAGroundMonsterOnlyExplainsThatItCanNotHurtIt)
{
    Target& monster = Show(CampType::Enemy, 100, 100, 0, Vec3(0.0f, 1.0f, 3.0f));
    Bullet& bullet = Fire(CampType::Player);
    const int bulletId = bullet.Id();
    FlyFor(bullet, 1.0f);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(bulletId));
    EXPECT_TRUE(monster.Hits.empty());
    ASSERT_EQ(tooltips.Events.size(), 1u);
    EXPECT_EQ(tooltips.Events[0].Copy.Tooltip, Bullet::GroundTargetHint);
    EXPECT_EQ(tooltips.Events[0].Copy.ActiveTime, 5.0f);
    EXPECT_EQ(Sparks().size(), 1u);
}
} // namespace
