/*
 * Measures a frame in which 10,000 pooled events are queued and then delivered to two listeners by
 * a single bus update. One frame is fired before the loop, and the same function is then repeated
 * under an allocation scope. The listeners' totals are read at the end, so the delivery work has a
 * visible result.
 */
#include "bench/AllocCounter.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int EventsPerFrame = 10000;

class BenchHitEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<BenchHitEventArgs>();
    int Id() const override { return EventId; }
    int Damage = 0;
    void Clear() override { Damage = 0; }
};

struct BenchListener : Engine::Object
{
    void OnHit(Engine::Object* sender, const Framework::GameEventArgs& e)
    {
        // The cast is unchecked; it holds because this handler is subscribed only under
        // BenchHitEventArgs::EventId.
        Total += static_cast<const BenchHitEventArgs&>(e).Damage;
        Senders += sender != nullptr ? 1 : 0;
    }
    long long Total = 0;
    long long Senders = 0;
};

void FireFrame(Framework::EventManager& bus, Engine::Object& sender)
{
    for (int i = 0; i < EventsPerFrame; ++i)
    {
        auto* e = Framework::ReferencePool::Acquire<BenchHitEventArgs>();
        // Damage cycles through 0 to 7, so a frame adds 1250 * 28 = 35,000 to each listener's
        // total.
        e->Damage = i & 7;
        bus.Fire(&sender, e);
    }
    // Fire only queues; the handlers run here, so the update has to follow the whole loop.
    bus.Update(1.0f / 60, 1.0f / 60);
}
} // namespace

// One frame's worth of pooled events fired queued and delivered by one bus update; two handlers each.
static void BM_EventBus10k(benchmark::State& state)
{
    Framework::EventManager bus;
    BenchListener first;
    BenchListener second;
    Engine::Object sender;
    bus.Subscribe(BenchHitEventArgs::EventId, Framework::EventHandler::Bind<&BenchListener::OnHit>(&first));
    bus.Subscribe(BenchHitEventArgs::EventId, Framework::EventHandler::Bind<&BenchListener::OnHit>(&second));
    // Warm: the pool holds a frame's events and the queue its capacity.
    FireFrame(bus, sender);

    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        FireFrame(bus, sender);
        allocs += scope.Stop();
    }
    benchmark::DoNotOptimize(first.Total + second.Senders);
    state.SetItemsProcessed(state.iterations() * EventsPerFrame);
    state.counters["allocs_per_event"] =
        benchmark::Counter(static_cast<double>(allocs) / EventsPerFrame, benchmark::Counter::kAvgIterations);
    // The pool is reached through static calls and outlives this function, so its events are
    // dropped here.
    Framework::ReferencePool::RemoveAll<BenchHitEventArgs>();
}
BENCHMARK(BM_EventBus10k)->Unit(benchmark::kMicrosecond);
