/*
 * Keeps a handler list per event id and passes each accepted event to the matching list, either
 * straight away or from a queue that Update drains. Both routes end in Deliver, which walks the
 * list, calls the handlers and then releases the event to the pool. Handlers may call back into
 * the bus, so depth counters record that a walk is in progress. While a list is being walked,
 * removals leave blank entries in place, and the outermost delivery of that id compacts the list
 * through Sweep.
 */
#include "framework/event/EventManager.h"

#include "engine/core/Log.h"
#include "framework/referencepool/ReferencePool.h"

#include <algorithm>
#include <exception>

namespace Framework
{
EventManager::~EventManager()
{
    Shutdown();
}

bool EventManager::Check(int id, const EventHandler& handler) const
{
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end() || !handler)
    {
        return false;
    }
    const auto& handlers = it->second.Handlers;
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
}

int EventManager::Count(int id) const
{
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end())
    {
        return 0;
    }
    const auto& handlers = it->second.Handlers;
    return static_cast<int>(std::count_if(handlers.begin(), handlers.end(),
                                          [](const EventHandler& h) { return static_cast<bool>(h); }));
}

int EventManager::QueuedCount() const
{
    // Slots before the head are already handed out: 5 entries with the head at 2 leave 3 waiting,
    // and the event being delivered is not among them.
    return static_cast<int>(m_Queue.size() - m_QueueHead);
}

void EventManager::Subscribe(int id, const EventHandler& handler)
{
    if (!handler)
    {
        Engine::Log::Error("Can not subscribe an empty event handler to event '{0}'.", id);
        return;
    }
    if (Check(id, handler))
    {
        Engine::Log::Error("The event handler is already subscribed to event '{0}'.", id);
        return;
    }
    m_Handlers[id].Handlers.push_back(handler);
}

void EventManager::Unsubscribe(int id, const EventHandler& handler)
{
    if (!handler)
    {
        Engine::Log::Error("Can not unsubscribe an empty event handler from event '{0}'.", id);
        return;
    }
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end())
    {
        return;
    }
    HandlerList& list = it->second;
    auto found = std::find(list.Handlers.begin(), list.Handlers.end(), handler);
    if (found == list.Handlers.end())
    {
        return;
    }
    // A walk in Deliver holds an index and a fixed count for this vector. Erasing here would shift
    // later handlers down, so one could be skipped and the walk would run past the end.
    if (list.DeliveryDepth > 0)
    {
        *found = EventHandler();
        list.HasBlanks = true;
    }
    else
    {
        list.Handlers.erase(found);
    }
}

void EventManager::Fire(Engine::Object* sender, GameEventArgs* e)
{
    if (e == nullptr)
    {
        Engine::Log::Error("Can not fire a null event.");
        return;
    }
    m_Queue.push_back(QueuedEvent{Engine::Ref<Engine::Object>(sender), e});
}

void EventManager::FireNow(Engine::Object* sender, GameEventArgs* e)
{
    if (e == nullptr)
    {
        Engine::Log::Error("Can not fire a null event.");
        return;
    }
    Deliver(sender, e);
}

void EventManager::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/)
{
    // The queue may grow while we deliver; index it rather than hold references into it.
    while (m_QueueHead < m_Queue.size())
    {
        // The head moves on before delivery, so a Shutdown called by a handler does not release
        // this event a second time. The slot is read and emptied first because a Fire in a handler
        // can reallocate the vector and leave this reference dangling.
        QueuedEvent& queued = m_Queue[m_QueueHead++];
        Engine::Object* sender = queued.Sender.Get();
        GameEventArgs* e = queued.Event;
        queued.Sender.Reset();
        queued.Event = nullptr;
        Deliver(sender, e);
    }
    m_Queue.clear();
    m_QueueHead = 0;
}

void EventManager::Deliver(Engine::Object* sender, GameEventArgs* e)
{
    const int id = e->Id();
    auto it = m_Handlers.find(id);
    if (it != m_Handlers.end())
    {
        // Map nodes are stable, so the list survives subscriptions to other ids made meanwhile.
        HandlerList& list = it->second;
        ++list.DeliveryDepth;
        ++m_DeliveryDepth;
        // Handlers added during this delivery wait for the next event.
        const std::size_t count = list.Handlers.size();
        // With A, B and C listed, if A removes B and adds D, the count stays 3: B's blank is
        // skipped, C is called, and the sweep leaves A, C and D.
        for (std::size_t i = 0; i < count; ++i)
        {
            EventHandler& handler = list.Handlers[i];
            if (!handler)
            {
                continue;
            }
            if (!handler.IsOwnerAlive())
            {
                Engine::Log::Error(
                    "Event '{0}' had a handler whose owner was destroyed without unsubscribing; "
                    "the handler was removed.",
                    id);
                handler = EventHandler();
                list.HasBlanks = true;
                continue;
            }
            // Catching here keeps one failing handler from stopping the others, and lets the
            // counters below be lowered and the event be released.
            try
            {
                // The handler may subscribe and grow the vector; Invoke reads what it needs first.
                handler.Invoke(sender, *e);
            }
            catch (const std::exception& ex)
            {
                Engine::Log::Error("An event handler of event '{0}' failed with exception '{1}'.", id,
                                   ex.what());
            }
            catch (...)
            {
                Engine::Log::Error("An event handler of event '{0}' failed with an unknown exception.", id);
            }
        }
        --m_DeliveryDepth;
        // A handler may fire the same id again with FireNow; only the outermost walk may compact,
        // since an inner one would move entries under it.
        if (--list.DeliveryDepth == 0 && list.HasBlanks)
        {
            Sweep(list);
        }
    }
    ReferencePool::Release(e);
}

void EventManager::Sweep(HandlerList& list)
{
    std::erase_if(list.Handlers, [](const EventHandler& h) { return !h; });
    list.HasBlanks = false;
}

void EventManager::Shutdown()
{
    for (std::size_t i = m_QueueHead; i < m_Queue.size(); ++i)
    {
        ReferencePool::Release(m_Queue[i].Event);
    }
    m_Queue.clear();
    m_QueueHead = 0;
    if (m_DeliveryDepth > 0)
    {
        // Called from a handler: the lists being walked must stay, so only blank them.
        for (auto& [id, list] : m_Handlers)
        {
            for (EventHandler& handler : list.Handlers)
            {
                handler = EventHandler();
            }
            // A list that is not being walked keeps its blanks until the next delivery of its id
            // sweeps them.
            list.HasBlanks = !list.Handlers.empty();
        }
        return;
    }
    m_Handlers.clear();
}
} // namespace Framework
