#include "game/data/DRLevel.h"
#include "game/data/DRMonster.h"
#include "game/data/DRPlayer.h"
#include "game/data/DataTableUtility.h"
#include "game/entities/AIUtility.h"
#include "game/entry/GameEntry.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{
using namespace Quorvane;

// Level 9001 teaches the fight in about a minute: its monsters notice the fighter across a street,
// swing no sooner than 2 s after reaching it with animations a newcomer can follow, fall to a few
// blows and could not kill it in the level's time.
TEST(TutorialLevel, TheFirstLevelsMonstersCanBeLearnedInAMinute)
{
    GameTests::GameFixture game;
    game.AddAuthoredTable<DRLevel>("Level");
    game.AddAuthoredTable<DRMonster>("Monster");
    game.AddAuthoredTable<DRPlayer>("Player");
    const Framework::DataTableManager& tables = GameEntry::DataTable();
    const DRLevel* level = DataTableUtility::GetData<DRLevel>(tables, 9001);
    const DRPlayer* fighter = DataTableUtility::GetData<DRPlayer>(tables, 1);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(fighter, nullptr);

    const std::vector<std::pair<int, int>> kinds{
        {10001, level->Enemy10001Count()}, {10002, level->Enemy10002Count()},
        {10003, level->Enemy10003Count()}, {10004, level->Enemy10004Count()},
        {10005, level->Enemy10005Count()}, {10006, level->Enemy10006Count()}};
    int blowsToWin = 0;
    for (const auto& [id, count] : kinds)
    {
        if (count <= 0)
        {
            continue;
        }
        SCOPED_TRACE(id);
        const DRMonster* monster = DataTableUtility::GetData<DRMonster>(tables, id);
        ASSERT_NE(monster, nullptr);
        const int blow = fighter->AttackPower() - monster->Defense();
        ASSERT_GT(blow, 0);
        const int blows = (monster->MaxHp() + blow - 1) / blow;
        EXPECT_LE(blows, 4);
        blowsToWin += blows * count;

        EXPECT_GE(monster->ViewableRange(), 30.0f);
        EXPECT_GE(monster->AttackCd(), 2.0f);
        EXPECT_LE(AIUtility::CalculateAnimatorSpeed(monster->MoveSpeed()), 4.5f);
        const int strike = (monster->AttackPower() - fighter->Defense()) / 2;
        // Even one swing every 2 s from each monster for the whole minute leaves the fighter standing.
        EXPECT_LT(strike * 30 * count, fighter->MaxHp() * 2) << "per monster";
    }
    EXPECT_LE(blowsToWin, 12);
}
} // namespace
