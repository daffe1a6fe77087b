/*
 * Makes an entity hide itself when a run ends. OnShow subscribes three handlers to the event bus
 * and remembers that bus; OnHide takes the same subscriptions off it. All the handlers end in
 * HideEntitySafe, which acts only while the manager still has this very logic under its id.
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
using Framework::EventHandler;

void NormalEntityLogic::OnShow(const Engine::UserData& userData)
{
    // Entity::OnShow returns normally even when the data is invalid, so an entity without data is
    // subscribed too and still disappears at the end of the run.
    Entity::OnShow(userData);
    Framework::EventManager& events = GameEntry::Event();
    events.Subscribe(GameOverEventArgs::EventId, EventHandler::Bind<&NormalEntityLogic::OnGameOver>(this));
    events.Subscribe(GameSuccessEventArgs::EventId, EventHandler::Bind<&NormalEntityLogic::OnGameOver>(this));
    events.Subscribe(RestartGameEventArgs::EventId, EventHandler::Bind<&NormalEntityLogic::OnGameRestart>(this));
    // Game success has two handlers on this object, and each needs its own Unsubscribe in OnHide.
    // Both lead to HideEntitySafe, whose check lets the second call find the entity already gone.
    events.Subscribe(GameSuccessEventArgs::EventId, EventHandler::Bind<&NormalEntityLogic::OnReturnToMenu>(this));
    m_Events = &events;
}

void NormalEntityLogic::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    Entity::OnHide(isShutdown, userData);
    Framework::EventManager* bus = m_Events.Get();
    // Cleared before unsubscribing, so a further OnHide without an OnShow in between stops at the
    // null test instead of removing the handlers twice.
    m_Events.Reset();
    if (bus == nullptr)
    {
        return;
    }
    // At shutdown the bus may already have dropped every subscription; unsubscribing is harmless then.
    Framework::EventManager& events = *bus;
    // Each handler is built anew from the same method and object as in OnShow. Any change to the
    // subscriptions there has to be mirrored here, or a hidden instance would keep receiving
    // events.
    events.Unsubscribe(GameOverEventArgs::EventId, EventHandler::Bind<&NormalEntityLogic::OnGameOver>(this));
    events.Unsubscribe(GameSuccessEventArgs::EventId, EventHandler::Bind<&NormalEntityLogic::OnGameOver>(this));
    events.Unsubscribe(RestartGameEventArgs::EventId, EventHandler::Bind<&NormalEntityLogic::OnGameRestart>(this));
    events.Unsubscribe(GameSuccessEventArgs::EventId, EventHandler::Bind<&NormalEntityLogic::OnReturnToMenu>(this));
}

void NormalEntityLogic::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
}

void NormalEntityLogic::HideEntitySafe()
{
    Framework::EntityManager& entities = GameEntry::Entity();
    // HasEntity is tested first because the result of GetEntity is dereferenced at once. Comparing
    // the logic with this prevents hiding an entity that has the same id but runs another logic.
    if (entities.HasEntity(Id()) && entities.GetEntity(Id())->Logic() == this)
    {
        entities.HideEntity(Id());
    }
}

void NormalEntityLogic::OnGameOver(Engine::Object* /*sender*/, const Framework::GameEventArgs& /*e*/)
{
    HideEntitySafe();
}

void NormalEntityLogic::OnReturnToMenu(Engine::Object* /*sender*/, const Framework::GameEventArgs& /*e*/)
{
    HideEntitySafe();
}

void NormalEntityLogic::OnGameRestart(Engine::Object* /*sender*/, const Framework::GameEventArgs& /*e*/)
{
    HideEntitySafe();
}
} // namespace Quorvane
