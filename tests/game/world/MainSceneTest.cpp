/*
 * Loads the city scene through the asset store and checks that it comes up without a logged error,
 * with its navigation mesh in place and at least 50 occlusion helpers in it.
 */
#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "framework/scene/SceneManager.h"
#include "game/world/OcclusionHelper.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace GameTests;

// The city of a run, loaded the way a run loads it: every component known, the nav mesh from its file.
TEST(MainScene, LoadsWithEveryComponentKnownAndItsBakedNavMesh)
{
    GameFixtureOptions options;
    options.UseAssetStore = true;
    GameFixture game(options);
    // Capturing starts after the fixture is built, so the error check below covers the scene load
    // and not the game's setup.
    Engine::LogCapture log;
    ASSERT_NE(game.Root.Scene(), nullptr);
    game.Root.Scene()->LoadScene("Assets/GameMain/Scenes/Main.scene.json", 0, {});
    const char* asset = "Assets/GameMain/Scenes/Main.scene.json";
    // The load finishes over later frames, so the loop ticks until it is done, for at most 30
    // frames or half a second. A load that takes longer fails at the assert on the scene.
    for (int i = 0; i < 30 && !game.Root.Scene()->SceneIsLoaded(asset); ++i)
    {
        game.Frame();
    }
    Engine::Scene* main = game.Root.Scene()->GetLoadedScene(asset);
    ASSERT_TRUE(main);
    for (const Engine::LogLine& line : log.Lines())
    {
        EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Text;
    }
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info, "Navigation mesh 'Assets/GameMain/Scenes/Main.navmesh' loaded"));
    EXPECT_TRUE(game.App.GetSubsystem<Engine::NavigationSystem>()->GetNavMesh(*main));
    std::vector<Quorvane::OcclusionHelper*> helpers;
    main->FindObjectsOfType<Quorvane::OcclusionHelper>(helpers);
    EXPECT_GE(helpers.size(), 50u);
}
} // namespace
