#pragma once

#include "engine/core/Object.h"
#include "framework/event/GameEventArgs.h"

#include <cassert>
#include <memory>
#include <type_traits>

namespace Framework
{
// A delegate of one owner's member function `void (T::*)(Engine::Object* sender, const GameEventArgs& e)`,
// or of one that takes its event's own class (BindAs).
// Two handlers are equal when they bind the same method of the same owner, so unsubscribing with a
// freshly bound handler removes exactly the subscription made with it. When the owner is an
// Engine::Object the handler watches its life: a destroyed owner is never called.
class EventHandler
{
  public:
    EventHandler() = default;

    template <auto Method, typename T> static EventHandler Bind(T* owner)
    {
        static_assert(
            std::is_invocable_v<decltype(Method), T*, Engine::Object*, const GameEventArgs&>,
            "An event handler is a member function void(Engine::Object* sender, const GameEventArgs& e).");
        return Make<T, Method, &Call<T, Method>>(owner);
    }

    // A handler that takes the event as its own class, `void (T::*)(Engine::Object*, const TEvent&)`
    // or a base of TEvent. Subscribe it to TEvent's id only: the bus hands it every event of that id
    // cast to TEvent (EventSubscriptions::Bind does exactly that).
    template <typename TEvent, auto Method, typename T> static EventHandler BindAs(T* owner)
    {
        static_assert(std::is_base_of_v<GameEventArgs, TEvent>, "Events derive from GameEventArgs.");
        static_assert(std::is_invocable_v<decltype(Method), T*, Engine::Object*, const TEvent&>,
                      "The handler must take (Engine::Object* sender, const TEvent& e).");
        return Make<T, Method, &CallAs<T, TEvent, Method>>(owner);
    }

    explicit operator bool() const { return m_Call != nullptr; }
    const void* Owner() const { return m_Owner; }
    bool IsOwnerAlive() const { return !m_WatchesOwner || !m_OwnerLife.expired(); }

    void Invoke(Engine::Object* sender, const GameEventArgs& e) const { m_Call(m_Owner, sender, e); }

    friend bool operator==(const EventHandler& a, const EventHandler& b)
    {
        // Comparing the life tokens keeps a dead owner's handler apart from a new object that
        // happens to live at the same address.
        return a.m_Owner == b.m_Owner && a.m_Method == b.m_Method &&
               !a.m_OwnerLife.owner_before(b.m_OwnerLife) && !b.m_OwnerLife.owner_before(a.m_OwnerLife);
    }

  private:
    using CallFunction = void (*)(void* owner, Engine::Object* sender, const GameEventArgs& e);

    // One distinct address per bound method: identifies the method even where the linker folds
    // identical call thunks.
    template <auto Method> struct MethodTag
    {
        static inline char s_Tag = 0;
    };

    template <typename T, auto Method, CallFunction Thunk> static EventHandler Make(T* owner)
    {
        EventHandler handler;
        if (owner == nullptr)
        {
            return handler;
        }
        handler.m_Owner = owner;
        handler.m_Call = Thunk;
        handler.m_Method = &MethodTag<Method>::s_Tag;
        if constexpr (std::is_base_of_v<Engine::Object, T>)
        {
            handler.m_OwnerLife = static_cast<const Engine::Object*>(owner)->Life();
            handler.m_WatchesOwner = true;
        }
        return handler;
    }

    template <typename T, auto Method>
    static void Call(void* owner, Engine::Object* sender, const GameEventArgs& e)
    {
        (static_cast<T*>(owner)->*Method)(sender, e);
    }

    template <typename T, typename TEvent, auto Method>
    static void CallAs(void* owner, Engine::Object* sender, const GameEventArgs& e)
    {
        // Ids are per class, so an event delivered under TEvent's id is a TEvent.
        assert(dynamic_cast<const TEvent*>(&e) != nullptr &&
               "A typed handler was subscribed to another event's id.");
        (static_cast<T*>(owner)->*Method)(sender, static_cast<const TEvent&>(e));
    }

    void* m_Owner = nullptr;
    CallFunction m_Call = nullptr;
    const char* m_Method = nullptr;
    std::weak_ptr<Engine::ObjectLife> m_OwnerLife;
    bool m_WatchesOwner = false;
};
} // namespace Framework
