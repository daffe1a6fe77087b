/*
 * Measures the time and the allocations of one application tick while the loading form is open.
 * LoadingScreen builds the application on the content folder, opens the form and hands it the
 * address of its own Status. The benchmark then writes a new progress into that Status before each
 * tick, so the bar moves without the form being opened again.
 */
#include "bench/AllocCounter.h"
#include "bench/support/BenchFramework.h"
#include "bench/support/GameEntryObject.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/Template.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIManager.h"
#include "game/data/DRUIForm.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ILoadingStatus.h"
#include "game/forms/FormComponents.h"
#include "game/forms/UIExtension.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
using namespace Quorvane;

// One string answers for both the failure text and the failed files, and the benchmark leaves it
// untouched.
struct Loading final : Engine::Object, ILoadingStatus
{
    float Progress = 0.0f;
    std::string Failure;
    float LoadProgress() const override { return Progress; }
    const std::string& FailureText() const override { return Failure; }
    const std::string& FailedFiles() const override { return Failure; }
};

// The loading screen of the content up over a scene change.
struct LoadingScreen
{
    Bench::MemoryLoader Loader;
    Engine::Application App{Engine::ApplicationDesc{QUORVANE_CONTENT_DIR}};
    Framework::FrameworkRoot* Root = nullptr;
    Loading Status;

    LoadingScreen()
    {
        App.CreateScene("Main");
        Loader.ReadContentFolder();
        Root = &Bench::StartFramework(App, Loader, "quorvane-bench-load-settings");
        GameSetup::SetUpGame(App, *Root);
        RegisterFormComponents(App.Components());
        Engine::AssetStore* store = Engine::AssetSystem::Of(App);
        // The lambda keeps the bare store pointer and loads synchronously, so a sprite's load is
        // over when its path has been resolved.
        App.GetSubsystem<Engine::UIEventSystem>()->SetSpriteResolver(
            [store](const std::string& path) { return store->LoadSpriteSync(path).Value; });
        Bench::AddGameEntryObject(App);
        Root->DataTable().CreateDataTableFromText<DRUIForm>("UIForm",
                                                            "\t3\tload\tLoadForm\tLoading\tFalse\tFalse\n");
        // The pump and the ten frames follow the request to open, which keeps their work out of
        // the timing.
        UIExtension::OpenUIForm(Root->UI(), UIFormId::LoadForm, &Status);
        Loader.Pump();
        App.RunFrames(10);
    }
};
} // namespace

// One frame of the loading screen while the scene comes in: the bar and the percentage move.
static void BM_LoadFormFrame(benchmark::State& state)
{
    LoadingScreen screen;
    std::uint64_t allocs = 0;
    int frame = 0;
    for (auto _ : state)
    {
        // Progress climbs by 0.001 a frame and wraps before it is complete: frame 989 gives 0.989,
        // frame 990 gives 0. The write stands before the allocation scope, so only the tick's
        // allocations are counted.
        screen.Status.Progress = static_cast<float>(++frame % 990) / 1000.0f;
        Bench::AllocationScope scope;
        screen.App.Tick(1.0f / 60);
        allocs += scope.Stop();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadFormFrame)->Unit(benchmark::kMicrosecond);
