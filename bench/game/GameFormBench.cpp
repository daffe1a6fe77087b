/*
 * Measures the game's HUD form, opened from the real content folder, in two ways: a whole
 * application tick with the HUD up, and a health report on its own. The Hud constructor does the
 * preparation in a fixed order: framework and game setup, component types, sprite resolver and
 * form table, then the form itself, and last the tooltip and the skill, which need the open form.
 * Both benchmarks send health changes through ReportHit.
 */
#include "bench/AllocCounter.h"
#include "bench/support/BenchFramework.h"
#include "bench/support/GameEntryObject.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/Template.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRUIForm.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/forms/FormComponents.h"
#include "game/forms/UIExtension.h"
#include "game/hud/GameForm.h"
#include "game/hud/HudComponents.h"
#include "game/modes/PlayerHpChangeEventArgs.h"
#include "game/modes/ShowTooltipEventArgs.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
using namespace Quorvane;

// A run's HUD on screen: the game form of the content, with a tooltip pulsing and skill 1 cooling down.
struct Hud
{
    // Declared before App so that it is destroyed after the framework that was given it.
    Bench::MemoryLoader Loader;
    Engine::Application App{Engine::ApplicationDesc{QUORVANE_CONTENT_DIR}};
    Framework::FrameworkRoot* Root = nullptr;
    GameForm* Form = nullptr;

    Hud()
    {
        App.CreateScene("Main");
        Loader.ReadContentFolder();
        Root = &Bench::StartFramework(App, Loader, "quorvane-bench-hud-settings");
        GameSetup::SetUpGame(App, *Root);
        // Both registrations come before the form is opened, because its layout can only use
        // component types already known by name.
        RegisterFormComponents(App.Components());
        RegisterHudComponents(App.Components());
        Engine::AssetStore* store = Engine::AssetSystem::Of(App);
        App.GetSubsystem<Engine::UIEventSystem>()->SetSpriteResolver(
            [store](const std::string& path) -> Engine::SpritePtr
            {
                // rfind with position 0 tests for a prefix, so the folder name further inside a
                // path does not match. Paths in this folder get a sprite over an empty texture;
                // the others go to the asset store.
                if (path.rfind("Assets/GameMain/RenderTextures/", 0) == 0)
                {
                    return std::make_shared<Engine::Sprite>("MiniMap", std::make_shared<Engine::Texture>());
                }
                return store->LoadSpriteSync(path).Value;
            });
        Bench::AddGameEntryObject(App);
        // The single row the form needs: id 4, GameForm in group Default. It must be in place
        // before OpenUIForm is called.
        Root->DataTable().CreateDataTableFromText<DRUIForm>("UIForm",
                                                            "\t4\thud\tGameForm\tDefault\tFalse\tFalse\n");

        const auto serialId = UIExtension::OpenUIForm(Root->UI(), UIFormId::GameForm);
        // Completes the form's loads; its logic can be fetched only after this.
        Loader.Pump();
        App.RunFrames(10);
        Form = dynamic_cast<GameForm*>(Root->UI().GetUIForm(*serialId)->Logic());

        auto* tooltip = Framework::ReferencePool::Acquire<ShowTooltipEventArgs>();
        tooltip->Fill("怪物来袭", 1.0e6f);
        Root->Event().FireNow(nullptr, tooltip);
        Form->OnPlayerSkill1();
    }

    void ReportHit(int currentHp)
    {
        auto* e = Framework::ReferencePool::Acquire<PlayerHpChangeEventArgs>();
        // The third value is the health as a share of 500, so 250 gives 0.5.
        e->Fill(currentHp, 500, static_cast<float>(currentHp) / 500.0f);
        // FireNow runs the handlers before it returns, so the health benchmark needs no tick to
        // reach the HUD.
        Root->Event().FireNow(nullptr, e);
    }
};
} // namespace

// One frame with the HUD up: the tooltip pulse, the four cooldown overlays, the red flash fading.
static void BM_GameFormHudFrame(benchmark::State& state)
{
    Hud hud;
    std::uint64_t allocs = 0;
    int frame = 0;
    for (auto _ : state)
    {
        // The counter is raised before the test, so the first report comes on pass 60, not on the
        // first. It sits outside the scope: its allocations are not counted, but its time is.
        if (++frame % 60 == 0)
        {
            hud.ReportHit(250); // a flash a second
        }
        Bench::AllocationScope scope;
        hud.App.Tick(1.0f / 60);
        allocs += scope.Stop();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFormHudFrame)->Unit(benchmark::kMicrosecond);

// The fighter's health report reaching the HUD: the flash, the bar and the "max/current" text.
static void BM_GameFormHealthReport(benchmark::State& state)
{
    Hud hud;
    // "500/499" is also as long as the text gets, since later values have at most three digits.
    hud.ReportHit(499); // warm: the text has its capacity
    std::uint64_t allocs = 0;
    int hp = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        // Runs through 0 to 499 and starts again, so the value differs from the one before on
        // every report and the text has to change.
        hud.ReportHit(hp++ % 500);
        allocs += scope.Stop();
    }
    state.counters["allocs_per_report"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFormHealthReport)->Unit(benchmark::kMicrosecond);
