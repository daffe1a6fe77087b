/*
 * Drives an owner's set of event subscriptions against a real event bus and checks who hears what,
 * in which order, and what remains subscribed. Listeners write a line per delivery into a vector
 * owned by the test, so order and omissions show up in one comparison. Binding goes through the
 * set, which subscribes on the bus and remembers the pair; releasing, unbinding or destroying the
 * set takes those pairs back. Bus counts and the captured log confirm that both sides agree.
 */
#include "framework/event/EventSubscriptions.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Framework::EventManager;
using Framework::EventSubscriptions;
using Framework::GameEventArgs;
using Framework::ReferencePool;

class HitEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<HitEventArgs>();
    int Id() const override { return EventId; }
    // Damage survives a Clear, so Make has to write it after every acquire.
    void Clear() override {}
    int Damage = 0;

    static HitEventArgs* Make(int damage)
    {
        auto* e = ReferencePool::Acquire<HitEventArgs>();
        e->Damage = damage;
        return e;
    }
};

class WinEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<WinEventArgs>();
    // Returns the same value that subscribers use as the key; OnEnd compares against it to tell a
    // win from a loss.
    int Id() const override { return EventId; }
    void Clear() override {}
};

class LoseEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<LoseEventArgs>();
    int Id() const override { return EventId; }
    void Clear() override {}
};

// Writes what it hears as "name what".
struct Listener : Engine::Object
{
    // Only a reference to the vector is kept, so the vector must outlive the listener.
    Listener(std::vector<std::string>& heard, std::string name) : Heard(heard), Name(std::move(name)) {}

    void OnHit(Engine::Object* /*sender*/, const HitEventArgs& e)
    {
        Heard.push_back(Name + " hit " + std::to_string(e.Damage));
        // The line is written before the release, so the delivery that triggers the release is
        // still on record.
        if (ReleaseOnHit)
        {
            Subscriptions.Release();
        }
    }
    void OnHitAgain(Engine::Object* /*sender*/, const HitEventArgs& /*e*/)
    {
        Heard.push_back(Name + " again");
    }
    // One handler for two events.
    void OnEnd(Engine::Object* /*sender*/, const GameEventArgs& e)
    {
        Heard.push_back(Name + (e.Id() == WinEventArgs::EventId ? " end win" : " end lose"));
    }
    void OnWin(Engine::Object* /*sender*/, const WinEventArgs& /*e*/) { Heard.push_back(Name + " win"); }

    // Makes five subscriptions from four handlers: two for a hit, two for a win and one for a
    // loss. The order here is the order the tests expect within one event, so swapping lines
    // changes their expected lists.
    void BindAll(EventManager& events)
    {
        Subscriptions.Bind<&Listener::OnHit>(events, this);
        // OnEnd takes the base args type, which doesn't say which event is meant, so the event
        // type is spelled out. The typed handlers need no such argument.
        Subscriptions.Bind<WinEventArgs, &Listener::OnEnd>(events, this);
        Subscriptions.Bind<LoseEventArgs, &Listener::OnEnd>(events, this);
        Subscriptions.Bind<&Listener::OnWin>(events, this);
        Subscriptions.Bind<&Listener::OnHitAgain>(events, this);
    }

    std::vector<std::string>& Heard;
    std::string Name;
    bool ReleaseOnHit = false;
    // Declared last, so it is destroyed first and lets go of the bus while the listener's other
    // members still exist.
    EventSubscriptions Subscriptions;
};

class EventSubscriptionsTest : public ::testing::Test
{
  protected:
    // Sends one hit, one win and one loss. FireNow delivers before it returns, so callers can
    // compare the heard lines straight away without updating the bus.
    void FireAll()
    {
        events.FireNow(nullptr, HitEventArgs::Make(7));
        events.FireNow(nullptr, ReferencePool::Acquire<WinEventArgs>());
        events.FireNow(nullptr, ReferencePool::Acquire<LoseEventArgs>());
    }

    // Lives in the fixture, so it outlasts listeners that are local to a test body, and their sets
    // release against a live bus.
    EventManager events;
    std::vector<std::string> heard;
    Engine::LogCapture log;
};

TEST_F(EventSubscriptionsTest, EachHandlerHearsItsEventTypedAndInBindOrder)
{
    Listener a(heard, "a");
    Listener b(heard, "b");
    a.BindAll(events);
    b.BindAll(events);
    // Counts handler and event pairs, not handlers: OnEnd is in there twice.
    EXPECT_EQ(a.Subscriptions.Count(), 5);

    FireAll();

    // Deliveries are grouped by event, then by listener because a bound everything before b did.
    // On a win, OnEnd comes before OnWin, as in BindAll.
    const std::vector<std::string> expected = {"a hit 7", "a again",   "b hit 7", "b again",    "a end win",
                                               "a win",   "b end win", "b win",   "a end lose", "b end lose"};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventSubscriptionsTest, ReleaseTakesBackEverythingAndTheSetCanBindAgain)
{
    Listener a(heard, "a");
    Listener b(heard, "b");
    a.BindAll(events);
    b.BindAll(events);
    a.Subscriptions.Release();
    EXPECT_TRUE(a.Subscriptions.Empty());
    // What remains is b's OnHit and OnHitAgain.
    EXPECT_EQ(events.Count(HitEventArgs::EventId), 2);

    FireAll();
    const std::vector<std::string> onlyB = {"b hit 7", "b again", "b end win", "b win", "b end lose"};
    EXPECT_EQ(heard, onlyB);

    heard.clear();
    b.Subscriptions.Release();
    // Binds a second time through a set that has already been released, which must work like a
    // first use.
    a.BindAll(events);
    FireAll();
    const std::vector<std::string> onlyA = {"a hit 7", "a again", "a end win", "a win", "a end lose"};
    EXPECT_EQ(heard, onlyA);
}

TEST_F(EventSubscriptionsTest, ASetReleasesWhenItGoesAway)
{
    {
        // No Release is called in this block; the zero counts after it come from the listener's
        // destruction alone.
        Listener a(heard, "a");
        a.BindAll(events);
        EXPECT_EQ(events.Count(WinEventArgs::EventId), 2);
    }
    EXPECT_EQ(events.Count(HitEventArgs::EventId), 0);
    EXPECT_EQ(events.Count(WinEventArgs::EventId), 0);
    EXPECT_EQ(events.Count(LoseEventArgs::EventId), 0);
    FireAll();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Lines().empty()) << "nothing was left for the bus to drop";
}

TEST_F(EventSubscriptionsTest, BindingWhatTheSetHoldsIsOneSubscription)
{
    Listener a(heard, "a");
    a.Subscriptions.Bind<&Listener::OnHit>(events, &a);
    // The set already holds this handler for this event, so the repeat adds nothing and logs
    // nothing, unlike a repeat of a direct subscription.
    a.Subscriptions.Bind<&Listener::OnHit>(events, &a);
    EXPECT_EQ(a.Subscriptions.Count(), 1);
    EXPECT_EQ(events.Count(HitEventArgs::EventId), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventSubscriptionsTest, AHandlerSubscribedOutsideTheSetIsNotTakenBackByIt)
{
    Listener a(heard, "a");
    events.Subscribe(HitEventArgs::EventId,
                     Framework::EventHandler::BindAs<HitEventArgs, &Listener::OnHit>(&a));
    // The bus refuses this one because the same handler is already on it. The set must not record
    // a refused bind, or its Release would take away the subscription made directly above.
    a.Subscriptions.Bind<&Listener::OnHit>(events, &a);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "The event handler is already subscribed to event"));
    EXPECT_TRUE(a.Subscriptions.Empty());
    a.Subscriptions.Release();
    EXPECT_EQ(events.Count(HitEventArgs::EventId), 1);
}

TEST_F(EventSubscriptionsTest, UnbindTakesBackOneHandlerOnEveryEventItWasBoundTo)
{
    Listener a(heard, "a");
    a.BindAll(events);
    EXPECT_TRUE(a.Subscriptions.IsBound<&Listener::OnEnd>(&a));
    a.Subscriptions.Unbind<&Listener::OnEnd>(&a);
    EXPECT_FALSE(a.Subscriptions.IsBound<&Listener::OnEnd>(&a));
    // Five pairs less the win and loss pairs of OnEnd leaves OnHit, OnWin and OnHitAgain.
    EXPECT_EQ(a.Subscriptions.Count(), 3);

    FireAll();
    const std::vector<std::string> expected = {"a hit 7", "a again", "a win"};
    EXPECT_EQ(heard, expected);
}

TEST_F(EventSubscriptionsTest, AReleaseDuringADeliveryStopsTheOwnersOtherHandlersOfThatEvent)
{
    // An entity hidden by one of its own handlers hears nothing more, not even the rest of that event.
    Listener a(heard, "a");
    Listener b(heard, "b");
    a.ReleaseOnHit = true;
    a.BindAll(events);
    b.BindAll(events);

    events.FireNow(nullptr, HitEventArgs::Make(3));

    // OnHitAgain of a was still to come in this same delivery when OnHit released the set, so "a
    // again" is absent. Listener b is untouched and gets both of its calls.
    const std::vector<std::string> expected = {"a hit 3", "b hit 3", "b again"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(events.Count(HitEventArgs::EventId), 2);
}

TEST_F(EventSubscriptionsTest, ReleasingAfterTheBusIsGoneIsHarmless)
{
    std::vector<std::string> quiet;
    Listener a(quiet, "a");
    {
        // The bus dies at the end of this block while the set still holds five entries for it.
        // Release must then empty the set without needing the bus.
        auto bus = std::make_unique<EventManager>();
        a.BindAll(*bus);
    }
    a.Subscriptions.Release();
    EXPECT_TRUE(a.Subscriptions.Empty());
}
} // namespace
