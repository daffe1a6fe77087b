#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityManager.h"
#include "framework/objectpool/ObjectPool.h"
#include "framework/objectpool/ObjectPoolManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/root/FrameworkRoot.h"
#include "game/autopilot/Autopilot.h"
#include "game/entry/GameSetup.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace Quorvane;

constexpr float Frame = 1.0f / 60.0f;
constexpr int FramesPerMinute = 3600;
// The first waves fill the pools and the caches; from then on memory should stay flat.
constexpr int WarmMinutes = 5;

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Sample
{
    int Minute = 0;
    double ResidentMb = 0.0;
    int Entities = 0;
    int Instances = 0;   // hidden entity instances the groups keep for reuse
    int PoolObjects = 0; // every object in every object pool, in use or idle
    int References = 0;  // reference-pool objects, in use or idle
    std::size_t SceneObjects = 0;
    int Runs = 0;
};

// Survival with the autopilot, headless and as fast as the CPU allows, on the real game as a player
// starts it (from the launch scene; the first menu goes straight into a survival run; a lost run is
// restarted). Every minute of game time it samples resident memory, the framework's pools (entity
// instances kept for reuse, object and reference pools), the live entities and the objects of every
// scene. QUORVANE_SOAK_CSV names a file for the samples.
void BM_SurvivalSoak(benchmark::State& state)
{
    const int minutes = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorvane-soak-" + std::to_string(::getpid()));
    std::vector<Sample> samples;
    for (auto _ : state)
    {
        Engine::Log::SetConsoleEnabled(false);
        const Engine::LogLevel consoleLevel = Engine::Log::ConsoleLevel();
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
        auto app = std::make_unique<Engine::Application>(
            Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), 7});
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = folder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Framework::FrameworkRoot& root = app->AddSubsystem<Framework::FrameworkRoot>(*app, desc);
        GameLaunchDesc launch;
        launch.StartMode = GameMode::Survival;
        if (!GameSetup::CreateGame(*app, root, launch))
        {
            state.SkipWithError("the game did not start");
            break;
        }
        Autopilot& pilot = Autopilot::Attach(*app, {});
        std::vector<Framework::ObjectPool*> pools;
        std::vector<Framework::EntityGroup*> groups;
        for (int minute = 0; minute <= minutes; ++minute)
        {
            if (minute > 0)
            {
                for (int i = 0; i < FramesPerMinute; ++i)
                {
                    app->Tick(Frame);
                }
            }
            Sample s;
            s.Minute = minute;
            s.ResidentMb = ResidentMegabytes();
            s.Entities = root.Entity().EntityCount();
            groups.clear(); // both getters append
            root.Entity().GetAllEntityGroups(groups);
            for (const Framework::EntityGroup* group : groups)
            {
                s.Instances += group->InstanceCount();
            }
            pools.clear();
            root.ObjectPool().GetAllObjectPools(pools);
            for (const Framework::ObjectPool* pool : pools)
            {
                s.PoolObjects += pool->Count();
            }
            for (const Framework::ReferencePoolInfo& info : Framework::ReferencePool::GetAllInfos())
            {
                s.References += info.UnusedReferenceCount + info.UsingReferenceCount;
            }
            for (const auto& scene : app->Scenes())
            {
                s.SceneObjects += scene->ObjectCount();
            }
            s.Runs = pilot.Stats().Runs;
            samples.push_back(s);
        }
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        Engine::Log::SetConsoleLevel(consoleLevel);
        Engine::Log::SetConsoleEnabled(true);
    }
    if (samples.empty())
    {
        return;
    }
    const Sample& warm = samples[std::min<std::size_t>(WarmMinutes, samples.size() - 1)];
    const Sample& last = samples.back();
    double peak = 0.0;
    int entities = 0;
    int instances = 0;
    int poolObjects = 0;
    int references = 0;
    std::size_t sceneObjects = 0;
    for (const Sample& s : samples)
    {
        if (s.Minute < WarmMinutes)
        {
            continue;
        }
        peak = std::max(peak, s.ResidentMb);
        entities = std::max(entities, s.Entities);
        instances = std::max(instances, s.Instances);
        poolObjects = std::max(poolObjects, s.PoolObjects);
        references = std::max(references, s.References);
        sceneObjects = std::max(sceneObjects, s.SceneObjects);
    }
    state.counters["rss_warm_mb"] = warm.ResidentMb;
    state.counters["rss_end_mb"] = last.ResidentMb;
    state.counters["rss_peak_mb"] = peak;
    state.counters["rss_growth_mb"] = last.ResidentMb - warm.ResidentMb;
    state.counters["entities_max"] = entities;
    state.counters["instances_max"] = instances;
    state.counters["instances_end"] = last.Instances;
    state.counters["pool_objects_max"] = poolObjects;
    state.counters["pool_objects_end"] = last.PoolObjects;
    state.counters["references_max"] = references;
    state.counters["scene_objects_max"] = static_cast<double>(sceneObjects);
    state.counters["runs"] = last.Runs;
    if (const char* csv = std::getenv("QUORVANE_SOAK_CSV"))
    {
        std::ofstream out(csv);
        out << "minute,rss_mb,entities,entity_instances,pool_objects,references,scene_objects,runs\n";
        for (const Sample& s : samples)
        {
            out << s.Minute << ',' << s.ResidentMb << ',' << s.Entities << ',' << s.Instances << ','
                << s.PoolObjects << ',' << s.References << ',' << s.SceneObjects << ',' << s.Runs << '\n';
        }
    }
}
// Game minutes; the soak script runs the hour, a quick look passes a smaller number through the filter.
BENCHMARK(BM_SurvivalSoak)->Arg(60)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
} // namespace
