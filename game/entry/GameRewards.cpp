/*
 * Carries out the host's reward calls inside the game. Most of them become events: an argument
 * object is taken from the reference pool and handed to the event manager with the sender. Shop
 * unlocks, coins and the channel query go straight to the store form, the coin component and the
 * platform component. The class holds no state, and GameEntry's accessors must be filled before a
 * call that uses them.
 */
#include "game/entry/GameRewards.h"

#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/GameEntry.h"
#include "game/forms/StoreForm.h"
#include "game/modes/AirDropEventArgs.h"
#include "game/modes/EventGotoNextLevelArgs.h"
#include "game/modes/EventShowRewardedVideoAdOverArgs.h"
#include "game/modes/EventUnlockSurvivalGameArgs.h"
#include "game/modes/RestartGameEventArgs.h"

namespace Quorvane
{
namespace
{
// Sends the arguments just as the pool gives them, so it suits only events that need no data
// filled in.
template <typename T> void FireQueued(Engine::Object* sender)
{
    GameEntry::Event().Fire(sender, Framework::ReferencePool::Acquire<T>());
}
} // namespace

void GameRewards::FireUnlockSurvivalGame(Engine::Object* sender)
{
    FireQueued<::EventUnlockSurvivalGameArgs>(sender);
}

void GameRewards::FireShowRewardedVideoAdOver(Engine::Object* sender)
{
    FireQueued<::EventShowRewardedVideoAdOverArgs>(sender);
}

void GameRewards::FireRestartGame(Engine::Object* sender)
{
    auto* e = Framework::ReferencePool::Acquire<RestartGameEventArgs>();
    // The flag has to be filled in before Fire hands the object over, which is why this event
    // bypasses FireQueued.
    e->Fill(false);
    GameEntry::Event().Fire(sender, e);
}

void GameRewards::FireGotoNextLevel(Engine::Object* sender)
{
    FireQueued<EventGotoNextLevelArgs>(sender);
}

void GameRewards::FireAirDrop(Engine::Object* sender)
{
    FireQueued<AirDropEventArgs>(sender);
}

void GameRewards::FireUnlockShopItem(Engine::Object* sender, std::string_view shopItemId)
{
    StoreForm::UnlockShopItem(shopItemId, sender);
}

void GameRewards::AddCoin(int count)
{
    GameEntry::Coin().AddCoin(count);
}

bool GameRewards::IsOppoChannel() const
{
    return GameEntry::Platform().CurrentPlatformType() == PlatformType::Oppo;
}
} // namespace Quorvane
