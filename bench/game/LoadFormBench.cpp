/*
 * Measures a frame of the loading form while its progress value changes. LoadingScreen builds the
 * application once, outside the timed loop: framework and game setup, the entry object, the form's
 * table row, then the form itself, which is handed Status as its ILoadingStatus. LayoutLoader
 * reads a layout when it is asked for but holds the callback back until Pump, so opening the form
 * takes a request, a Pump and some frames, in that order. The benchmark then writes a new progress
 * before each tick and counts the allocations of the tick alone.
 */
#include "bench/AllocCounter.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/Template.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/resource/IAssetLoader.h"
#include "framework/resource/ITextLoader.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIManager.h"
#include "game/data/DRUIForm.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ILoadingStatus.h"
#include "game/forms/FormComponents.h"
#include "game/forms/UIExtension.h"
#include "game/hostservices/AdComponent.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace Quorvane;

// Form layouts straight from the content folder, loaded on Pump.
class LayoutLoader final : public Framework::IAssetLoader, public Framework::ITextLoader
{
  public:
    // The file is read and parsed inside the call; only the callback waits for Pump. FindLoaded
    // can therefore return the template before onSuccess has run. A second request for the same
    // path parses again and replaces the map entry, while the queued pair keeps its own shared
    // pointer.
    void LoadTemplate(const std::string& assetPath, int, TemplateSuccess onSuccess, TemplateFailure) override
    {
        std::ifstream file(std::filesystem::path(QUORVANE_CONTENT_DIR) / assetPath);
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        m_Templates[assetPath] = Engine::Template::Parse(text.str(), assetPath, error);
        m_Pending.emplace_back(m_Templates[assetPath], std::move(onSuccess));
    }
    std::shared_ptr<const Engine::Template> FindLoaded(const std::string& assetPath) const override
    {
        auto it = m_Templates.find(assetPath);
        return it == m_Templates.end() ? nullptr : it->second;
    }
    void LoadText(const std::string&, std::function<void(std::string_view)>,
                  std::function<void(std::string_view)> onFailure) override
    {
        onFailure("no text");
    }
    void Pump()
    {
        // The queue is moved out first because a callback may request another template. That
        // request lands in m_Pending for the next Pump, so the loop does not walk a vector that is
        // growing.
        auto pending = std::move(m_Pending);
        m_Pending.clear();
        for (auto& [asset, onSuccess] : pending)
        {
            onSuccess(asset);
        }
    }

  private:
    std::map<std::string, std::shared_ptr<const Engine::Template>> m_Templates;
    std::vector<std::pair<std::shared_ptr<const Engine::Template>, TemplateSuccess>> m_Pending;
};

struct Loading final : Engine::Object, ILoadingStatus
{
    float Progress = 0.0f;
    std::string Failure;
    float LoadProgress() const override { return Progress; }
    const std::string& FailureText() const override { return Failure; }
};

// The loading screen of the content up over a scene change.
struct LoadingScreen
{
    // Declared before App so that it is destroyed after it: the framework root inside App is given
    // raw pointers to this loader.
    LayoutLoader Loader;
    Engine::Application App{Engine::ApplicationDesc{QUORVANE_CONTENT_DIR}};
    Framework::FrameworkRoot* Root = nullptr;
    Loading Status;

    LoadingScreen()
    {
        App.CreateScene("Main");
        Framework::FrameworkRootDesc desc;
        desc.TextLoader = &Loader;
        desc.AssetLoader = &Loader;
        desc.SettingsFolder = std::filesystem::temp_directory_path() / "quorvane-bench-load-settings";
        // Each lookup through this hook yields null, so variables set on the machine cannot change
        // the run.
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Root = &App.AddSubsystem<Framework::FrameworkRoot>(App, desc);
        GameSetup::SetUpGame(App, *Root);
        RegisterFormComponents(App.Components());
        Engine::AssetStore* store = Engine::AssetSystem::Of(App);
        App.GetSubsystem<Engine::UIEventSystem>()->SetSpriteResolver(
            [store](const std::string& path) { return store->LoadSpriteSync(path).Value; });
        Engine::GameObject& entry = App.DontDestroyScene().CreateGameObject("GameEntry");
        entry.AddComponent<BuiltinDataComponent>();
        entry.AddComponent<PlatformComponent>();
        entry.AddComponent<DressingComponent>();
        entry.AddComponent<CoinComponent>();
        entry.AddComponent<Corvath::AdComponent>();
        entry.AddComponent<GameEntry>();
        Root->DataTable().CreateDataTableFromText<DRUIForm>("UIForm",
                                                            "\t3\tload\tLoadForm\tLoading\tFalse\tFalse\n");
        UIExtension::OpenUIForm(Root->UI(), UIFormId::LoadForm, &Status);
        // Delivers the layout requested by OpenUIForm. The ten frames that follow are spent before
        // any timing starts.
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
        // Frame 1 gives 0.001, frame 989 gives 0.989 and frame 990 wraps to 0. The value differs
        // from one frame to the next and stays below 1, so the form is not told that loading has
        // finished.
        screen.Status.Progress = static_cast<float>(++frame % 990) / 1000.0f;
        Bench::AllocationScope scope;
        screen.App.Tick(1.0f / 60);
        allocs += scope.Stop();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadFormFrame)->Unit(benchmark::kMicrosecond);
