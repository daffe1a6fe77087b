#pragma once

#include "game/hostservices/IGameRewards.h"

namespace Quorvane
{
// The game's side of the host's rewards: the events the forms and bosses listen for, the coin
// balance and the channel. Installed on the host-services component when the game's entry wakes;
// reaches everything through GameEntry.
class GameRewards final : public Corvath::IGameRewards
{
  public:
    void FireUnlockSurvivalGame(Engine::Object* sender) override;
    void FireShowRewardedVideoAdOver(Engine::Object* sender) override;
    void FireRestartGame(Engine::Object* sender) override;
    void FireGotoNextLevel(Engine::Object* sender) override;
    void FireAirDrop(Engine::Object* sender) override;
    void FireUnlockShopItem(Engine::Object* sender, std::string_view shopItemId) override;
    void AddCoin(int count) override;
    bool IsOppoChannel() const override;
};
} // namespace Quorvane
