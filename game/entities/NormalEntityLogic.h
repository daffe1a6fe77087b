#pragma once

#include "game/entities/Entity.h"

namespace Framework
{
class EventManager;
class GameEventArgs;
} // namespace Framework

namespace Quorvane
{
// Base of the entities that vanish when a run ends (effects, boss skills, pickups, the minimap
// camera): while shown it listens to game over, game success and restart and hides itself on any
// of them. The four subscriptions are made at the end of OnShow and removed in OnHide, in the same
// order:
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
    void OnReturnToMenu(Engine::Object* sender, const Framework::GameEventArgs& e);
    void OnGameRestart(Engine::Object* sender, const Framework::GameEventArgs& e);

private:
    Engine::Ref<Framework::EventManager> m_Events; // the bus subscribed to, between OnShow and OnHide
};
} // namespace Quorvane
