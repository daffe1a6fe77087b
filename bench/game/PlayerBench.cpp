/*
 * Measures the player's fighter under a steady scripted joystick, first as whole application
 * frames in each of three forms and then as its ground test alone. Run does the set-up in its
 * constructor: template, framework, tables, street and stick come before the fighter is shown, and
 * the events that change its form are fired once it is loaded. The benchmarks then tick the
 * application or call the fighter directly through the pointer Run keeps.
 */
#include "bench/AllocCounter.h"
#include "bench/support/BenchFramework.h"
#include "bench/support/FrameLoop.h"
#include "engine/app/Application.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/Template.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/root/FrameworkRoot.h"
#include "game/data/DRPlayer.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/modes/PlayerFlyEventArgs.h"
#include "game/modes/PlayerUpEventArgs.h"
#include "game/player/Player.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerData.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
using namespace Quorvane;

constexpr const char* FighterAsset = "Assets/GameMain/Entities/BenchFighter.json";

// The fighter on a street with the kit's joystick held forward and a little to the right, in the form
// given (0 on foot, 1 the fast form, 2 the flying form 20 m up).
struct Run
{
    Bench::MemoryLoader Loader;
    Engine::Application App;
    Framework::FrameworkRoot* Root = nullptr;
    // Not owned: it points to the logic of entity -1 and is valid only while that entity is shown.
    Player* Fighter = nullptr;

    explicit Run(int form)
    {
        std::string error;
        // Each animator layer of the model has a single state and no transitions, so the
        // parameters can be set but no layer ever leaves its state. That keeps the animator's
        // share of a frame even across the forms.
        Loader.SetFallback(Engine::Template::Parse(
            R"({"name": "Fighter", "tag": "Player", "layer": "Player",
                "components": [ {"type": "CharacterController", "center": [0, 1.1, 0], "radius": 0.5, "height": 2.2} ],
                "children": [
                  {"name": "Model", "components": [ {"type": "Animator", "controller": {
                     "parameters": [ {"name": "MoveSpeed", "type": "float"}, {"name": "Fly", "type": "trigger"},
                                     {"name": "Fly2", "type": "trigger"}, {"name": "FlyToDown", "type": "trigger"},
                                     {"name": "Base", "type": "trigger"} ],
                     "layers": [ {"name": "Base", "states": [ {"name": "Idle"} ]},
                                 {"name": "Combat", "states": [ {"name": "Empty"} ]},
                                 {"name": "Ground", "states": [ {"name": "Grounded"} ]} ]}} ],
                   "children": [ {"name": "Body", "components": [ {"type": "MeshRenderer", "mesh": "Cube"}, {"type": "PlayerBody"} ]} ]},
                  {"name": "FlyRing", "children": [ {"name": "Body", "components": [ {"type": "Animator"} ]} ]},
                  {"name": "FlyRing2", "children": [ {"name": "Body", "components": [ {"type": "Animator"} ]} ]}
                ]})",
            FighterAsset, error));
        Engine::Scene& scene = App.CreateScene("Main");
        Root = &Bench::StartFramework(App, Loader, "quorvane-bench-player");
        GameSetup::SetUpGame(App, *Root);
        RegisterPlayerComponents(App.Components());
        App.DontDestroyScene().CreateGameObject("GameEntry").AddComponent<GameEntry>();
        Root->DataNode().SetInt("GameMode", 1);
        Root->DataTable().CreateDataTableFromText<DRPlayer>(
            "Player", "\t1\tfighter\t1\t1\t8\t4\t80\t20\t500\t4\t56\t0.2\t150\t16\n", &error);

        Engine::GameObject& street = scene.CreateGameObject("Street");
        // The fighter's ground test looks at the "Building" layer, so on another layer the street
        // would not count as ground.
        street.SetLayer(App.Layers().NameToLayer("Building"));
        street.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        // With its centre at -0.5 and a thickness of 1, the street's top lies at height 0. It
        // reaches 1000 from the origin each way, because the stick is never released and the
        // fighter keeps moving through all the measured frames.
        street.AddComponent<Engine::BoxCollider>().SetSize({2000.0f, 1.0f, 2000.0f});
        auto& stick = scene.CreateGameObject("Joystick").AddComponent<Engine::TouchJoystick>();
        // Keyboard and gamepad are shut out so that the scripted deflection alone steers, whatever
        // is attached to the machine. The deflection (0.3, 0.9) has a length of about 0.95, just
        // inside the unit circle.
        stick.KeyboardInput = false;
        stick.GamepadInput = false;
        stick.SetScriptedDeflection({0.3f, 0.9f});
        scene.CreateGameObject("JumpBtn").AddComponent<Engine::TouchButton>().Jump = true;

        const DRPlayer* row = Root->DataTable().GetDataTable<DRPlayer>()->GetDataRow(1);
        // The id -1 has to be the same in the data, in ShowEntity and in GetEntity below. The
        // fighter starts 0.1 above the top of the street and settles on it in the first frames.
        auto data = std::make_shared<PlayerData>(-1, *row, Engine::Vec3(0.0f, 0.1f, 0.0f));
        Root->Entity().ShowEntity<Player>(-1, FighterAsset, "Player", 0, Engine::UserData(data));
        Loader.Pump();
        // Looked up only after the pump, which lets the requested template come in; the result is
        // used without a null check.
        Fighter = static_cast<Player*>(Root->Entity().GetEntity(-1)->Logic());
        App.RunFrames(30);
        // Form 0 fires no event and leaves the fighter as it was shown. FireNow is used instead of
        // a queued event, so the form change comes before the steps up that follow.
        if (form != 0)
        {
            auto* fly = Framework::ReferencePool::Acquire<PlayerFlyEventArgs>();
            fly->Fill(form);
            Root->Event().FireNow(nullptr, fly);
        }
        // The form is tested in the loop's condition: forms 0 and 1 leave at once, and form 2
        // fires five events. Each step acquires its own arguments from the pool and does not fire
        // the same object again.
        for (int step = 0; form == 2 && step < 5; ++step)
        {
            Root->Event().FireNow(nullptr, Framework::ReferencePool::Acquire<PlayerUpEventArgs>());
        }
        App.RunFrames(120); // warm: physics, animator, event queue, pools
    }
};
} // namespace

// One frame of a run with only the fighter moving under the joystick: its ground test, the kit's
// speeds and pull, the model's parameters and the controller's motion.
static void BM_FighterFrame(benchmark::State& state)
{
    // The form comes from the Arg values at the registration below. A new Run is built each time
    // the library calls this function, outside the timed loop.
    Run run(static_cast<int>(state.range(0)));
    Bench::TickFrames(state, run.App);
    // Reads the fighter's final position so that the result of the motion counts as used.
    benchmark::DoNotOptimize(run.Fighter->CachedTransform().Position());
}
BENCHMARK(BM_FighterFrame)->ArgName("form")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The fighter's ground test alone: one capsule check against the "Building" layer.
static void BM_FighterGroundTest(benchmark::State& state)
{
    // On foot, on the street. No frame is run inside the loop, so the fighter stays where the
    // warm-up left it and each test meets the same scene.
    Run run(0);
    std::uint64_t allocs = 0;
    bool grounded = false;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        // Folding the results together keeps every call's answer in use. The final value is only a
        // parity: three hits give true, four give false, so it does not tell whether the fighter
        // is grounded.
        grounded ^= run.Fighter->IsGrounded();
        allocs += scope.Stop();
    }
    benchmark::DoNotOptimize(grounded);
    state.counters["allocs_per_test"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
// No unit is set, so the time is reported in the library's default, nanoseconds, which suits a
// single query better than microseconds.
BENCHMARK(BM_FighterGroundTest);
