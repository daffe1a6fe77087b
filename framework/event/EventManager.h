#pragma once

#include "engine/core/Object.h"
#include "framework/event/EventHandler.h"
#include "framework/event/GameEventArgs.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Framework
{
// The event bus (the "Event" service): handlers subscribe by event id; events are delivered either
// at once (FireNow) or queued until the bus's next Update (Fire), which the framework runs once a
// frame after the procedures, entities and forms. Main thread only.
//
// Delivery order: handlers of an id are called in subscription order. Queued events are delivered
// first in, first out; an event fired while Update delivers joins the same Update after the ones
// already queued. A handler subscribed during a delivery is first called for the next event of
// that id; one unsubscribed during a delivery is not called again, not even for the event being
// delivered. After delivery the bus gives the event back to the reference pool, whether or not
// anybody handled it.
//
// Ownership: Fire and FireNow take over the event. A queued sender is held weakly and arrives as
// nullptr when it was destroyed before delivery. The bus keeps no handler owner alive; subscribers
// unsubscribe before they go away (a destroyed Engine::Object owner is skipped and dropped with an
// error in the log).
class EventManager : public Engine::Object
{
  public:
    EventManager() = default;
    ~EventManager() override;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Whether the handler is subscribed to the id.
    bool Check(int id, const EventHandler& handler) const;
    // Number of handlers subscribed to the id.
    int Count(int id) const;
    // Number of events waiting for the next Update.
    int QueuedCount() const;

    // A handler already subscribed to the id, or an empty one, is logged as an error and ignored.
    void Subscribe(int id, const EventHandler& handler);
    // Removes exactly that subscription; an unknown handler is ignored.
    void Unsubscribe(int id, const EventHandler& handler);

    // Queues the event for the next Update.
    void Fire(Engine::Object* sender, GameEventArgs* e);
    // Delivers the event before returning.
    void FireNow(Engine::Object* sender, GameEventArgs* e);

    // Delivers every queued event, and those fired meanwhile.
    void Update(float elapseSeconds, float realElapseSeconds);

    // Drops all queued events (back to the pool) and all subscriptions.
    void Shutdown();

  private:
    struct HandlerList
    {
        std::vector<EventHandler> Handlers;
        // Entries removed while the list is being walked are blanked and swept afterwards.
        int DeliveryDepth = 0;
        bool HasBlanks = false;
    };

    struct QueuedEvent
    {
        Engine::Ref<Engine::Object> Sender;
        GameEventArgs* Event = nullptr;
    };

    void Deliver(Engine::Object* sender, GameEventArgs* e);
    static void Sweep(HandlerList& list);

    std::unordered_map<int, HandlerList> m_Handlers;
    // A vector with a read head rather than a deque: it keeps its capacity, so a warm queue
    // never allocates.
    std::vector<QueuedEvent> m_Queue;
    std::size_t m_QueueHead = 0;
    int m_DeliveryDepth = 0;
};
} // namespace Framework
