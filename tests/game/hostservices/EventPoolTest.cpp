#include "game/hostservices/EventPool.h"

#include "engine/core/Log.h"
#include "game/hostservices/EventComponent.h"
#include "game/hostservices/ReferencePool.h"
#include "game/hostservices/VerifiedAdultEventArgs.h"
#include "game/hostservices/VerifiedTipsArgs.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
using Corvath::EventComponent;
using Corvath::GlobalEventArgs;
using Corvath::ReferencePool;
using Corvath::VerifiedTipsArgs;
using Engine::LogLevel;

struct Listener
{
    void OnTips(Engine::Object* /*sender*/, const GlobalEventArgs& e)
    {
        Seen.push_back(static_cast<const VerifiedTipsArgs&>(e).LeftTime);
        SeenOn = std::this_thread::get_id();
    }
    std::vector<int> Seen;
    std::thread::id SeenOn;
};

VerifiedTipsArgs* Tips(int leftTime)
{
    auto* e = ReferencePool::Acquire<VerifiedTipsArgs>();
    e->Fill(leftTime, false);
    return e;
}

TEST(EventPool, SubscribingTheSameHandlerTwiceKeepsOneSubscription)
{
    EventComponent events;
    Listener listener;
    const auto handler = EventComponent::Handler::Bind<&Listener::OnTips>(&listener);
    Engine::LogCapture log;
    events.Subscribe(VerifiedTipsArgs::EventId, handler);
    events.Subscribe(VerifiedTipsArgs::EventId, handler);
    EXPECT_EQ(log.Count(LogLevel::Error, "要订阅事件的处理方法已存在"), 1);
    EXPECT_TRUE(events.Check(VerifiedTipsArgs::EventId, handler));
    events.FireNow(nullptr, Tips(5));
    EXPECT_EQ(listener.Seen, (std::vector<int>{5}));
}

TEST(EventPool, AnIdWhoseLastHandlerLeftIsReportedAndOneNeverSubscribedIsSilent)
{
    EventComponent events;
    Listener listener;
    const auto handler = EventComponent::Handler::Bind<&Listener::OnTips>(&listener);
    events.Subscribe(VerifiedTipsArgs::EventId, handler);
    events.Unsubscribe(VerifiedTipsArgs::EventId, handler);
    Engine::LogCapture log;
    events.FireNow(nullptr, Tips(1));
    EXPECT_EQ(log.Count(LogLevel::Error, fmt::format("事件没有对应处理方法：{0}", VerifiedTipsArgs::EventId)),
              1);
    events.FireNow(nullptr, ReferencePool::Acquire<Corvath::VerifiedAdultEventArgs>());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(listener.Seen.empty());
}

TEST(EventPool, AHandledEventIsBackInThePoolForTheNextAcquire)
{
    EventComponent events;
    ReferencePool::RemoveAll<VerifiedTipsArgs>();
    VerifiedTipsArgs* e = Tips(3);
    events.FireNow(nullptr, e);
    EXPECT_EQ(ReferencePool::UnusedReferenceCount<VerifiedTipsArgs>(), 1);
    VerifiedTipsArgs* again = ReferencePool::Acquire<VerifiedTipsArgs>();
    EXPECT_EQ(again, e);
    ReferencePool::Release(again);
}

TEST(EventPool, EventsFiredOnOtherThreadsAreHandledOnTheUpdatingThreadInOrder)
{
    EventComponent events;
    Listener listener;
    events.Subscribe(VerifiedTipsArgs::EventId, EventComponent::Handler::Bind<&Listener::OnTips>(&listener));
    std::vector<std::thread> firers;
    for (int t = 0; t < 4; ++t)
    {
        firers.emplace_back(
            [&events, t]
            {
                for (int i = 0; i < 50; ++i)
                {
                    events.Fire(nullptr, Tips(t * 100 + i));
                }
            });
    }
    for (std::thread& firer : firers)
    {
        firer.join();
    }
    EXPECT_TRUE(listener.Seen.empty()) << "queued until the update";
    events.OnUpdate(0.0f, 0.0f);
    EXPECT_EQ(listener.Seen.size(), 200u);
    EXPECT_EQ(listener.SeenOn, std::this_thread::get_id());
    for (int t = 0; t < 4; ++t)
    {
        std::vector<int> mine;
        std::copy_if(listener.Seen.begin(), listener.Seen.end(), std::back_inserter(mine),
                     [t](int v) { return v / 100 == t; });
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end())) << "each thread's events keep their order";
    }
}

TEST(ReferencePool, ReleasingNothingIsAnErrorAndClearAllForgetsEveryType)
{
    Engine::LogCapture log;
    ReferencePool::Release(static_cast<Corvath::IReference*>(nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "要归还的引用为空"));
    ReferencePool::Add<VerifiedTipsArgs>(2);
    EXPECT_GE(ReferencePool::Count(), 1);
    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::Count(), 0);
}
} // namespace
