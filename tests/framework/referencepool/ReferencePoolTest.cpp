/*
 * Exercises a pool that is reached through static calls and keeps idle objects by type: a released
 * object is cleared, kept and handed out again. Two small types feed it, one that counts its
 * clears and one that shows each type has its own figures. Because the tests share that static
 * state, the fixture empties it around each of them. Several tests read an object after giving it
 * back, which works because the pool keeps it allocated while idle.
 */
#include "framework/referencepool/ReferencePool.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{
using Framework::ReferencePool;

struct Note final : Framework::IReference
{
    int Value = 0;
    // Clear leaves this alone, so it survives reuse and tells how often the pool has cleared the
    // object.
    int Clears = 0;
    void Clear() override
    {
        Value = 0;
        ++Clears;
    }
};

struct OtherNote final : Framework::IReference
{
    void Clear() override {}
};

class ReferencePoolTest : public ::testing::Test
{
  protected:
    // Counts left by an earlier test would break the exact figures expected below.
    void SetUp() override { ReferencePool::ClearAll(); }
    void TearDown() override { ReferencePool::ClearAll(); }
};

TEST_F(ReferencePoolTest, AReleasedObjectIsClearedAndHandedOutAgain)
{
    Note* first = ReferencePool::Acquire<Note>();
    first->Value = 7;
    ReferencePool::Release(first);
    EXPECT_EQ(first->Value, 0);
    EXPECT_EQ(first->Clears, 1);
    EXPECT_TRUE(first->IsInReferencePool());

    Note* second = ReferencePool::Acquire<Note>();
    EXPECT_EQ(second, first);
    EXPECT_FALSE(second->IsInReferencePool());
    ReferencePool::Release(second);
}

TEST_F(ReferencePoolTest, CountsAcquiresReleasesAndObjectsInUsePerType)
{
    Note* a = ReferencePool::Acquire<Note>();
    Note* b = ReferencePool::Acquire<Note>();
    OtherNote* c = ReferencePool::Acquire<OtherNote>();
    ReferencePool::Release(a);

    Framework::ReferencePoolInfo notes = ReferencePool::GetInfo<Note>();
    // Two acquires and one release leave 2 - 1 = 1 in use and one idle.
    EXPECT_EQ(notes.AcquireReferenceCount, 2);
    EXPECT_EQ(notes.ReleaseReferenceCount, 1);
    EXPECT_EQ(notes.UsingReferenceCount, 1);
    EXPECT_EQ(notes.UnusedReferenceCount, 1);
    EXPECT_NE(notes.TypeName.find("Note"), std::string::npos);
    EXPECT_EQ(ReferencePool::GetInfo<OtherNote>().UsingReferenceCount, 1);
    // This counts types with a pool, not objects: Note and OtherNote make 2.
    EXPECT_EQ(ReferencePool::Count(), 2);

    // Released through the base pointer, each object still returns to its own type's pool.
    ReferencePool::Release(c);
    ReferencePool::Release(b);
    EXPECT_EQ(ReferencePool::GetInfo<Note>().UnusedReferenceCount, 2);
    EXPECT_EQ(ReferencePool::GetInfo<OtherNote>().UnusedReferenceCount, 1);
}

TEST_F(ReferencePoolTest, AddMakesIdleObjectsAndRemoveAllDeletesThem)
{
    ReferencePool::Add<Note>(3);
    EXPECT_EQ(ReferencePool::GetInfo<Note>().UnusedReferenceCount, 3);
    EXPECT_EQ(ReferencePool::GetInfo<Note>().AddReferenceCount, 3);
    ReferencePool::Remove<Note>(1);
    EXPECT_EQ(ReferencePool::GetInfo<Note>().UnusedReferenceCount, 2);
    ReferencePool::RemoveAll<Note>();
    EXPECT_EQ(ReferencePool::GetInfo<Note>().UnusedReferenceCount, 0);
    // Both ways of removing add to one total: Remove took 1 of the 3, RemoveAll the other 2.
    EXPECT_EQ(ReferencePool::GetInfo<Note>().RemoveReferenceCount, 3);
}

TEST_F(ReferencePoolTest, ReleasingTwiceOrNullIsLoggedAndIgnored)
{
    Engine::LogCapture log;
    Note* note = ReferencePool::Acquire<Note>();
    ReferencePool::Release(note);
    ReferencePool::Release(note);
    ReferencePool::Release(nullptr);
    // If the second release had stored the note again, two later acquires could hand out the same
    // object.
    EXPECT_EQ(ReferencePool::GetInfo<Note>().UnusedReferenceCount, 1);
    EXPECT_EQ(note->Clears, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "is already in the reference pool"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Can not release a null reference to the reference pool."),
              1);
}

TEST_F(ReferencePoolTest, ClearAllForgetsEveryTypeButObjectsInUseMayStillComeBack)
{
    Note* inUse = ReferencePool::Acquire<Note>();
    ReferencePool::Add<OtherNote>(2);
    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::Count(), 0);
    ReferencePool::Release(inUse);
    // The release after ClearAll starts a new pool for Note, which holds just this object.
    EXPECT_EQ(ReferencePool::GetInfo<Note>().UnusedReferenceCount, 1);
}
} // namespace
