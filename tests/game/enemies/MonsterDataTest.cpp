/*
 * Builds monster data from small hand-written table rows and checks the copied values and the
 * randomly drawn fallback position. Each test sets up its own game fixture and table. The draw is
 * repeated many times, because one position says little about the range it came from.
 */
#include "game/enemies/MonsterData.h"

#include "game/data/DRMonster.h"
#include "game/data/DataTableUtility.h"
#include "game/entry/GameEntry.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
using namespace Quorvane;

TEST(MonsterData, CopiesTheRowAndDrawsItsFallbackPositionWithinTheRangesUpperBoundsExcluded)
{
    GameTests::GameFixture game;
    game.AddTable<DRMonster>(
        "Monster", "\t7\tProbe\t10003\t2\t55\t40\t10\t160\t2\t0.5\t1\t1.5\t15\t1.8\t1\t20\tprobe_head\n");
    const DRMonster* row = DataTableUtility::GetData<DRMonster>(GameEntry::DataTable(), 7);
    ASSERT_NE(row, nullptr);

    const MonsterData data(-5, *row);
    EXPECT_EQ(data.Id(), -5);
    EXPECT_EQ(data.TypeId(), 10003);
    EXPECT_EQ(data.Camp(), CampType::Enemy);
    EXPECT_EQ(data.MaxHP(), 160);
    EXPECT_EQ(data.HP(), 160);
    EXPECT_EQ(data.Name, "Probe");
    EXPECT_EQ(data.MoveSpeed(), 55.0f);
    EXPECT_EQ(data.AttackPower, 40);
    EXPECT_EQ(data.Defense, 10);
    EXPECT_EQ(data.AttackCd, 1.5f);
    EXPECT_EQ(data.ActiveRange, 15.0f);
    EXPECT_EQ(data.AttackDistance, 1.8f);
    EXPECT_EQ(data.PatrolMinDeviation, 1.0f);
    EXPECT_EQ(data.ViewableRange, 20.0f);
    EXPECT_EQ(data.HeadName, "probe_head");
    EXPECT_FALSE(data.IsNeedTooltip);

    std::set<float> xs;
    std::set<float> zs;
    // Four x values and two z values are possible, so 400 draws make missing one of them
    // practically impossible.
    for (int i = 0; i < 400; ++i)
    {
        const MonsterData drawn(i, *row);
        EXPECT_EQ(drawn.Position().y, 0.5f);
        xs.insert(drawn.Position().x);
        zs.insert(drawn.Position().z);
    }
    // Whole numbers are drawn from minus the range up to, but not including, the range: 2 gives -2
    // to 1, and 1 gives -1 and 0.
    EXPECT_EQ(xs, (std::set<float>{-2.0f, -1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(zs, (std::set<float>{-1.0f, 0.0f}));
}
TEST(MonsterData, RangesAtTheEdgeOfTheIntRangeGiveADefinedFallbackPosition)
{
    GameTests::GameFixture game;
    // Range x INT_MIN (no negation in an int), range z INT_MAX, range x 0.
    game.AddTable<DRMonster>(
        "Monster",
        "\t7\tProbe\t10003\t2\t55\t40\t10\t160\t-2147483648\t0.5\t2147483647\t1.5\t15\t1.8\t1\t20\th\n"
        "\t8\tProbe\t10003\t2\t55\t40\t10\t160\t0\t0.5\t0\t1.5\t15\t1.8\t1\t20\th\n");
    for (int i = 0; i < 50; ++i)
    {
        const MonsterData edge(i, *DataTableUtility::GetData<DRMonster>(GameEntry::DataTable(), 7));
        // Converted to float, 2147483647 rounds to 2147483648, and the literal rounds the same
        // way, so the exact comparison holds.
        EXPECT_EQ(edge.Position().x, 2147483647.0f) << "the empty range gives its start";
        EXPECT_GE(edge.Position().z, -2147483647.0f);
        EXPECT_LT(edge.Position().z, 2147483647.0f);
        const MonsterData zero(i, *DataTableUtility::GetData<DRMonster>(GameEntry::DataTable(), 8));
        // A range of 0 starts and ends at 0, so it is empty too and gives its start.
        EXPECT_EQ(zero.Position(), Engine::Vec3(0.0f, 0.5f, 0.0f));
    }
}
} // namespace
