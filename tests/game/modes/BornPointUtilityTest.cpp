/*
 * Exercises the choice of spawn positions from tagged marker objects, along with random fly points
 * and the stored player and aim positions. Tests place markers in a scene, call Init to search for
 * them, and then draw points. The found markers are kept between calls, so a marker made after
 * Init is not known until Init runs again, while one destroyed after Init has to be passed over
 * during the draw. Random results are checked by bounds over many draws.
 */
#include "game/modes/BornPointUtility.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/game/support/GameFixture.h"

#include <array>
#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;

class BornPointFixture : public ::testing::Test
{
  protected:
    // The object is found by its tag; its scale is the full width of the area around its position,
    // so half of it lies on each side.
    Engine::GameObject& Marker(const Engine::Vec3& position, const Engine::Vec3& scale)
    {
        Engine::GameObject& marker = game.MainScene.CreateGameObject("BornPoint");
        marker.SetTag("BornPoint");
        marker.GetTransform().SetLocalPosition(position);
        marker.GetTransform().SetLocalScale(scale);
        return marker;
    }

    GameFixture game;
};

TEST_F(BornPointFixture, APointLiesInsideTheMarkerAtTheAskedHeight)
{
    Marker({10, 5, 20}, {4, 1, 6});
    BornPointUtility::Init();
    for (int i = 0; i < 200; ++i)
    {
        const Engine::Vec3 point = BornPointUtility::GetPositionFromBornPoints(0.4f, {-17.24f, 0.375f, 10});
        // Half of scale 4 around x = 10 gives 8 to 12, and half of scale 6 around z = 20 gives 17
        // to 23.
        EXPECT_GE(point.x, 8.0f);
        EXPECT_LE(point.x, 12.0f);
        EXPECT_GE(point.z, 17.0f);
        EXPECT_LE(point.z, 23.0f);
        EXPECT_FLOAT_EQ(point.y, 0.4f) << "the marker's own height 5 is never used";
    }
}

TEST_F(BornPointFixture, EveryMarkerIsChosenAsOftenWhateverItsSize)
{
    // Far apart, so every point tells its marker; sizes differ by a factor of a thousand.
    Marker({0, 0, 0}, {0.1f, 1, 0.1f});
    Marker({1000, 0, 0}, {100, 1, 100});
    Marker({2000, 0, 0}, {10, 1, 10});
    BornPointUtility::Init();
    std::array<int, 3> hits{};
    constexpr int Draws = 3000;
    for (int i = 0; i < Draws; ++i)
    {
        const Engine::Vec3 point = BornPointUtility::GetPositionFromBornPoints(1.0f, {});
        // Dividing by the spacing and rounding gives the marker's index: the widest marker yields
        // x from 950 to 1050, so 0.95 to 1.05, which rounds to 1.
        ++hits[static_cast<std::size_t>(std::lround(point.x / 1000.0f))];
    }
    // With equal chances each count has mean 1000 and standard deviation sqrt(3000 * 1/3 * 2/3),
    // about 26. Choosing by area would leave the smallest marker almost without hits.
    for (int count : hits)
    {
        EXPECT_NEAR(count, Draws / 3, 120); // over four standard deviations
    }
}

TEST_F(BornPointFixture, WithoutMarkersTheDefaultIsUsedWithAWarningOnEveryCall)
{
    Engine::LogCapture log;
    BornPointUtility::Init();
    const Engine::Vec3 point = BornPointUtility::GetPositionFromBornPoints(0.4f, {-17.24f, 0.375f, 10});
    // The default comes back whole: its own height 0.375 is kept and the asked height 0.4 is not
    // applied.
    EXPECT_EQ(point, Engine::Vec3(-17.24f, 0.375f, 10));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "使用默认的点为出生位置"), 2)
        << "once by Init, once by the call";
}

TEST_F(BornPointFixture, InitForgetsTheMarkersOfAnUnloadedMap)
{
    // A scene of its own lets the marker disappear by unloading, without touching the main scene.
    Engine::Scene& oldMap = game.App.CreateScene("OldMap");
    Engine::GameObject& old = oldMap.CreateGameObject("BornPoint");
    old.SetTag("BornPoint");
    old.GetTransform().SetLocalPosition({500, 0, 500});
    BornPointUtility::Init();
    EXPECT_EQ(BornPointUtility::BornPointCount(), 1);

    game.App.UnloadSceneImmediate(oldMap);
    Marker({10, 0, 20}, {2, 1, 2});
    BornPointUtility::Init();
    // A count of 1 rather than 2 shows that Init rebuilds the list instead of adding to it.
    ASSERT_EQ(BornPointUtility::BornPointCount(), 1);
    const Engine::Vec3 point = BornPointUtility::GetPositionFromBornPoints(1.0f, {});
    EXPECT_NEAR(point.x, 10.0f, 1.0f);
}

TEST_F(BornPointFixture, AMarkerDestroyedSinceTheSearchIsSkipped)
{
    Engine::GameObject& gone = Marker({500, 0, 500}, {1, 1, 1});
    Marker({10, 0, 20}, {2, 1, 2});
    BornPointUtility::Init();
    // Init is not called again, so the skipping must happen at the draw. If the dead marker still
    // took half of the draws, 20 draws would miss it about once in a million runs.
    game.App.DestroyImmediate(gone);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_NEAR(BornPointUtility::GetPositionFromBornPoints(1.0f, {}).x, 10.0f, 1.0f);
    }
}

TEST_F(BornPointFixture, FlyPointsStayInTheSkyBox)
{
    // Start at opposite extremes so that the first point replaces both.
    Engine::Vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 5000; ++i)
    {
        const Engine::Vec3 point = BornPointUtility::GetRandomFlyPoint();
        EXPECT_EQ(point.x, std::floor(point.x)) << "whole-number offsets";
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    EXPECT_GE(low.x, -273.0f);
    EXPECT_LE(high.x, 186.0f);
    EXPECT_GE(low.y, 46.0f);
    EXPECT_LE(high.y, 60.0f);
    EXPECT_GE(low.z, -209.0f);
    EXPECT_LE(high.z, 318.0f);
    // Over 5000 draws both limits of the height must be hit exactly, so both ends belong to the
    // range. For x and z just the bounds are checked.
    EXPECT_EQ(low.y, 46.0f);
    EXPECT_EQ(high.y, 60.0f);
}

TEST_F(BornPointFixture, ThePlayersPositionAndAimPointAreKept)
{
    BornPointUtility::SetPlayerPosition({1, 2, 3});
    BornPointUtility::SetSightPoint({4, 5, 6});
    EXPECT_EQ(BornPointUtility::PlayerPosition(), Engine::Vec3(1, 2, 3));
    EXPECT_EQ(BornPointUtility::SightPosition(), Engine::Vec3(4, 5, 6));
}
} // namespace
