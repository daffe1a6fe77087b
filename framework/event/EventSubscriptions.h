#pragma once

#include "engine/core/Object.h"
#include "framework/event/EventHandler.h"
#include "framework/event/EventManager.h"

#include <type_traits>
#include <vector>

namespace Framework
{
namespace Detail
{
template <typename Method> struct HandlerSignature;

template <typename T, typename TEvent> struct HandlerSignature<void (T::*)(Engine::Object*, const TEvent&)>
{
    using Event = TEvent;
};
} // namespace Detail

// The subscriptions an owner holds for one stretch of its life: a show of an entity, an open form,
// a visit of a procedure, a run of a game mode. One line subscribes a handler; Release takes them
// all back at once. The entity, form and procedure bases own one each and release it right after
// OnHide, OnClose and OnLeave, so nothing shown, open or current is left subscribed once it is
// not; the destructor releases whatever is left.
//
//     Subscriptions().Bind<&Hud::OnHealthChanged>(events, this);
//
// The handler takes the event as its own class, void (T::*)(Engine::Object* sender, const E& e),
// and is subscribed to E's id. A handler shared by several events takes a base of them and names
// each event: Bind<RunWonEventArgs, &Hud::OnRunEnded>(events, this).
//
// Handlers are subscribed in Bind order and so called in that order. Binding what the set already
// holds does nothing. The bus is held weakly: one that went first is skipped on release.
class EventSubscriptions
{
  public:
    EventSubscriptions() = default;
    ~EventSubscriptions() { Release(); }
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;

    template <auto Method, typename T> void Bind(EventManager& events, T* owner)
    {
        using Event = typename Detail::HandlerSignature<decltype(Method)>::Event;
        Bind<Event, Method>(events, owner);
    }

    template <typename TEvent, auto Method, typename T> void Bind(EventManager& events, T* owner)
    {
        Add(events, TEvent::EventId, EventHandler::BindAs<TEvent, Method>(owner));
    }

    // Takes back every subscription of that handler (whatever its events); the others stay.
    template <auto Method, typename T> void Unbind(T* owner)
    {
        Remove(
            EventHandler::BindAs<typename Detail::HandlerSignature<decltype(Method)>::Event, Method>(owner));
    }

    // Whether the set holds a subscription of that handler.
    template <auto Method, typename T> bool IsBound(T* owner) const
    {
        return Holds(
            EventHandler::BindAs<typename Detail::HandlerSignature<decltype(Method)>::Event, Method>(owner));
    }

    // Unsubscribes everything, in subscription order. The storage is kept, so a pooled owner
    // subscribes again without allocating.
    void Release();

    bool Empty() const { return m_Subscriptions.empty(); }
    int Count() const { return static_cast<int>(m_Subscriptions.size()); }

  private:
    struct Subscription
    {
        Engine::Ref<EventManager> Events;
        int Id = 0;
        EventHandler Handler;
    };

    void Add(EventManager& events, int id, const EventHandler& handler);
    void Remove(const EventHandler& handler);
    bool Holds(const EventHandler& handler) const;

    std::vector<Subscription> m_Subscriptions;
};
} // namespace Framework
