/*
 * Keeps a record of what was subscribed through it, so that the owner can take back exactly that.
 * Add records a subscription only when the bus did not hold it yet; Remove and Release walk the
 * record and unsubscribe the entries whose bus still exists.
 */
#include "framework/event/EventSubscriptions.h"

#include <algorithm>

namespace Framework
{
void EventSubscriptions::Add(EventManager& events, int id, const EventHandler& handler)
{
    for (const Subscription& held : m_Subscriptions)
    {
        if (held.Id == id && held.Handler == handler && held.Events.Get() == &events)
        {
            return;
        }
    }
    // Check has to come before Subscribe, as it tells whether the bus already had this handler
    // from elsewhere. Recording such a one would let Release remove a subscription this set did
    // not make.
    if (!handler || events.Check(id, handler))
    {
        // Not ours to take back later: the bus logs the empty or doubled subscription.
        events.Subscribe(id, handler);
        return;
    }
    events.Subscribe(id, handler);
    m_Subscriptions.push_back(Subscription{Engine::Ref<EventManager>(&events), id, handler});
}

void EventSubscriptions::Remove(const EventHandler& handler)
{
    // The predicate also unsubscribes, which works because erase_if applies it exactly once to
    // each entry.
    std::erase_if(m_Subscriptions,
                  [&handler](const Subscription& held)
                  {
                      if (!(held.Handler == handler))
                      {
                          return false;
                      }
                      if (EventManager* events = held.Events.Get())
                      {
                          events->Unsubscribe(held.Id, held.Handler);
                      }
                      return true;
                  });
}

bool EventSubscriptions::Holds(const EventHandler& handler) const
{
    return std::any_of(m_Subscriptions.begin(), m_Subscriptions.end(),
                       [&handler](const Subscription& held) { return held.Handler == handler; });
}

void EventSubscriptions::Release()
{
    if (m_Subscriptions.empty())
    {
        return;
    }
    for (Subscription& held : m_Subscriptions)
    {
        if (EventManager* events = held.Events.Get())
        {
            events->Unsubscribe(held.Id, held.Handler);
        }
    }
    m_Subscriptions.clear();
}
} // namespace Framework
