#pragma once

#include <string_view>

namespace Engine
{
class Object;
}

namespace Corvath
{
// The game-wide effects of rewards that the library can not name itself: the game's events on the
// framework's event bus (each fired queued, with the receiver as sender), its coin balance and its
// channel. The game installs one implementation when the receiver is created.
class IGameRewards
{
  public:
    virtual ~IGameRewards() = default;
    virtual void FireUnlockSurvivalGame(Engine::Object* sender) = 0;
    virtual void FireShowRewardedVideoAdOver(Engine::Object* sender) = 0;
    virtual void FireRestartGame(Engine::Object* sender) = 0;
    virtual void FireGotoNextLevel(Engine::Object* sender) = 0;
    virtual void FireAirDrop(Engine::Object* sender) = 0;
    virtual void FireUnlockShopItem(Engine::Object* sender, std::string_view shopItemId) = 0;
    // Adds to the balance and persists it.
    virtual void AddCoin(int count) = 0;
    // The Oppo channel's extra-time reward is twice as long.
    virtual bool IsOppoChannel() const = 0;
};
} // namespace Corvath
