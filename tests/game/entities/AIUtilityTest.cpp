/*
 * Pins down the results of the static AIUtility helpers: how two camps relate, which camps stand
 * in a given relation to one camp, how much damage a blow does and how row speeds are scaled. The
 * relation tests read the log as well as the return value, because a pair with Unknown also shows
 * up as a warning. Expected values are literals, so a changed table or formula has to be changed
 * here too.
 */
#include "game/entities/AIUtility.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using Engine::LogCapture;
using Engine::LogLevel;

struct RelationCase
{
    CampType First;
    CampType Second;
    RelationType Expected;
};

TEST(AIUtilityRelations, TheTableIsSymmetricAndCoversEveryKnownPair)
{
    // Enemy/Player and Neutral/Neutral2 stand here in both orders, so a lookup that depends on the
    // order of its arguments fails.
    const RelationCase cases[] = {
        {CampType::Enemy, CampType::Player, RelationType::Hostile},
        {CampType::Player, CampType::Enemy, RelationType::Hostile},
        {CampType::Neutral, CampType::Neutral2, RelationType::Hostile},
        {CampType::Neutral2, CampType::Neutral, RelationType::Hostile},
        {CampType::Neutral2, CampType::Neutral2, RelationType::Neutral},
        {CampType::Player, CampType::Player, RelationType::Friendly},
        {CampType::Enemy2, CampType::Enemy2, RelationType::Friendly},
        {CampType::Player2, CampType::Enemy, RelationType::Hostile},
        {CampType::Neutral, CampType::Enemy2, RelationType::Neutral},
        {CampType::Neutral2, CampType::Player, RelationType::Neutral},
    };
    LogCapture log;
    for (const RelationCase& c : cases)
    {
        EXPECT_EQ(AIUtility::GetRelation(c.First, c.Second), c.Expected)
            << Name(c.First) << " / " << Name(c.Second);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AIUtilityRelations, APairWithUnknownWarnsWithTheSmallerCampFirst)
{
    LogCapture log;
    EXPECT_EQ(AIUtility::GetRelation(CampType::Player, CampType::Unknown), RelationType::Unknown);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unknown relation between 'Unknown' and 'Player'."), 1);
}

TEST(AIUtilityRelations, HostileCampsOfThePlayerComeInCampOrderAndAreCached)
{
    LogCapture log;
    const std::vector<CampType>& first = AIUtility::GetCamps(CampType::Player, RelationType::Hostile);
    const std::vector<CampType> expected = {CampType::Enemy, CampType::Player2, CampType::Enemy2};
    EXPECT_EQ(first, expected);
    // Building the list also asks about the Unknown camp, which logs this one warning. A cached
    // list logs nothing, so no earlier test in the process may ask for the hostile camps of
    // Player.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unknown relation between 'Unknown' and 'Player'."), 1);

    const std::vector<CampType>& second = AIUtility::GetCamps(CampType::Player, RelationType::Hostile);
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AIUtilityFormulas, DamageIsTheSquareOfTheAttackOverAttackPlusDefence)
{
    struct Case
    {
        std::int32_t Attack;
        std::int32_t Defense;
        std::int32_t Expected;
    };
    // 100000 squared is 10000000000, too large for 32 bits, so the product needs a wider type. An
    // attack of -4 would give 16 / -4 = -4 by the bare formula, but the result has to be 0.
    const Case cases[] = {
        {10, 10, 5}, {10, -3, 10},                      // a negative defence counts as 0
        {10, 0, 10}, {7, 3, 4},                         // 49 / 10 truncated
        {0, 5, 0},   {-4, 0, 0},   {100000, 0, 100000}, // the square does not overflow
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AIUtility::CalcDamageHP(c.Attack, c.Defense), c.Expected)
            << c.Attack << " vs " << c.Defense;
    }
}

TEST(AIUtilityFormulas, SpeedsScaleTheRowSpeed)
{
    EXPECT_FLOAT_EQ(AIUtility::CalculateMoveSpeed(50.0f), 5.0f);
    EXPECT_FLOAT_EQ(AIUtility::CalculateAnimatorSpeed(15.0f), 1.5f);
    EXPECT_FLOAT_EQ(AIUtility::CalculateRotateSpeed(2.5f), 30.0f);
    EXPECT_FLOAT_EQ(AIUtility::CalculateAcceleration(10.0f), 8.0f);
}
} // namespace
