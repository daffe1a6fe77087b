/*
 * Checks the player's coin balance: how it is loaded, changed and written back to the settings.
 * The stored value is read on the first frame, or earlier if a change comes first, and a new
 * player starts with 1000. Each change tested returns the new balance and stores it at once.
 * Results that would leave the int range stop at its ends instead of wrapping.
 */
#include "game/economy/CoinComponent.h"

#include "framework/setting/SettingManager.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;

TEST(CoinComponent, ANewPlayerHasOneThousandCoinsFromTheFirstFrame)
{
    GameFixture game;
    EXPECT_FALSE(game.Coin->IsInitCompleted());
    game.Frame();
    EXPECT_TRUE(game.Coin->IsInitCompleted());
    EXPECT_EQ(GameEntry::Coin().CoinCount(), 1000);
}

TEST(CoinComponent, TheStoredBalanceIsLoadedOnTheFirstFrame)
{
    GameFixture game;
    // Has to be written before the first frame, which is when the component reads it.
    GameEntry::Setting().SetInt("Setting.PlayerCoin", 250);
    game.Frame();
    EXPECT_EQ(game.Coin->CoinCount(), 250);
}

TEST(CoinComponent, AChangeBeforeTheFirstFrameAddsToTheStoredBalanceInsteadOfReplacingIt)
{
    GameFixture game;
    GameEntry::Setting().SetInt("Setting.PlayerCoin", 250);
    // The change loads the stored 250 before adding 10. The frame that follows must not load
    // again, or it would undo or double the change.
    EXPECT_EQ(game.Coin->AddCoin(10), 260);
    game.Frame();
    EXPECT_EQ(game.Coin->CoinCount(), 260);
    EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerCoin"), 260);
}

struct CoinCase
{
    const char* Name;
    // A plain function pointer; the lambdas in the table capture nothing and therefore convert to
    // it.
    int (*Change)(CoinComponent&);
    int Expected;
};

TEST(CoinComponent, EveryChangeReturnsTheNewBalanceAndWritesIt)
{
    // Each case starts from the 1000 of a new player. Rank 0 earns 1090, giving 2090; rank 3 earns
    // 1090 - 3 * 40 = 970, giving 1970. The balance may go negative: 1000 - 1500 = -500.
    const CoinCase cases[] = {
        {"add", [](CoinComponent& c) { return c.AddCoin(2000); }, 3000},
        {"reduce below zero", [](CoinComponent& c) { return c.ReduceCoin(1500); }, -500},
        {"ranking 0", [](CoinComponent& c) { return c.AddPlayerCoin(0); }, 2090},
        {"ranking 3", [](CoinComponent& c) { return c.AddPlayerCoin(3); }, 1970},
    };
    for (const CoinCase& c : cases)
    {
        GameFixture game;
        game.Frame();
        EXPECT_EQ(c.Change(*game.Coin), c.Expected) << c.Name;
        EXPECT_EQ(game.Coin->CoinCount(), c.Expected) << c.Name;
        EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerCoin"), c.Expected) << c.Name;
    }
}

TEST(CoinComponent, TheRankingRewardLosesFortyPerRank)
{
    // The reward is 1090 - 40 * rank, so rank 10 gives 1090 - 400 = 690.
    EXPECT_EQ(CoinComponent::CalculatTheAmountOfCoin(0), 1090);
    EXPECT_EQ(CoinComponent::CalculatTheAmountOfCoin(1), 1050);
    EXPECT_EQ(CoinComponent::CalculatTheAmountOfCoin(10), 690);
}
struct EdgeCoinCase
{
    const char* Name;
    int Stored;
    int (*Change)(CoinComponent&);
    int Expected;
};

TEST(CoinComponent, ABalanceOrAChangeAtTheEdgeOfTheIntRangeStopsThere)
{
    // These are constexpr so that the captureless lambdas below can use their values.
    constexpr int IntMin = std::numeric_limits<int>::min();
    constexpr int IntMax = std::numeric_limits<int>::max();
    // Reducing by IntMin adds 2147483648, which passes the top and stops at IntMax. For rank
    // IntMax the expected 1090 - IntMax matches a loss of 40 * rank that is itself held at IntMax
    // before it is subtracted. The two cases with 0 stored also show that a stored 0 is kept and
    // not replaced by the starting 1000.
    const EdgeCoinCase cases[] = {
        {"add to the top", IntMax, [](CoinComponent& c) { return c.AddCoin(50); }, IntMax},
        {"reduce the bottom", IntMin, [](CoinComponent& c) { return c.ReduceCoin(10); }, IntMin},
        {"reduce by the lowest price", 1000, [](CoinComponent& c) { return c.ReduceCoin(IntMin); }, IntMax},
        {"add the lowest", 1000, [](CoinComponent& c) { return c.AddCoin(IntMin); }, 1000 + IntMin},
        {"rank the top", IntMax, [](CoinComponent& c) { return c.AddPlayerCoin(0); }, IntMax},
        {"a rank beyond any", 0, [](CoinComponent& c) { return c.AddPlayerCoin(IntMax); }, 1090 - IntMax},
        {"a rank below any", 0, [](CoinComponent& c) { return c.AddPlayerCoin(IntMin); }, IntMax},
    };
    for (const EdgeCoinCase& c : cases)
    {
        GameFixture game;
        GameEntry::Setting().SetInt("Setting.PlayerCoin", c.Stored);
        game.Frame();
        EXPECT_EQ(c.Change(*game.Coin), c.Expected) << c.Name;
        EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerCoin"), c.Expected) << c.Name;
    }
}
} // namespace
