/*
 * Fixes the rules of the event bus: Fire queues an event until the next Update, while FireNow
 * delivers it before returning. Listeners write what they hear into a list owned by the test, so
 * delivery order can be compared directly, and a listener's Then hook lets a test subscribe,
 * unsubscribe or fire in the middle of a delivery. Event arguments come from the static
 * ReferencePool and pass to the bus when fired, which releases them after delivery or at shutdown.
 */
#include "framework/event/EventManager.h"

#include "engine/core/Log.h"
#include "framework/referencepool/ReferencePool.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Framework::EventHandler;
using Framework::EventManager;
using Framework::GameEventArgs;
using Framework::ReferencePool;

class PingEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PingEventArgs>();
    int Id() const override { return EventId; }
    int Value = 0;
    // The pool hands the same object out again, so the value must not leak into its next use.
    void Clear() override { Value = 0; }

    // The caller passes the result to the bus and does not release it; the bus does that.
    static PingEventArgs* Make(int value)
    {
        auto* e = ReferencePool::Acquire<PingEventArgs>();
        e->Value = value;
        return e;
    }
};

class PongEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<PongEventArgs>();
    int Id() const override { return EventId; }
    void Clear() override {}
};

// Records what it hears, as "name:value".
struct Listener : Engine::Object
{
    explicit Listener(std::vector<std::string>& heard, std::string name) : Heard(heard), Name(std::move(name))
    {
    }

    // The casts below are unchecked. They hold only while this handler is subscribed under
    // PingEventArgs::EventId.
    void OnPing(Engine::Object* sender, const GameEventArgs& e)
    {
        LastSender = sender;
        Heard.push_back(Name + ":" + std::to_string(static_cast<const PingEventArgs&>(e).Value));
        // Runs after the line is recorded, so whatever the hook triggers appears later in the
        // list.
        if (Then)
        {
            Then(static_cast<const PingEventArgs&>(e));
        }
    }
    void OnPingAgain(Engine::Object*, const GameEventArgs&) { Heard.push_back(Name + ":again"); }

    // Builds a new handler on each call. Subscribe, Unsubscribe and Check compare owner and
    // method, so a fresh one still matches the one subscribed earlier.
    EventHandler Ping() { return EventHandler::Bind<&Listener::OnPing>(this); }
    EventHandler PingAgain() { return EventHandler::Bind<&Listener::OnPingAgain>(this); }

    // Held by reference, so the list must outlive the listener; the tests declare it first.
    std::vector<std::string>& Heard;
    std::string Name;
    Engine::Object* LastSender = nullptr;
    std::function<void(const PingEventArgs&)> Then;
};

struct Sender : Engine::Object
{
};

TEST(EventBus, EachEventClassHasItsOwnId)
{
    EXPECT_NE(PingEventArgs::EventId, PongEventArgs::EventId);
    EXPECT_NE(PingEventArgs::EventId, 0);
    EXPECT_EQ(Framework::EventIdOf<PingEventArgs>(), PingEventArgs::EventId);
}

TEST(EventBus, QueuedEventsArriveInFiringOrderAtTheNextUpdate)
{
    std::vector<std::string> heard;
    Listener listener(heard, "a");
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, listener.Ping());

    bus.Fire(nullptr, PingEventArgs::Make(1));
    bus.Fire(nullptr, PingEventArgs::Make(2));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(bus.QueuedCount(), 2);

    bus.Update(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:2"}));
    EXPECT_EQ(bus.QueuedCount(), 0);
}

TEST(EventBus, FireNowDeliversBeforeReturning)
{
    std::vector<std::string> heard;
    Listener listener(heard, "a");
    Sender sender;
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, listener.Ping());

    bus.FireNow(&sender, PingEventArgs::Make(5));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:5"}));
    EXPECT_EQ(listener.LastSender, &sender);
    EXPECT_EQ(bus.QueuedCount(), 0);
}

TEST(EventBus, HandlersAreCalledInSubscriptionOrder)
{
    std::vector<std::string> heard;
    Listener a(heard, "a");
    Listener b(heard, "b");
    EventManager bus;
    // b is subscribed before a, so the expected order can come only from the subscriptions and not
    // from names or declarations.
    bus.Subscribe(PingEventArgs::EventId, b.Ping());
    bus.Subscribe(PingEventArgs::EventId, a.Ping());
    bus.Subscribe(PingEventArgs::EventId, a.PingAgain());
    bus.FireNow(nullptr, PingEventArgs::Make(1));
    EXPECT_EQ(heard, (std::vector<std::string>{"b:1", "a:1", "a:again"}));
}

TEST(EventBus, UnsubscribingDuringDeliveryIsSafeForTheHandlerItselfAndForOthers)
{
    std::vector<std::string> heard;
    Listener a(heard, "a");
    Listener b(heard, "b");
    Listener c(heard, "c");
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, a.Ping());
    bus.Subscribe(PingEventArgs::EventId, b.Ping());
    bus.Subscribe(PingEventArgs::EventId, c.Ping());
    // b removes itself and c, which has not been called yet for this event.
    b.Then = [&](const PingEventArgs&)
    {
        bus.Unsubscribe(PingEventArgs::EventId, b.Ping());
        bus.Unsubscribe(PingEventArgs::EventId, c.Ping());
    };

    bus.Fire(nullptr, PingEventArgs::Make(1));
    bus.Fire(nullptr, PingEventArgs::Make(2));
    bus.Update(0, 0);

    // Event 1 reaches a and b; c is removed before its turn and must be skipped although this
    // delivery has already begun. Event 2 then finds only a.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "a:2"}));
    EXPECT_EQ(bus.Count(PingEventArgs::EventId), 1);
    EXPECT_TRUE(bus.Check(PingEventArgs::EventId, a.Ping()));
    EXPECT_FALSE(bus.Check(PingEventArgs::EventId, b.Ping()));
}

TEST(EventBus, AHandlerSubscribedDuringDeliveryHearsOnlyLaterEvents)
{
    std::vector<std::string> heard;
    Listener a(heard, "a");
    Listener late(heard, "late");
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, a.Ping());
    a.Then = [&](const PingEventArgs& e)
    {
        // Without this test the second event would subscribe the same handler again, which the bus
        // refuses and logs.
        if (e.Value == 1)
        {
            bus.Subscribe(PingEventArgs::EventId, late.Ping());
        }
    };
    bus.FireNow(nullptr, PingEventArgs::Make(1));
    bus.FireNow(nullptr, PingEventArgs::Make(2));
    // "late" joins while event 1 is being delivered and is not called for it, so its first line is
    // "late:2".
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:2", "late:2"}));
}

TEST(EventBus, EventsFiredDuringDeliveryArriveInTheSameUpdateAfterTheEarlierOnes)
{
    std::vector<std::string> heard;
    Listener a(heard, "a");
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, a.Ping());
    a.Then = [&](const PingEventArgs& e)
    {
        // Keeps the chain finite. Update also delivers events fired while it runs, so a handler
        // that fired on every event would keep it going without end.
        if (e.Value == 1)
        {
            bus.Fire(nullptr, PingEventArgs::Make(3));
        }
    };

    bus.Fire(nullptr, PingEventArgs::Make(1));
    bus.Fire(nullptr, PingEventArgs::Make(2));
    bus.Update(0, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:2", "a:3"}));
    EXPECT_EQ(bus.QueuedCount(), 0);
}

TEST(EventBus, DeliveredEventsGoBackToThePoolWhetherHandledOrNot)
{
    // The pool is static and shared by all tests, so it is emptied first to make the exact counts
    // below hold.
    ReferencePool::ClearAll();
    std::vector<std::string> heard;
    Listener a(heard, "a");
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, a.Ping());

    PingEventArgs* handled = PingEventArgs::Make(1);
    auto* unhandled = ReferencePool::Acquire<PongEventArgs>();
    EXPECT_EQ(ReferencePool::GetInfo<PingEventArgs>().UsingReferenceCount, 1);
    bus.Fire(nullptr, handled);
    // Nobody listens for this event, yet its arguments must still return to the pool.
    bus.FireNow(nullptr, unhandled);
    EXPECT_EQ(ReferencePool::GetInfo<PongEventArgs>().UnusedReferenceCount, 1);
    EXPECT_EQ(ReferencePool::GetInfo<PingEventArgs>().UsingReferenceCount, 1); // still queued
    bus.Update(0, 0);

    const Framework::ReferencePoolInfo info = ReferencePool::GetInfo<PingEventArgs>();
    EXPECT_EQ(info.UsingReferenceCount, 0);
    EXPECT_EQ(info.UnusedReferenceCount, 1);
    EXPECT_EQ(info.ReleaseReferenceCount, 1);
    // Acquiring takes the object out of the pool again, so the test itself has to release it
    // below.
    EXPECT_EQ(ReferencePool::Acquire<PingEventArgs>(), handled); // the same object, cleared
    EXPECT_EQ(handled->Value, 0);
    ReferencePool::Release(handled);
    ReferencePool::ClearAll();
}

TEST(EventBus, AQueuedSenderDestroyedBeforeDeliveryArrivesAsNull)
{
    std::vector<std::string> heard;
    Listener a(heard, "a");
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, a.Ping());
    auto sender = std::make_unique<Sender>();
    // Set to something other than null beforehand, so the null found at the end must have been
    // written by the handler.
    a.LastSender = sender.get();
    bus.Fire(sender.get(), PingEventArgs::Make(1));
    sender.reset();
    bus.Update(0, 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(a.LastSender, nullptr);
}

TEST(EventBus, UnsubscribeRemovesExactlyTheOwnerAndMethodGiven)
{
    std::vector<std::string> heard;
    Listener a(heard, "a");
    Listener b(heard, "b");
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, a.Ping());
    bus.Subscribe(PingEventArgs::EventId, a.PingAgain());
    bus.Subscribe(PingEventArgs::EventId, b.Ping());
    bus.Unsubscribe(PingEventArgs::EventId, a.Ping());
    bus.Unsubscribe(PongEventArgs::EventId, b.Ping()); // another id: nothing happens
    // What remains is a's other method and b's handler for the same method, so a match needs both
    // owner and method.
    EXPECT_EQ(bus.Count(PingEventArgs::EventId), 2);
    bus.FireNow(nullptr, PingEventArgs::Make(4));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:again", "b:4"}));
}

TEST(EventBus, SubscribingTheSameHandlerTwiceIsLoggedAndKeepsOne)
{
    Engine::LogCapture log;
    std::vector<std::string> heard;
    Listener a(heard, "a");
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, a.Ping());
    bus.Subscribe(PingEventArgs::EventId, a.Ping());
    bus.Subscribe(PingEventArgs::EventId, EventHandler());
    EXPECT_EQ(bus.Count(PingEventArgs::EventId), 1);
    // One line for the repeated handler and one for the empty handler; neither is added.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(EventBus, AnOwnerDestroyedWithoutUnsubscribingIsNeverCalled)
{
    Engine::LogCapture log;
    std::vector<std::string> heard;
    EventManager bus;
    auto gone = std::make_unique<Listener>(heard, "gone");
    bus.Subscribe(PingEventArgs::EventId, gone->Ping());
    gone.reset();
    // The dead owner is found at the latest here: the handler is not called, the subscription is
    // dropped and an error is logged.
    bus.FireNow(nullptr, PingEventArgs::Make(1));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(bus.Count(PingEventArgs::EventId), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "owner was destroyed without unsubscribing"));
}

TEST(EventBus, ShutdownReturnsQueuedEventsAndDropsSubscriptions)
{
    ReferencePool::ClearAll();
    std::vector<std::string> heard;
    Listener a(heard, "a");
    EventManager bus;
    bus.Subscribe(PingEventArgs::EventId, a.Ping());
    bus.Fire(nullptr, PingEventArgs::Make(1));
    bus.Shutdown();
    // Run after the shutdown to show that the queued event was discarded and not merely held back.
    bus.Update(0, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(bus.Count(PingEventArgs::EventId), 0);
    EXPECT_EQ(ReferencePool::GetInfo<PingEventArgs>().UsingReferenceCount, 0);
    ReferencePool::ClearAll();
}
} // namespace
