/*
 * Checks a store of typed values under string keys. Each key holds one value of one type, and
 * reading it as another type gives no value instead of converting it. Listing goes through the
 * nodes in key order and renders each value as text.
 */
#include "framework/datanode/DataNodeManager.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
struct Payload : Engine::Object
{
    int Value = 3;
};

TEST(DataNodes, HoldTypedValuesByKey)
{
    Framework::DataNodeManager nodes;
    nodes.SetInt("EnemyCount", 12);
    nodes.SetFloat("Speed", 1.5f);
    nodes.SetBool("Flag", true);
    nodes.SetString("Name", "Mech");
    auto payload = std::make_shared<Payload>();
    nodes.SetObject("Payload", payload);

    EXPECT_EQ(nodes.GetInt("EnemyCount"), 12);
    EXPECT_EQ(nodes.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(nodes.GetBool("Flag"), true);
    EXPECT_EQ(nodes.GetString("Name"), "Mech");
    // Compares pointers: the same object comes back, not a copy of it.
    EXPECT_EQ(nodes.GetObject("Payload"), payload);
    EXPECT_EQ(nodes.Count(), 5);
}

TEST(DataNodes, AnAbsentKeyOrAnotherTypeReadsAsNoValue)
{
    Framework::DataNodeManager nodes;
    nodes.SetInt("Level.TargetLevel", 9001);
    EXPECT_FALSE(nodes.GetInt("GameMode").has_value());
    EXPECT_FALSE(nodes.GetFloat("Level.TargetLevel").has_value());
    EXPECT_FALSE(nodes.GetBool("Level.TargetLevel").has_value());
    EXPECT_FALSE(nodes.GetString("Level.TargetLevel").has_value());
    // For objects null says "no value", so an absent key, another type and a stored null look
    // alike here.
    EXPECT_EQ(nodes.GetObject("Level.TargetLevel"), nullptr);

    nodes.SetString("Level.TargetLevel", "9002"); // a set replaces the type too
    EXPECT_FALSE(nodes.GetInt("Level.TargetLevel").has_value());
    EXPECT_EQ(nodes.GetString("Level.TargetLevel"), "9002");
}

TEST(DataNodes, ListEveryNodeInKeyOrderWithItsValueAsText)
{
    Framework::DataNodeManager nodes;
    nodes.SetInt("Level.TargetLevel", 9003);
    nodes.SetBool("Paused", true);
    nodes.SetString("Name", "city");
    nodes.SetFloat("Speed", 0.5f);
    // A null object still makes a node, which is listed as "null".
    nodes.SetObject("Args", nullptr);
    std::string listed;
    nodes.ForEachNode([&](std::string_view key, const std::string& value)
                      { listed += std::string(key) + "=" + value + ";"; });
    // The order is that of the keys, not of the calls above. Strings are quoted, so the text
    // "9003" would differ from the number 9003.
    EXPECT_EQ(listed, "Args=null;Level.TargetLevel=9003;Name=\"city\";Paused=true;Speed=0.5;");
}

TEST(DataNodes, RemoveAndClear)
{
    Framework::DataNodeManager nodes;
    nodes.SetInt("A", 1);
    nodes.SetInt("B", 2);
    EXPECT_TRUE(nodes.Has("A"));
    EXPECT_TRUE(nodes.Remove("A"));
    // Removing is reported once; the second call finds no such key.
    EXPECT_FALSE(nodes.Remove("A"));
    EXPECT_FALSE(nodes.Has("A"));
    nodes.Clear();
    EXPECT_EQ(nodes.Count(), 0);
}
} // namespace
