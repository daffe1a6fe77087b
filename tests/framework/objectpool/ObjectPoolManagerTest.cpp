/*
 * Takes two bullets through a pool's whole cycle, with time advanced by hand: registering,
 * lending, returning, and release first for excess capacity and then for age. The release callback
 * and a non-owning reference show which bullet went and when.
 */
#include "framework/objectpool/ObjectPoolManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct Bullet : Engine::Object
{
    int Shots = 0;
};

TEST(ObjectPoolManager, ObjectsAreSpawnedUnspawnedAndReleasedWhenUnusedTooLong)
{
    Framework::ObjectPoolManager pools;
    Framework::ObjectPool* pool = pools.CreateObjectPool("Bullets", 1, 2.0f, 1.0f);
    ASSERT_NE(pool, nullptr);
    // A second pool under the same name is refused.
    EXPECT_EQ(pools.CreateObjectPool("Bullets", 1, 2.0f), nullptr);
    std::vector<std::string> released;
    pool->SetReleaseCallback([&](Engine::Object& o)
                             { released.push_back(std::to_string(static_cast<Bullet&>(o).Shots)); });

    auto first = std::make_shared<Bullet>();
    first->Shots = 1;
    auto second = std::make_shared<Bullet>();
    second->Shots = 2;
    // Doesn't keep the bullet alive, so it turns false once the pool lets go.
    Engine::Ref<Bullet> firstRef(first.get());
    // The flag registers this one as already lent out; the second is available at once.
    ASSERT_TRUE(pool->Register(first, "Bullet", true));
    ASSERT_TRUE(pool->Register(second, "Bullet", false));
    // Leaves the pool as the only owner.
    first.reset();
    second.reset();
    EXPECT_EQ(pool->UsingCount(), 1);

    Bullet* spawned = pool->Spawn<Bullet>("Bullet");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Shots, 2);
    EXPECT_FALSE(pool->CanSpawn("Bullet"));
    EXPECT_TRUE(pool->Unspawn(*spawned));
    EXPECT_FALSE(pool->Unspawn(*spawned));

    // Over capacity (2 > 1): the oldest unused goes at the next release; the lent-out one stays.
    pools.Update(0.5f, 0.5f);
    EXPECT_TRUE(released.empty());
    // Completes the one second release interval.
    pools.Update(0.5f, 0.5f);
    EXPECT_EQ(released, std::vector<std::string>{"2"});
    EXPECT_EQ(pool->Count(), 1);

    ASSERT_TRUE(pool->Unspawn(*firstRef));
    pools.Update(1.0f, 1.0f);
    EXPECT_EQ(pool->Count(), 1); // unused for 1 s of its 2
    pools.Update(1.0f, 1.0f);
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(pools.DestroyObjectPool("Bullets"));
    EXPECT_FALSE(pools.HasObjectPool("Bullets"));
}
} // namespace
