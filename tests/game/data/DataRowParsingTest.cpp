/*
 * Parses single table rows from literal text, without a table store or files. The rows are tab
 * separated and start with a tab, so column 0 is empty, the id is in column 1 and a comment or
 * name follows in column 2. The tests pin three things: which column feeds which field, what an
 * enum column gives when its number is no member, and which malformed rows throw.
 */
#include "game/data/DRBoss.h"
#include "game/data/DRBossSkill.h"
#include "game/data/DRFinery.h"
#include "game/data/DRLevel.h"
#include "game/data/DRMonster.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRSound.h"
#include "game/data/DRStageProperty.h"
#include "game/data/DRUIForm.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
using namespace Quorvane;

// The 9 after the second 10001 is the camp column, and no camp has that value.
const char* const MonsterRow =
    "\t10001\t铁拳蛮兽\t10001\t9\t30\t50\t20\t240\t40\t0.5\t40\t2.5\t12\t2.2\t1\t15\thead";

TEST(DataRows, ACampColumnThatIsNoCampReadsAsUnknown)
{
    DRMonster monster;
    monster.ParseDataRow(MonsterRow);
    EXPECT_EQ(monster.Camp(), CampType::Unknown);
    // The bad camp does not stop the parse: the fields before and after it are still filled.
    EXPECT_EQ(monster.Id(), 10001);
    EXPECT_EQ(monster.Name(), "铁拳蛮兽");
    EXPECT_EQ(monster.RangeX(), 40);
    EXPECT_FLOAT_EQ(monster.RangeY(), 0.5f);
    EXPECT_EQ(monster.HeadName(), "head");
}

TEST(DataRows, ABossSkillTypeThatIsNoMemberReadsAsNone)
{
    DRBossSkill skill;
    // The two rows differ in one column. 20005 lies just past the last skill and gives None, while
    // 20003 is a member.
    skill.ParseDataRow("\t20001\tcomment\t20001\t5\t20005\t5\tdescription");
    EXPECT_EQ(skill.BossSkillType(), BossSkillType::None);
    // Parsing again into the same object replaces the earlier value, so the None from the first
    // row does not stick.
    skill.ParseDataRow("\t20001\tcomment\t20001\t5\t20003\t5\tdescription");
    EXPECT_EQ(skill.BossSkillType(), BossSkillType::HpAddPercent150);
}

TEST(DataRows, AStagePropertyTypeThatIsNoMemberReadsAsNone)
{
    DRStageProperty pickup;
    // The row id 30001 does not decide the bonus, which is read from a column of its own. The
    // effect id in the last column is still read after the bonus falls back to None.
    pickup.ParseDataRow("\t30001\t\t30001\t0.25\t12\tdescription\t20011");
    EXPECT_EQ(pickup.StagePropertyType(), StagePropertyType::None);
    EXPECT_EQ(pickup.EffectId(), 20011);
}

TEST(DataRows, AStoreItemTypeThatIsNoMemberReadsAsZero)
{
    DRFinery finery;
    finery.ParseDataRow("\t45002\t\tmain\tmetal\ticon\t800\t61004");
    // The fallback is checked as the number 0, where the enums above have a named member for it.
    EXPECT_EQ(ToValue(finery.StoreItemType()), 0);
    finery.ParseDataRow("\t45002\t\tmain\tmetal\ticon\t800\t61005");
    EXPECT_EQ(finery.StoreItemType(), StoreItemType::Finery);
    EXPECT_EQ(finery.TextureName(), "main");
    EXPECT_EQ(finery.MetallicTextureName(), "metal");
    EXPECT_EQ(finery.SpriteName(), "icon");
    EXPECT_EQ(finery.Coin(), 800);
}

TEST(DataRows, ABossReadsItsOwnColumnsAfterTheMonsterOnes)
{
    DRBoss boss;
    // The row has 22 columns, counting the empty first one. The skill, pickup, tooltip, head and
    // sound columns come last, so a shift anywhere before them would show in the checks below.
    boss.ParseDataRow(
        "\t10007\t泰坦\t10007\t2\t22\t60\t50\t1000\t40\t0.5\t40\t3\t12\t4\t1.5\t20\t20001\t30001\t"
        "hint\thead_boss\t14");
    EXPECT_EQ(boss.Camp(), CampType::Enemy);
    EXPECT_FLOAT_EQ(boss.ViewableRange(), 20.0f);
    EXPECT_EQ(boss.SkillType(), 20001);
    EXPECT_EQ(boss.StagePropertyType(), 30001);
    EXPECT_EQ(boss.Tooltip(), "hint");
    EXPECT_EQ(boss.HeadName(), "head_boss");
    EXPECT_EQ(boss.ToolTipSoundId(), 14);
    // The flag is set at run time through SetIsNeedTooltip, and a freshly parsed row starts with
    // false.
    EXPECT_FALSE(boss.IsNeedTooltip());
}

TEST(DataRows, TheSpawnerSetsTheBossTooltipFlagOnTheSharedRow)
{
    DRBoss boss;
    // Tables hand out const rows, so the setter has to work through a const reference. The flag
    // lives in the row itself, and everyone who holds the same row sees the change.
    const DRBoss& shared = boss;
    shared.SetIsNeedTooltip(true);
    EXPECT_TRUE(shared.IsNeedTooltip());
}

TEST(DataRows, BoolColumnsTakeAnyLetterCaseButNotDigits)
{
    DRUIForm form;
    form.ParseDataRow("\t5\t\tResultForm\tDefault\tfalse\tTRUE");
    EXPECT_FALSE(form.AllowMultiInstance());
    EXPECT_TRUE(form.PauseCoveredUIForm());
    // Digits throw and are not read as false and true, so a table that writes its flags as 0 and 1
    // fails to parse.
    EXPECT_THROW(form.ParseDataRow("\t5\t\tResultForm\tDefault\t0\t1"), std::exception);
}

TEST(DataRows, TooFewColumnsOrDataShiftedIntoTheCommentColumnFail)
{
    DRSound sound;
    // This row stops before the ninth column, which holds the maximum distance.
    EXPECT_THROW(sound.ParseDataRow("\t1\t\tstep\t160\tFalse\t0.5\t0"), std::exception);
    // Without the empty comment column each later value moves one place to the left: 160 lands in
    // the name column and False where a number is expected.
    EXPECT_THROW(sound.ParseDataRow("\t1\tstep\t160\tFalse\t0.5\t0\t20"), std::exception);
    // A tenth column is ignored, so too many columns pass where too few throw.
    sound.ParseDataRow("\t1\t\tstep\t160\tFalse\t0.5\t0\t20\textra");
    EXPECT_EQ(sound.AssetName(), "step");
    EXPECT_FLOAT_EQ(sound.MaxDistance(), 20.0f);
}

TEST(DataRows, ALevelReadsItsCountsInColumnOrder)
{
    DRLevel level;
    // The counts rise from 1 to 11 in column order, so a field that reads a neighbour's column
    // gets a different number. The last column is their sum, 66.
    level.ParseDataRow("\t9005\tcomment\t210\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t66");
    EXPECT_FLOAT_EQ(level.MaxTime(), 210.0f);
    EXPECT_EQ(level.Enemy10001Count(), 1);
    EXPECT_EQ(level.Enemy10006Count(), 6);
    EXPECT_EQ(level.Boss10001Count(), 7);
    EXPECT_EQ(level.Boss10004Count(), 10);
    EXPECT_EQ(level.AircraftCount(), 11);
    EXPECT_EQ(level.MonsterCount(), 66);
}

TEST(DataRows, ThePlayerRowReadsEveryColumn)
{
    DRPlayer player;
    // The checked values are spread along the row up to its last column, the 14, so a column added
    // or dropped on the way shows up.
    player.ParseDataRow("\t1\t\t1\t1\t6\t3\t80\t20\t500\t4\t55\t0.2\t120\t14");
    EXPECT_EQ(player.TypeId(), 1);
    EXPECT_EQ(player.Camp(), CampType::Player);
    EXPECT_FLOAT_EQ(player.FlySpeed(), 3.0f);
    EXPECT_EQ(player.MaxHp(), 500);
    EXPECT_FLOAT_EQ(player.MaxFlyHeight(), 55.0f);
    EXPECT_FLOAT_EQ(player.FlyMoveSpeed(), 14.0f);
}
} // namespace
