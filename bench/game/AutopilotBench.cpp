/*
 * Times the autopilot's own update while it plays a real level. The fixture starts the game from
 * the content folder, attaches the autopilot and lets the engine drive it through a warm-up, then
 * takes over its updates. Each iteration ticks the application untimed and calls the autopilot
 * once between two clock readings, which are reported as manual time. Teardown destroys the
 * application before it removes the settings folder.
 */
#include "bench/AllocCounter.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/root/FrameworkRoot.h"
#include "game/autopilot/Autopilot.h"
#include "game/entry/GameSetup.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
using namespace Quorvane;

constexpr float Frame = 1.0f / 60.0f;

// The real game in level 9001 with the autopilot playing; the autopilot's own frame is timed (its
// Update, called here instead of by the engine), the rest of the frame is not.
struct AutopilotLevel
{
    AutopilotLevel()
    {
        Engine::Log::SetConsoleEnabled(false);
        App = std::make_unique<Engine::Application>(
            Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), 3});
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = Folder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Framework::FrameworkRoot& root = App->AddSubsystem<Framework::FrameworkRoot>(*App, desc);
        GameLaunchDesc launch;
        launch.StartMode = GameMode::Simple;
        launch.StartLevel = 9001;
        Started = GameSetup::CreateGame(*App, root, launch);
        AutopilotOptions options;
        options.OnWin = ResultChoice::Wait;
        Pilot = &Autopilot::Attach(*App, options);
        // Into the run: the fighter and its monsters are out and it has begun to look for them.
        for (int i = 0; i < 300; ++i)
        {
            // 300 ticks of 1/60 s make 5 s of game time.
            App->Tick(Frame);
        }
        // Switched off after the warm-up so that the engine's tick leaves the autopilot out and
        // the benchmark's own call is its one update per frame.
        Pilot->SetEnabled(false);
    }
    ~AutopilotLevel()
    {
        // The application goes first, so nothing in it still uses the folder when that is deleted.
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        App.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
        Engine::Log::SetConsoleEnabled(true);
    }

    // Initialised before the constructor body, which passes it to the framework. The process id
    // keeps runs in parallel from sharing a folder.
    std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("quorvane-autopilot-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Engine::Application> App;
    // Belongs to the application, so it must not be used once App is reset.
    Autopilot* Pilot = nullptr;
    bool Started = false;
};

void BM_AutopilotFrameInLevel9001(benchmark::State& state)
{
    AutopilotLevel level;
    if (!level.Started)
    {
        state.SkipWithError("the game did not start");
        return;
    }
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        level.App->Tick(Frame);
        const auto start = std::chrono::steady_clock::now();
        Bench::AllocationScope scope;
        level.Pilot->Update();
        allocations += scope.Stop();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ++frames;
    }
    // A plain counter is not averaged by the library, so the division happens here, with 1
    // standing in when no frame ran.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
    state.counters["runs_won"] = static_cast<double>(level.Pilot->Stats().Wins);
}
// SetIterationTime counts only with UseManualTime. The fixed 3000 iterations are 50 s of game
// time.
BENCHMARK(BM_AutopilotFrameInLevel9001)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
} // namespace
