/*
 * Makes an entity disappear when the run ends or restarts. Each show binds the handlers for game
 * over, success and restart, and every handler ends in HideEntitySafe, which subclasses also call
 * to end their own show early.
 */
#include "game/entities/NormalEntityLogic.h"

#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "game/entry/GameEntry.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"

namespace Quorvane
{
void NormalEntityLogic::OnShow(const Engine::UserData& userData)
{
    Entity::OnShow(userData);
    Framework::EventManager& events = GameEntry::Event();
    // The event type is spelled out here because OnGameOver takes the base GameEventArgs, which
    // lets one handler serve both game over and success.
    Subscriptions().Bind<GameOverEventArgs, &NormalEntityLogic::OnGameOver>(events, this);
    Subscriptions().Bind<GameSuccessEventArgs, &NormalEntityLogic::OnGameOver>(events, this);
    Subscriptions().Bind<&NormalEntityLogic::OnGameRestart>(events, this);
    Subscriptions().Bind<&NormalEntityLogic::OnReturnToMenu>(events, this);
}

void NormalEntityLogic::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    Entity::OnHide(isShutdown, userData);
}

void NormalEntityLogic::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
}

void NormalEntityLogic::HideEntitySafe()
{
    Framework::EntityManager& entities = GameEntry::Entity();
    // HasEntity comes first so that GetEntity is only dereferenced for a known id; the Logic
    // comparison then keeps this object from hiding an entity run by another logic.
    if (entities.HasEntity(Id()) && entities.GetEntity(Id())->Logic() == this)
    {
        entities.HideEntity(Id());
    }
}

void NormalEntityLogic::OnGameOver(Engine::Object* /*sender*/, const Framework::GameEventArgs& /*e*/)
{
    HideEntitySafe();
}

void NormalEntityLogic::OnReturnToMenu(Engine::Object* /*sender*/, const GameSuccessEventArgs& /*e*/)
{
    HideEntitySafe();
}

void NormalEntityLogic::OnGameRestart(Engine::Object* /*sender*/, const RestartGameEventArgs& /*e*/)
{
    HideEntitySafe();
}
} // namespace Quorvane
