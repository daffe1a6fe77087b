/*
 * Runs the brawler of the content in the real city scene, where it has to wander, chase, strike
 * and recover from a knock-down on the baked nav mesh. The constructor loads template and scene
 * and makes the city active before the spawn points are set up. The one test then goes through the
 * stages in order, each starting where the last one left the monster.
 */
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "framework/scene/SceneManager.h"
#include "game/modes/BornPointUtility.h"
#include "tests/game/enemies/MonsterTestScene.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
using namespace MonsterTests;
using Engine::Vec3;

// The content's brawler in the city of a run (the scene, its spawn points and its baked nav mesh).
class MonsterCityTest : public MonsterScene
{
  protected:
    static constexpr const char* City = "Assets/GameMain/Scenes/Main.scene.json";

    MonsterCityTest() : MonsterScene(GameTests::GameFixtureOptions{true})
    {
        std::ifstream file(std::string(QUORVANE_CONTENT_DIR) +
                           "/Assets/GameMain/Entities/MonsterBrawler.json");
        std::stringstream text;
        text << file.rdbuf();
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset(MonsterAsset), text.str());
        game.Root.Scene()->LoadScene(City, 0, {});
        // Loading takes a number of frames, so the loop runs them until the scene reports itself
        // loaded, giving up after 60.
        for (int i = 0; i < 60 && !game.Root.Scene()->SceneIsLoaded(City); ++i)
        {
            game.Frame();
        }
        Engine::Scene* city = game.Root.Scene()->GetLoadedScene(City);
        EXPECT_NE(city, nullptr);
        game.App.SetActiveScene(city);
        BornPointUtility::Init();
    }
};

TEST_F(MonsterCityTest, TheBrawlerWandersFromASpawnPointChasesThePlayerAndStandsUpAfterAKnockDown)
{
    Engine::LogCapture log;
    TestMonster& monster = ShowMonster(Vec3(0.0f, 0.5f, 0.0f));
    // The warning says that the default point is used as the spawn position. Its absence shows
    // that a spawn point of the city was found.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "使用默认的点为出生位置"), 0) << "placed at a spawn point";
    game.Frame(300);
    ASSERT_TRUE(monster.Agent()->IsOnNavMesh());
    EXPECT_GT(Engine::Math::Distance(monster.GetTransform().Position(), monster.OriginPos()), 1.0f)
        << "it wanders";

    const Vec3 at = monster.GetTransform().Position();
    // Placed relative to where the wandering ended, which differs between runs.
    PlayerStandIn& player = ShowPlayer(at + monster.GetTransform().Right() * 6.0f);
    ASSERT_TRUE(RunUntil([&] { return !player.Hits.empty(); }, 10.0f)) << "chased and struck";

    monster.ApplyDamage(nullptr, 10, DamageForceType::Back, 3.0f);
    ASSERT_FALSE(monster.Agent()->Enabled());
    // The agent is off while the monster is thrown and lies down, so its return marks the end of
    // the whole knock-down.
    EXPECT_TRUE(RunUntil([&] { return monster.Agent()->Enabled(); }, 6.0f))
        << "it lands on the city's ground";
    for (const Engine::LogLine& line : log.Lines())
    {
        EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Text;
    }
}
} // namespace
