/*
 * Follows hit sparks and explosions from show to hide: where they appear, how long they live and
 * what ends them early. The fixture supplies one effect row and two bare templates, and each test
 * shows an effect, finishes its load and steps time by hand. The entity manager is then asked
 * whether the id is still present, which is how a hide is observed. Frame lengths are part of the
 * expectations, because an effect's age is the sum of the scaled frame times it has been updated
 * with.
 */
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREffect.h"
#include "game/data/DREntity.h"
#include "game/entities/CarBoomEffect.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/HitEffect.h"
#include "game/modes/RestartGameEventArgs.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;

class EffectFixture : public ::testing::Test
{
  protected:
    EffectFixture()
    {
        // Both effects need an "Entity" row to find their asset, but only the spark has an
        // "Effect" row, and that row gives it its 1.5 s. The explosion data is built from its type
        // id alone.
        game.AddTable<DREntity>("Entity", "\t24\tspark\tHitSpark\n\t27\tboom\tExplosion\n");
        game.AddTable<DREffect>("Effect", "\t24\tspark\t1.5\n");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("HitSpark"), R"({"name": "HitSpark"})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("Explosion"), R"({"name": "Explosion"})");
    }

    // Makes spark data with a fresh serial id on each call but does not show it, so a test can
    // compare ids or keep the data first.
    std::shared_ptr<EffectData> Spark(const Engine::Vec3& position)
    {
        const DREffect* row = GameEntry::DataTable().GetDataTable<DREffect>()->GetDataRow(24);
        auto data =
            std::make_shared<EffectData>(EntityExtension::GenerateSerialId(GameEntry::Entity()), *row);
        data->SetPosition(position);
        return data;
    }

    GameFixture game;
};

TEST_F(EffectFixture, ASparkOfLifetimeOneAndAHalfSecondsHidesInTheFirstFrameAfterThem)
{
    auto data = Spark({3, 4, 5});
    EntityExtension::ShowHitEffect(GameEntry::Entity(), data);
    game.Assets.Pump(); // shown now; its updates start with the next frame
    ASSERT_TRUE(GameEntry::Entity().HasEntity(data->Id()));
    EXPECT_EQ(GameEntry::Entity().GetEntity(data->Id())->Root().GetTransform().Position(),
              Engine::Vec3(3, 4, 5));

    // Updates 1 to 6 start with 0, 0.25, ... 1.25 s accumulated; the seventh starts with 1.5 s.
    for (int frame = 1; frame <= 6; ++frame)
    {
        game.FrameOf(0.25f);
        EXPECT_TRUE(GameEntry::Entity().HasEntity(data->Id())) << "update " << frame;
    }
    // The age is tested before the current frame is added to it, so the spark outlives the sixth
    // update, in which the sum only reaches 6 * 0.25 = 1.5 s, and goes in the seventh.
    game.FrameOf(0.25f);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(data->Id()));
}

TEST_F(EffectFixture, APausedGameStopsTheEffectClock)
{
    auto data = Spark({});
    EntityExtension::ShowHitEffect(GameEntry::Entity(), data);
    game.LoadAndFrame();
    game.App.Time().SetTimeScale(0.0f);
    // Five seconds is well beyond the 1.5 s lifetime, so the spark can survive this frame only if
    // its clock runs on scaled time.
    game.FrameOf(5.0f);
    EXPECT_TRUE(GameEntry::Entity().HasEntity(data->Id()));
}

TEST_F(EffectFixture, TwoSparksOfOneFrameGetTwoIdsAndLiveApart)
{
    auto first = Spark({});
    auto second = Spark({});
    // Serial ids count downwards, so the later one is smaller by one.
    EXPECT_EQ(second->Id(), first->Id() - 1);
    EntityExtension::ShowHitEffect(GameEntry::Entity(), first);
    EntityExtension::ShowHitEffect(GameEntry::Entity(), second);
    game.LoadAndFrame();
    GameEntry::Entity().HideEntity(first->Id());
    EXPECT_TRUE(GameEntry::Entity().HasEntity(second->Id()));
}

TEST_F(EffectFixture, ASparkWithoutDataWarnsAndHidesAtItsFirstUpdate)
{
    Engine::LogCapture log;
    const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
    // Goes to the entity manager directly, because this call lets the logic be shown without any
    // user data.
    GameEntry::Entity().ShowEntity<HitEffect>(id, AssetUtility::GetEntityAsset("HitSpark"), "HitEffect");
    game.LoadAndFrame();
    // The warning comes at the show, while the hide waits for an update. That is why the entity is
    // checked only after one more frame.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "特效数据不存在."), 1);
    game.Frame();
    EXPECT_FALSE(GameEntry::Entity().HasEntity(id));
}

TEST_F(EffectFixture, AnExplosionTakesItsPoseAndLifetimeAndGoesWithARestart)
{
    auto data =
        std::make_shared<CarBoomEffectData>(EntityExtension::GenerateSerialId(GameEntry::Entity()), 27);
    EXPECT_FLOAT_EQ(data->SurvivalTime, 3.0f);
    data->SetPosition({10, 20, 30});
    data->SetRotation(Engine::Math::Euler(0, 45, 0));
    EntityExtension::ShowCarEffect(GameEntry::Entity(), data);
    game.LoadAndFrame();
    Framework::Entity* entity = GameEntry::Entity().GetEntity(data->Id());
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->EntityGroup()->Name(), "Boom");
    EXPECT_EQ(entity->Root().GetTransform().Position(), Engine::Vec3(10, 20, 30));
    EXPECT_NEAR(entity->Root().GetTransform().EulerAngles().y, 45.0f, 1e-3f);

    // After 2 of its 3 s the explosion still has time left, so its disappearance below is due to
    // the restart event and not to its age.
    game.FrameOf(2.0f);
    EXPECT_TRUE(GameEntry::Entity().HasEntity(data->Id()));
    GameEntry::Event().Fire(nullptr, Framework::ReferencePool::Acquire<RestartGameEventArgs>());
    // Fire only queues the event; this frame delivers it.
    game.Frame();
    EXPECT_FALSE(GameEntry::Entity().HasEntity(data->Id()));
}
} // namespace
