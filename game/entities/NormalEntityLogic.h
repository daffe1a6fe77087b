#pragma once

#include "game/entities/Entity.h"

namespace Framework
{
class GameEventArgs;
} // namespace Framework

namespace Quorvane
{
class GameSuccessEventArgs;
class RestartGameEventArgs;

// Base of the entities that vanish when a run ends (effects, boss skills, pickups, the minimap
// camera): while shown it listens to game over, game success and restart and hides itself on any
// of them. The four subscriptions are made at the end of OnShow, in this order, and end with the show:
//   GameOverEventArgs -> OnGameOver, GameSuccessEventArgs -> OnGameOver,
//   RestartGameEventArgs -> OnGameRestart, GameSuccessEventArgs -> OnReturnToMenu.
class NormalEntityLogic : public Entity
{
  public:
    // Hides this entity if the entity manager still shows it; otherwise does nothing.
    void HideEntitySafe();

  protected:
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnGameOver(Engine::Object* sender, const Framework::GameEventArgs& e);
    void OnReturnToMenu(Engine::Object* sender, const GameSuccessEventArgs& e);
    void OnGameRestart(Engine::Object* sender, const RestartGameEventArgs& e);
};
} // namespace Quorvane
