#include "app/CommandLine.h"
#include "app/HostSetup.h"
#include "bench/AllocCounter.h"
#include "bench/support/GroundMonsters.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/autopilot/Autopilot.h"
#include "game/data/DRMonster.h"
#include "game/data/DataTableUtility.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterData.h"
#include "game/enemies/MonsterExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/TargetableObject.h"
#include "game/entities/TargetableObjectData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace Quorvane;

constexpr float Frame = 1.0f / 60.0f;
// The ground monsters the level rows name.
constexpr int LevelWithoutBosses = 9004;
constexpr int HealthyFighter = 100000000;

// The real game in a level run topped up to a number of ground monsters: the main scene, the level
// game's own monsters and more of the level rows' kinds shown through the entity manager at the
// spawn points, the game form up, and the autopilot playing the fighter (moving, hunting, striking).
// The fighter is kept alive so the load stays what it is.
struct CrowdedLevel
{
    explicit CrowdedLevel(int monsters)
    {
        Engine::Log::SetConsoleEnabled(false);
        App = std::make_unique<Engine::Application>(
            Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), 3});
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = Folder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Root = &App->AddSubsystem<Framework::FrameworkRoot>(*App, desc);
        GameLaunchDesc launch;
        launch.StartMode = GameMode::Simple;
        launch.StartLevel = LevelWithoutBosses;
        Started = GameSetup::CreateGame(*App, *Root, launch);
        if (!Started)
        {
            return;
        }
        // The desktop host the executable attaches by default: without one every host call of the
        // game fails and logs a warning, which no player's machine spends.
        ::App::LaunchOptions host;
        host.Headless = true;
        Started = Host.Attach(*App, *Root, host,
                              std::filesystem::path(QUORVANE_CONTENT_DIR).parent_path() / "docs");
        if (!Started)
        {
            return;
        }
        AutopilotOptions options;
        options.OnWin = ResultChoice::Wait;
        options.OnLoss = ResultChoice::Wait;
        Pilot = &Autopilot::Attach(*App, options);
        // The level started: its monsters asked for and loaded.
        for (int i = 0; i < 600 && (!Root->DataNode().GetInt(Constant::DataNode::EnemyCount) ||
                                    Root->Entity().LoadingEntityCount() > 0 || CountMonsters() == 0);
             ++i)
        {
            Step();
        }
        Bench::ShowGroundMonsters(*Root, monsters - CountMonsters());
        // Into the fight: every monster out, the fighter hunting, pools and caches warm.
        for (int i = 0; i < 600; ++i)
        {
            Step();
        }
        Pilot->SetEnabled(false);
        AtStart = CountMonsters();
    }
    ~CrowdedLevel()
    {
        App.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
        Engine::Log::SetConsoleEnabled(true);
    }

    void KeepFighterAlive()
    {
        const std::optional<int> playerId = Root->DataNode().GetInt(Constant::DataNode::PlayerId);
        Framework::Entity* entity = playerId ? Root->Entity().GetEntity(*playerId) : nullptr;
        auto* fighter = entity == nullptr ? nullptr : dynamic_cast<TargetableObject*>(entity->Logic());
        TargetableObjectData* data = fighter == nullptr ? nullptr : fighter->GetTargetableObjectData();
        if (data != nullptr)
        {
            data->SetMaxHP(HealthyFighter);
            data->SetHP(HealthyFighter);
        }
    }

    void Step()
    {
        KeepFighterAlive();
        App->Tick(Frame);
    }

    void CollectMonsters()
    {
        m_Entities.clear();
        Root->Entity().GetAllLoadedEntities(m_Entities);
        Monsters.clear();
        for (Framework::Entity* entity : m_Entities)
        {
            auto* monster =
                entity->Logic() == nullptr ? nullptr : dynamic_cast<MonsterBase*>(entity->Logic());
            if (monster != nullptr && !monster->IsAircraft())
            {
                Monsters.push_back(monster);
            }
        }
    }
    int CountMonsters()
    {
        CollectMonsters();
        return static_cast<int>(Monsters.size());
    }
    int CountChasing()
    {
        CollectMonsters();
        int chasing = 0;
        for (const MonsterBase* monster : Monsters)
        {
            chasing += monster->Available() && !monster->IsDead() && monster->IsInBattleState() ? 1 : 0;
        }
        return chasing;
    }

    std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("quorvane-game-frame-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Engine::Application> App;
    Framework::FrameworkRoot* Root = nullptr;
    ::App::HostSetup Host;
    Autopilot* Pilot = nullptr;
    bool Started = false;
    int AtStart = 0;
    std::vector<MonsterBase*> Monsters;

  private:
    std::vector<Framework::Entity*> m_Entities;
};

// One frame of the whole game with N monsters alive: 1/60 s with its 50 Hz physics steps. The
// autopilot (the player's hands) is run between frames, outside the timing.
void BM_GameFrame(benchmark::State& state)
{
    CrowdedLevel level(static_cast<int>(state.range(0)));
    if (!level.Started)
    {
        state.SkipWithError("the game did not start");
        return;
    }
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    double chasing = 0.0;
    for (auto _ : state)
    {
        level.KeepFighterAlive();
        level.Pilot->Update();
        const auto start = std::chrono::steady_clock::now();
        Bench::AllocationScope scope;
        level.App->Tick(Frame);
        allocations += scope.Stop();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (++frames % 100 == 0)
        {
            chasing += level.CountChasing();
        }
    }
    const double frameCount = static_cast<double>(frames > 0 ? frames : 1);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frameCount);
    // Alive when the timing began, and still shown at its end (the fighter kills a few).
    state.counters["monsters"] = level.AtStart;
    state.counters["monsters_left"] = level.CountMonsters();
    state.counters["chasing"] = frames >= 100 ? chasing / static_cast<double>(frames / 100) : 0.0;
}
BENCHMARK(BM_GameFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond);
} // namespace
