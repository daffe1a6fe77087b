#pragma once

#include "engine/core/SaturatingInt.h"
#include "game/entry/GameComponent.h"

namespace Quorvane
{
// The player's coin balance (GameEntry::Coin()), persisted under "Setting.PlayerCoin" (1000 when
// absent). A component of the entry object for the whole process. The balance is loaded in the first
// frame in which the settings store exists. The balance stops at the ends of the int range (a stored
// balance or a price at the edge never overflows); otherwise it is not bounded: callers check
// affordability. Every change is written to the settings store at once; making it durable is left to
// the store's own saves.
// A change asked for before that first frame loads the stored balance first, so it can never write
// over a balance it has not read.
class CoinComponent final : public GameComponent<CoinComponent>
{
  public:
    int CoinCount() const { return m_CoinCount; }
    bool IsInitCompleted() const { return m_IsInitCompleted; }

    // Each returns the new balance.
    int AddCoin(int coinCount);
    int ReduceCoin(int coinCount);
    // The ranking reward: 1090 - 40 x ranking.
    int AddPlayerCoin(int ranking);
    static int CalculatTheAmountOfCoin(int ranking)
    {
        return Engine::SaturatingInt::Subtract(1090, Engine::SaturatingInt::Multiply(40, ranking));
    }
    // Writes the balance to "Setting.PlayerCoin".
    void RefreshCount();

    void Update() override;

  private:
    void EnsureLoaded();

    int m_CoinCount = 0;
    bool m_IsInitCompleted = false;
};
} // namespace Quorvane
