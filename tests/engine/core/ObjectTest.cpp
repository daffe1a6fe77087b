/*
 * Checks that weak references read as null once their object is destroyed, and that user data
 * either shares ownership of an object or merely watches one.
 */
#include "engine/core/Object.h"

#include <gtest/gtest.h>

namespace
{
struct Thing : Engine::Object
{
    int Value = 0;
};
struct Other : Engine::Object
{
};

TEST(Ref, ReadsAsNullOnceTheObjectIsDestroyed)
{
    Engine::Ref<Thing> ref;
    EXPECT_FALSE(ref);
    {
        Thing t;
        ref = &t;
        ASSERT_TRUE(ref);
        ref->Value = 3;
        EXPECT_EQ(t.Value, 3);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(UserData, OwnsDataOrWatchesAReferencedObject)
{
    auto owned = std::make_shared<Thing>();
    Engine::UserData a(owned);
    // Drops the test's own pointer, which leaves the user data as the only owner.
    owned.reset();
    ASSERT_TRUE(a.Is<Thing>()); // kept alive by the user data
    EXPECT_FALSE(a.Is<Other>());

    Engine::UserData b;
    {
        Other o;
        b = Engine::UserData(&o);
        EXPECT_TRUE(b.Refers(&o));
    }
    EXPECT_FALSE(b); // the referenced object went away
    EXPECT_EQ(b.As<Other>(), nullptr);
}
} // namespace
