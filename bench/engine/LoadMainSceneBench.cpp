#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/templates/Template.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace Engine;

// Reading the city of a run from disk and building it: the scene file, every object and its
// colliders and renderers, and the baked nav mesh beside it. A fresh application each time, so
// nothing is cached.
void BM_LoadMainScene(benchmark::State& state)
{
    std::size_t objects = 0;
    for (auto _ : state)
    {
        Application app(ApplicationDesc{QUORVANE_CONTENT_DIR, 1, 8});
        AssetStore& store = *AssetSystem::Of(app);
        auto scene = store.LoadSceneSync("Assets/GameMain/Scenes/Main.scene.json");
        if (!scene.Value)
        {
            state.SkipWithError("the main scene did not load");
            return;
        }
        Scene& built =
            scene.Value->Instantiate(app, "Assets/GameMain/Scenes/Main.scene.json", store.Resolver());
        NavMeshLoadResult mesh = NavMesh::Load(store.ContentRoot() / "Assets/GameMain/Scenes/Main.navmesh");
        if (!mesh)
        {
            state.SkipWithError("the main nav mesh did not load");
            return;
        }
        app.GetSubsystem<NavigationSystem>()->SetNavMesh(built, mesh.Mesh);
        app.Tick(1.0f / 60.0f); // the first physics step builds the colliders' broadphase
        objects = built.ObjectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
