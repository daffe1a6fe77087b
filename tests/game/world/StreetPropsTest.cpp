/*
 * Builds street props and the frost beam from the game's own content files and checks how they
 * behave in a running scene. Make turns a JSON node into an object, places it and runs frames so
 * that physics knows about it. Blow then strikes from the player's place at whatever stands 2 m
 * ahead. The tests read the results from the components: rigid bodies gained, beam length, health
 * lost, texture offsets and lifetimes.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/templates/Template.h"
#include "game/entities/AIUtility.h"
#include "game/world/Destroy.h"
#include "game/world/Fireplug.h"
#include "game/world/FrostBeamEffect.h"
#include "game/world/MainTextureOffset.h"
#include "game/world/TrafficLight.h"
#include "tests/game/enemies/MonsterTestScene.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
using namespace MonsterTests;
using Engine::Vec3;

// A file that can't be opened gives empty text, which makes the parser throw, so a wrong path
// fails the test instead of passing as an empty object.
nlohmann::json ReadContent(const std::string& path)
{
    std::ifstream file(std::string(QUORVANE_CONTENT_DIR) + "/Assets/GameMain/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Searches depth first and tests a node before its children, so the first match in document order
// wins. The result points into the document passed in, which must outlive it; null means no node
// has the name.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name)
{
    if (node.value("name", std::string()) == name)
    {
        return &node;
    }
    const auto children = node.find("children");
    if (children == node.end())
    {
        return nullptr;
    }
    for (const nlohmann::json& child : *children)
    {
        if (const nlohmann::json* found = FindNode(child, name))
        {
            return found;
        }
    }
    return nullptr;
}

// The street props and the fighter's frost beam of the content in the walled test city (a wall
// across x -10..10 at z = 0, 4 high), with the fighter's stand-in at (10, 0, 20) facing north (+z).
class StreetPropsTest : public MonsterScene
{
  protected:
    // The option turns on the asset store, since the props come with real textures and sounds.
    StreetPropsTest() : MonsterScene(GameTests::GameFixtureOptions{true})
    {
        player = &ShowPlayer(Vec3(10.0f, 0.0f, 20.0f));
        // The frost beam test relies on this value when it turns lost health into a number of
        // hits.
        player->GetTargetableObjectData()->AttackPower = 100;
    }

    // The position is set after the object is parented and is a world position, so a prop under a
    // moved or turned parent still stands where the test asks.
    Engine::GameObject& Make(const nlohmann::json& node, const Vec3& position,
                             Engine::Transform* parent = nullptr)
    {
        std::string error;
        const auto made = Engine::Template::FromJson(node, "content", error);
        EXPECT_TRUE(made) << error;
        Engine::GameObject& object = made->Instantiate(game.App, game.MainScene, parent);
        object.GetTransform().SetPosition(position);
        game.Frame(3); // a physics step puts its colliders where it stands
        return object;
    }

    // The fighter's area blow 2 m ahead, radius 1.
    void Blow() { AIUtility::PlayerAttack(*player, 2.0f, 1.0f, DamageForceType::None, 0.0f); }

    PlayerStandIn* player = nullptr;
};

TEST_F(StreetPropsTest, AHydrantHitGainsARigidBodyAndItsFountainOnce)
{
    // The player stands at z = 20 facing +z, so a prop at z = 22 is right at the centre of Blow's
    // area.
    Engine::GameObject& plug = Make(ReadContent("Entities/Props/Fireplug.json"), Vec3(10.0f, 0.0f, 22.0f));
    Engine::GameObject* fountain = plug.Find("Fountain");
    ASSERT_NE(fountain, nullptr);
    EXPECT_FALSE(fountain->ActiveSelf());
    EXPECT_EQ(plug.GetComponent<Engine::Rigidbody>(), nullptr);

    Blow();
    EXPECT_TRUE(fountain->ActiveSelf());
    ASSERT_NE(plug.GetComponent<Fireplug>()->Body(), nullptr);
    // The second blow must find the body the first one added. If it added another, the count below
    // would be 2.
    Blow();
    std::vector<Engine::Rigidbody*> bodies;
    plug.GetComponents<Engine::Rigidbody>(bodies);
    EXPECT_EQ(bodies.size(), 1u);
    EXPECT_EQ(player->Hits.size(), 0u);
}

TEST_F(StreetPropsTest, ATrafficLightHitFromTheSouthIsPushedSouthTowardsItsAttacker)
{
    Engine::GameObject& light =
        Make(ReadContent("Entities/Props/TrafficLight.json"), Vec3(10.0f, 0.0f, 22.0f));
    Blow();
    Engine::Rigidbody* body = light.GetComponent<TrafficLight>()->Body();
    ASSERT_NE(body, nullptr);
    // The push shows up as velocity only once physics has stepped, hence the frames before it is
    // read.
    game.Frame(3);
    // The player is at z = 20 and the light at z = 22, so a negative z velocity is movement
    // towards the player.
    EXPECT_LT(body->Velocity().z, -0.5f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 0.2f);
}

TEST_F(StreetPropsTest, AFrostBeamAimedAtAWallTwelveUnitsAwayEndsThereAndKeepsItsShapeOverOpenSpace)
{
    const nlohmann::json fighter = ReadContent("Entities/Player.json");
    const nlohmann::json* node = FindNode(fighter, "FrostBeam");
    ASSERT_NE(node, nullptr);
    // Facing south at the wall, whose face is at z = 0.5.
    Engine::GameObject& beam = Make(*node, Vec3(0.0f, 1.0f, 12.5f));
    // Half a turn about y points the beam's local +z at the wall. From z = 12.5 to the face at 0.5
    // is 12 units, the length expected of each part below.
    beam.GetTransform().SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    game.Frame(3);
    const FrostBeamEffect* effect = beam.GetComponent<FrostBeamEffect>();
    ASSERT_NE(effect, nullptr);
    for (std::size_t i = 0; i < FrostBeamEffect::ImpactNames.size(); ++i)
    {
        ASSERT_NE(effect->FrostBeamImpact(i), nullptr) << FrostBeamEffect::ImpactNames[i];
        EXPECT_NEAR(effect->FrostBeamImpact(i)->LocalPosition().z, 12.0f, 0.02f)
            << FrostBeamEffect::ImpactNames[i];
    }
    // The box starts at the beam's origin, so its centre lies at half its length: 12 / 2 = 6.
    EXPECT_NEAR(effect->BoxCollider()->Center().z, 6.0f, 0.01f);
    EXPECT_NEAR(effect->BoxCollider()->Size().z, 12.0f, 0.02f);
    EXPECT_NEAR(effect->FrostBeam()->Positions()[1].z, 12.0f, 0.02f);

    beam.GetTransform().SetEulerAngles(Vec3(0.0f, 0.0f, 0.0f)); // north: nothing within 20
    game.Frame(3);
    // With nothing in reach the beam keeps the length of its last hit and does not grow back to
    // 20. Only switching it off restores the full reach.
    EXPECT_NEAR(effect->BoxCollider()->Size().z, 12.0f, 0.02f);
    beam.SetActive(false);
    EXPECT_NEAR(effect->BoxCollider()->Size().z, 20.0f, 0.01f) << "switched off at full reach";
}

TEST_F(StreetPropsTest, AMonsterInsideTheFrostBeamIsHitAboutEveryFifthOfASecond)
{
    player->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 24.0f));
    // The monster stands 6 units in front of the beam's origin at z = 24, well within its reach.
    // Its large health keeps it alive through all the hits, and the zero ranges keep it from
    // walking out of the beam.
    TestMonster& monster = ShowMonster(Vec3(0.0f, 0.5f, 18.0f),
                                       [](MonsterData& data)
                                       {
                                           data.SetMaxHP(100000);
                                           data.SetHP(100000);
                                           data.ViewableRange = 0.0f; // it stands where it is
                                           data.ActiveRange = 0.0f;
                                       });
    const nlohmann::json fighter = ReadContent("Entities/Player.json");
    const nlohmann::json* node = FindNode(fighter, "FrostBeam");
    ASSERT_NE(node, nullptr);
    // The beam is made a child of the player, whose attack power sets the damage of its hits.
    Engine::GameObject& beam = Make(*node, Vec3(0.0f, 1.0f, 24.0f), &player->GetTransform());
    beam.GetTransform().SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    game.Frame(5);
    const int start = monster.GetMonsterData()->HP();
    // Time is counted in physics steps and not in frames, since 50 steps make one second however
    // the frames fall.
    const std::uint64_t steps = game.App.Time().FixedStepCount();
    while (game.App.Time().FixedStepCount() - steps < 50) // one second of physics
    {
        game.Frame();
    }
    // Each hit takes 100 - 20 = 80 health, so a loss of 400 reads as 5 hits. The window may open
    // at any point between two hits, so 4 is accepted as well.
    const int hits = (start - monster.GetMonsterData()->HP()) / (100 - 20);
    EXPECT_GE(hits, 4);
    EXPECT_LE(hits, 5);
}

TEST_F(StreetPropsTest, TheBillboardScrollsTheSkyWheelTurnsAndADestroyRemovesItsObjectInTime)
{
    Engine::GameObject& billboard =
        Make(ReadContent("Entities/Props/Billboard.json"), Vec3(30.0f, 0.0f, 30.0f));
    Engine::GameObject& wheel = Make(ReadContent("Entities/Props/SkyWheel.json"), Vec3(0.0f, 80.0f, 0.0f));
    const MainTextureOffset* scroll = billboard.Find("Screen")->GetComponent<MainTextureOffset>();
    ASSERT_NE(scroll->Target(), nullptr);
    // The starting values are taken before the spark is made. Make runs three frames, so the
    // change measured below covers about 1.05 s, which the tolerances allow for.
    const Engine::Vec2 offset = scroll->Target()->MainTextureOffset();
    const float yaw = wheel.GetTransform().EulerAngles().y;
    Engine::GameObject& spark = Make(nlohmann::json::parse(R"({"name": "Spark", "components": [
        {"type": "Destroy", "lifetime": 1.5}]})"),
                                     Vec3(0.0f));
    // The reference can be tested after the object is gone, which the plain C++ reference can't.
    const Engine::Ref<Engine::GameObject> sparkRef(&spark);
    game.FrameOf(1.0f);
    const Engine::Vec2 moved = scroll->Target()->MainTextureOffset() - offset;
    EXPECT_NEAR(moved.x, 0.05f, 0.01f);
    EXPECT_NEAR(moved.y, 0.05f, 0.01f);
    // The wheel's yaw falls as it turns. Adding 360 before the remainder keeps the difference
    // right across zero: from 5 to 355 gives 5 - 355 + 360 = 10.
    EXPECT_NEAR(std::fmod(yaw - wheel.GetTransform().EulerAngles().y + 360.0f, 360.0f), 10.0f, 1.5f);
    EXPECT_TRUE(sparkRef);
    // The spark has lived about 1.05 s by now, and 0.6 s more takes it to 1.65 s, past its
    // lifetime of 1.5 s.
    game.FrameOf(0.6f);
    EXPECT_FALSE(sparkRef);
}
} // namespace
