/*
 * Measures a running game at three depths: the framework root's update alone, a whole engine
 * frame, and one entity hidden and shown again. Each benchmark builds its own Game, whose
 * constructor starts the framework, asks for entities and forms, completes their loads and runs
 * ten frames before any timing. From then on the Heartbeat procedure queues a pooled event on each
 * update, and the event bus passes it to the Listener.
 */
#include "bench/AllocCounter.h"
#include "bench/support/BenchFramework.h"
#include "bench/support/FrameLoop.h"
#include "engine/app/Application.h"
#include "engine/templates/Template.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/GameEventArgs.h"
#include "framework/procedure/ProcedureBase.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIFormLogic.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int EntityCount = 200;
constexpr int FormCount = 8;

// Templates from memory, completed when the benchmark pumps them.
class TickEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<TickEventArgs>();
    int Id() const override { return EventId; }
    void Clear() override {}
};

class Spinner final : public Framework::EntityLogic
{
  protected:
    void OnUpdate(float elapseSeconds, float) override
    {
        // The turn scales with the elapsed time: 90 / 60 = 1.5 for a frame of 1/60 s. Each shown
        // entity thus changes its transform in every update.
        CachedTransform().Rotate(Engine::Vec3(0, 1, 0), 90 * elapseSeconds);
    }
};

class Counter final : public Framework::UIFormLogic
{
  public:
    int Updates = 0;

  protected:
    void OnUpdate(float, float) override { ++Updates; }
};

// Keeps a reference to the event manager, which must outlive the procedure.
class Heartbeat final : public Framework::ProcedureBase
{
  public:
    explicit Heartbeat(Framework::EventManager& events) : m_Events(events) {}

  protected:
    void OnUpdate(float, float) override
    {
        m_Events.Fire(this, Framework::ReferencePool::Acquire<TickEventArgs>());
    }

  private:
    Framework::EventManager& m_Events;
};

struct Listener : Engine::Object
{
    void OnTick(Engine::Object*, const Framework::GameEventArgs&) { ++Ticks; }
    long long Ticks = 0;
};

// A run in progress: a procedure firing an event a frame, 200 shown entities, 8 forms in two groups
// (two of them paused by a pausing form above).
struct Game
{
    // Declared before App and so destroyed after it: the framework started on App is given this
    // loader and must not outlast it.
    Bench::MemoryLoader Loader;
    Engine::Application App;
    Framework::FrameworkRoot* Root = nullptr;
    Listener Listening;

    Game()
    {
        App.CreateScene("Main");
        Root = &Bench::StartFramework(App, Loader, "quorvane-bench-settings");
        // The name must equal the "type" written in the layout below, which is how the form gets
        // its Counter logic.
        App.Components().Register<Counter>("Counter");
        Loader.Add("Assets/GameMain/Entities/Spinner.entity.json",
                   R"({"name": "Spinner", "children": [{"name": "Body"}, {"name": "Gun"}]})");
        Loader.Add("Assets/GameMain/UI/UIForms/Counter.layout.json",
                   R"({"name": "Counter", "components": [{"type": "Counter"}]})");

        // Subscribed before the procedure starts, so the first event already finds its handler.
        Root->Event().Subscribe(TickEventArgs::EventId,
                                Framework::EventHandler::Bind<&Listener::OnTick>(&Listening));
        std::vector<std::unique_ptr<Framework::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<Heartbeat>(Root->Event()));
        Root->Procedure().Initialize(std::move(procedures));
        Root->Procedure().StartProcedure<Heartbeat>();

        Root->Entity().AddEntityGroup("Monster", 60.0f, 64, 60.0f, 0);
        for (int i = 0; i < EntityCount; ++i)
        {
            // Ids run from -1 down to -200. The hide-and-show benchmark walks the same range, so
            // the two must change together.
            Root->Entity().ShowEntity<Spinner>(-1 - i, "Assets/GameMain/Entities/Spinner.entity.json",
                                               "Monster");
        }
        Root->UI().AddUIGroup("Default", 0);
        Root->UI().AddUIGroup("HUD", 1);
        for (int i = 0; i < FormCount; ++i)
        {
            // Even forms go to Default and odd ones to HUD. Form 4 is the pausing one, so in
            // Default it covers forms 0 and 2, while form 6 opens above it and keeps running.
            Root->UI().OpenUIForm("Assets/GameMain/UI/UIForms/Counter.layout.json",
                                  i % 2 == 0 ? "Default" : "HUD", 0, i == 4);
        }
        // The requests above are completed here, before the warm-up frames; otherwise those frames
        // would run without the entities and forms.
        Loader.Pump();
        App.RunFrames(10); // warm: pools, queues, live lists
    }
};
} // namespace

// The framework root's own update: procedure, entities, forms, event bus.
static void BM_FrameworkRootUpdate(benchmark::State& state)
{
    Game game;
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        // Called directly instead of through App, so the rest of the engine frame stays out of the
        // figure.
        game.Root->OnUpdate(1.0f / 60, 1.0f / 60);
        allocs += scope.Stop();
    }
    benchmark::DoNotOptimize(game.Listening.Ticks);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    // The load is reported beside the time, so a run with fewer than 200 entities or 8 forms can
    // be told from a faster one.
    state.counters["entities"] = game.Root->Entity().EntityCount();
    state.counters["forms"] = game.Root->UI().UIFormCount();
}
BENCHMARK(BM_FrameworkRootUpdate)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the framework in it.
static void BM_FrameworkFrame(benchmark::State& state)
{
    Game game;
    Bench::TickFrames(state, game.App);
}
BENCHMARK(BM_FrameworkFrame)->Unit(benchmark::kMicrosecond);

// Hiding an entity and showing it again from the pool, as a run does with its effects.
static void BM_EntityHideAndShowFromPool(benchmark::State& state)
{
    Game game;
    std::uint64_t allocs = 0;
    int id = -1;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        // The hide comes first because the show reuses the same id.
        game.Root->Entity().HideEntity(id);
        game.Root->Entity().ShowEntity<Spinner>(id, "Assets/GameMain/Entities/Spinner.entity.json",
                                                "Monster");
        game.Root->Event().Update(0.0f, 0.0f); // the hide and show events go back to their pools
        allocs += scope.Stop();
        // Steps -1, -2 and so on to -200, then back to -1, so the work passes over all the
        // entities instead of one.
        id = id == -EntityCount ? -1 : id - 1;
    }
    state.counters["allocs_per_show"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EntityHideAndShowFromPool)->Unit(benchmark::kMicrosecond);
