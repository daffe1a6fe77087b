#include "bench/AllocCounter.h"
#include "bench/support/BenchFramework.h"
#include "bench/support/FrameLoop.h"
#include "bench/support/GameEntryObject.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/Template.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREffect.h"
#include "game/data/DREntity.h"
#include "game/data/DRUIForm.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/entry/IGameForm.h"
#include "game/entry/ProcedureMain.h"
#include "game/modes/GameBase.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Quorvane;

constexpr int LongSparks = 60;

// The countdown as the HUD receives it.
class CountdownForm final : public Framework::UIFormLogic, public IGameForm
{
  public:
    // Adds up the length and keeps no copy of the text, so the form itself causes no allocation
    // that would show up in the counts.
    void SetTimeText(std::string_view text) override { Length += text.size(); }
    // Ignores its flag and goes through the static GameEntry access, so a GameEntry component must
    // have been set up first.
    void Close(bool) override { GameEntry::UI().CloseUIForm(*this); }
    std::size_t Length = 0;
};

// A level that counts its time down, as the level game does.
class CountdownGame final : public GameBase
{
  public:
    void Initialize() override
    {
        // The base runs first, so the time set below stands whatever the base class does with it.
        // 360 s last for 21600 frames of 1/60 s.
        GameBase::Initialize();
        GameLevelTime = 360.0f;
    }
    void Update(float elapseSeconds, float realElapseSeconds) override
    {
        GameBase::Update(elapseSeconds, realElapseSeconds);
        // Subtracted after the base update, which therefore still sees the time as it was before
        // this frame.
        GameLevelTime -= elapseSeconds;
    }
};

// A level run in progress: the main procedure ticking a level, the game form showing its countdown,
// and 60 long-lived sparks (normal entities with their four subscriptions).
struct Run
{
    Bench::MemoryLoader Loader;
    Engine::Application App;
    Framework::FrameworkRoot* Root = nullptr;

    Run()
    {
        App.CreateScene("Main");
        Root = &Bench::StartFramework(App, Loader, "quorvane-bench-game-settings");
        GameSetup::SetUpGame(App, *Root);
        App.Components().Register<CountdownForm>("CountdownForm");
        Bench::AddGameEntryObject(App);

        Root->DataTable().CreateDataTableFromText<DREntity>(
            "Entity", "\t24\tspark\tHitSpark\n\t25\tlong spark\tHitSpark\n");
        Root->DataTable().CreateDataTableFromText<DREffect>("Effect",
                                                            "\t24\tspark\t0.5\n\t25\tlong\t100000\n");
        Root->DataTable().CreateDataTableFromText<DRUIForm>("UIForm",
                                                            "\t4\thud\tGameForm\tDefault\tFalse\tFalse\n");
        Loader.Add(AssetUtility::GetEntityAsset("HitSpark"),
                   R"({"name": "HitSpark", "children": [{"name": "Glow"}]})");
        Loader.Add(AssetUtility::GetUIFormAsset("GameForm"),
                   R"({"name": "GameForm", "components": [{"type": "CountdownForm"}]})");

        ProcedureMain::Desc procedure;
        procedure.Games.emplace_back(GameMode::Simple, [] { return std::make_unique<CountdownGame>(); });
        std::vector<std::unique_ptr<Framework::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureMain>(std::move(procedure)));
        Root->Procedure().Initialize(std::move(procedures));
        Root->DataNode().SetInt(Constant::DataNode::GameMode, ToValue(GameMode::Simple));
        Root->Procedure().StartProcedure<ProcedureMain>();

        const DREffect& longSpark = *Root->DataTable().GetDataTable<DREffect>()->GetDataRow(25);
        for (int i = 0; i < LongSparks; ++i)
        {
            auto data =
                std::make_shared<EffectData>(EntityExtension::GenerateSerialId(Root->Entity()), longSpark);
            EntityExtension::ShowHitEffect(Root->Entity(), data);
        }
        Loader.Pump();
        App.RunFrames(10);
    }
};
} // namespace

// One frame of a level run: the main procedure's tick with the countdown text, the sparks' updates.
static void BM_LevelRunFrame(benchmark::State& state)
{
    Run run;
    Bench::TickFrames(state, run.App);
    state.counters["entities"] = run.Root->Entity().EntityCount();
}
BENCHMARK(BM_LevelRunFrame)->Unit(benchmark::kMicrosecond);

// A hit spark from request to pool: a new id and data, the show from the group's pool, its updates
// until its half second is over, the hide.
static void BM_HitSparkLifetime(benchmark::State& state)
{
    Run run;
    const DREffect& spark = *run.Root->DataTable().GetDataTable<DREffect>()->GetDataRow(24);
    // One spark made and pooled first, so the loop reuses its instance.
    EntityExtension::ShowHitEffect(
        run.Root->Entity(),
        std::make_shared<EffectData>(EntityExtension::GenerateSerialId(run.Root->Entity()), spark));
    run.Loader.Pump();
    run.App.RunFrames(40);
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        const int id = EntityExtension::GenerateSerialId(run.Root->Entity());
        EntityExtension::ShowHitEffect(run.Root->Entity(), std::make_shared<EffectData>(id, spark));
        while (run.Root->Entity().HasEntity(id))
        {
            run.Root->OnUpdate(0.1f, 0.1f);
        }
        allocs += scope.Stop();
    }
    state.counters["allocs_per_spark"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HitSparkLifetime)->Unit(benchmark::kMicrosecond);
