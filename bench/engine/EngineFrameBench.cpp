/*
 * Times a frame of a scene in which animators, plain behaviours and coroutines all run at once.
 * BuildWorld registers the event methods, then fills the scene with fighters, each a Driver
 * feeding an Animator, and props, each a Busy, some of them with an endless routine. The
 * controller text, the registered method names and the child object names are tied together by
 * strings and must agree. The world is ticked until steady, then timed, and the clip events
 * received in between are reported per frame.
 */
#include "bench/support/FrameLoop.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/app/Application.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60.0f;
// Split into 200 Driver and 300 Busy. The first 100 of the Busy start a routine, so Routines must
// not exceed Behaviours - Animated or fewer will be started.
constexpr int Behaviours = 500;
constexpr int Animated = 200; // of the behaviours, those that drive an animator
constexpr int Routines = 100;

// A walking body and an attacking arm, like the game's fighters and monsters: two layers, float and
// trigger transitions with blends, an exit time, looping clips with events.
const char* const FighterController = R"({
  "parameters": [ { "name": "MoveSpeed", "type": "float" }, { "name": "Attack1", "type": "trigger" } ],
  "layers": [
    { "name": "Base", "states": [
      { "name": "Idle",
        "clip": { "duration": 1, "loop": true,
          "tracks": [ { "path": "Model", "property": "position", "keys": [ [0, 0, 0, 0], [0.5, 0, 0.05, 0], [1, 0, 0, 0] ] },
                      { "path": "Model/ArmL", "property": "rotation", "keys": [ [0, 0, 0, 5], [0.5, 0, 0, -5], [1, 0, 0, 5] ] },
                      { "path": "Model/ArmR", "property": "rotation", "keys": [ [0, 0, 0, -5], [0.5, 0, 0, 5], [1, 0, 0, -5] ] } ],
          "events": [ { "time": 0.5, "method": "Breathe" } ] },
        "transitions": [ { "to": "Run", "duration": 0.2,
                           "conditions": [ { "parameter": "MoveSpeed", "mode": "greater", "threshold": 0.5 } ] } ] },
      { "name": "Run",
        "clip": { "duration": 0.6, "loop": true,
          "tracks": [ { "path": "Model", "property": "position", "keys": [ [0, 0, 0, 0], [0.3, 0, 0.1, 0], [0.6, 0, 0, 0] ] },
                      { "path": "Model/ArmL", "property": "rotation", "keys": [ [0, 40, 0, 0], [0.3, -40, 0, 0], [0.6, 40, 0, 0] ] },
                      { "path": "Model/ArmR", "property": "rotation", "keys": [ [0, -40, 0, 0], [0.3, 40, 0, 0], [0.6, -40, 0, 0] ] },
                      { "path": "Model/LegL", "property": "rotation", "keys": [ [0, -30, 0, 0], [0.3, 30, 0, 0], [0.6, -30, 0, 0] ] } ],
          "events": [ { "time": 0.1, "method": "PlayRunSound" }, { "time": 0.4, "method": "PlayRunSound" } ] },
        "transitions": [ { "to": "Idle", "duration": 0.2,
                           "conditions": [ { "parameter": "MoveSpeed", "mode": "less", "threshold": 0.5 } ] } ] } ] },
    { "name": "Combat", "states": [
      { "name": "Empty" },
      { "name": "Attack1",
        "clip": { "duration": 0.8,
          "tracks": [ { "path": "Model/ArmR", "property": "rotation", "keys": [ [0, 0, 0, 0], [0.3, -120, 0, 0], [0.8, 0, 0, 0] ] },
                      { "path": "Model/Effect", "property": "active", "keys": [ [0, false], [0.25, true], [0.5, false] ] } ],
          "events": [ { "time": 0.3, "method": "Check4Hit" }, { "time": 0.5, "method": "AddForce", "float": 3 } ] },
        "transitions": [ { "to": "Empty", "hasExitTime": true, "exitTime": 1, "duration": 0.15 } ] } ],
      "anyStateTransitions": [ { "to": "Attack1", "duration": 0.1, "conditions": [ { "parameter": "Attack1" } ] } ] } ] })";

// A little per-frame work, and the routines: some wait seconds, some wait frames.
struct Busy : Behaviour
{
    float Phase = 0.0f;
    int Woken = 0;

    // Writes the transform every frame, so props cost a transform change as well as the call.
    void Update() override
    {
        Phase += Time().DeltaTime();
        GetTransform().SetLocalPosition(Vec3(0.0f, 0.1f * Phase, 0.0f));
    }
    // Never finishes by itself. It touches Woken after each wait, so the Busy must outlive the
    // routine; seconds is taken by value because the coroutine goes on after the caller's
    // expression has ended.
    Routine EverySeconds(float seconds)
    {
        for (;;)
        {
            co_await WaitForSeconds{seconds};
            ++Woken;
        }
    }
    // Needs frames of at least 1: with 0 the inner loop would never suspend and the outer one
    // would spin for ever. BuildWorld passes 1 to 5.
    Routine EveryFrames(int frames)
    {
        for (;;)
        {
            for (int i = 0; i < frames; ++i)
            {
                co_await NextFrame{};
            }
            ++Woken;
        }
    }
};

// Drives its animator as the game's logic does and receives the clip events.
struct Driver : Behaviour
{
    // Borrowed from the same object. It has to be set before the first Update, which uses it
    // unchecked.
    Animator* Body = nullptr;
    int Frames = 0;
    int Events = 0;
    float Force = 0.0f;

    void Update() override
    {
        ++Frames;
        // Flips every 150 frames, 2.5 s at this step, to either side of the controller's 0.5
        // threshold: frame 149 sends 0 and asks for Idle, frame 150 sends 1 and asks for Run.
        Body->SetFloat("MoveSpeed", (Frames / 150) % 2 == 0 ? 0.0f : 1.0f);
        // Attacks come about 1.67 s apart and the attack clip lasts 0.8 s, so the Combat layer has
        // time to return to Empty before the next trigger.
        if (Frames % 100 == 0)
        {
            Body->SetTrigger("Attack1");
        }
    }
    // These handlers are reached from the clip events by their registered names, not by a direct
    // call.
    void Breathe() { ++Events; }
    void PlayRunSound() { ++Events; }
    void Check4Hit() { ++Events; }
    // Receives the number stored with the event, 3 in the attack clip. It adds to Force and not to
    // Events, so these calls are not part of events_per_frame.
    void AddForce(float force) { Force += force; }
};

// Sums over all drivers by searching the application. It is called before and after the timed
// loop, which keeps the search and its vector out of the measurement.
int CountEvents(Application& app)
{
    std::vector<Driver*> drivers;
    app.FindObjectsOfType<Driver>(drivers);
    int events = 0;
    for (const Driver* d : drivers)
    {
        events += d->Events;
    }
    return events;
}

void BuildWorld(Application& app)
{
    // The names must equal the "method" strings in the controller's clip events.
    app.Components()
        .Register<Driver>("Driver")
        .Method<&Driver::Breathe>("Breathe")
        .Method<&Driver::PlayRunSound>("PlayRunSound")
        .Method<&Driver::Check4Hit>("Check4Hit")
        .Method<&Driver::AddForce>("AddForce");
    // Parsed once and handed to every animator, so parsing does not grow with the number of
    // fighters.
    auto controller = AnimatorController::Parse(FighterController, "Fighter.controller.json", {});
    Scene& scene = app.CreateScene("Bench");
    for (int i = 0; i < Animated; ++i)
    {
        GameObject& root = scene.CreateGameObject("Fighter");
        GameObject& model = scene.CreateGameObject("Model", &root.GetTransform());
        // Together with "Model" these are the objects the track paths name, relative to the root
        // that carries the animator. A new track path needs its object here.
        for (const char* part : {"ArmL", "ArmR", "LegL", "Effect"})
        {
            scene.CreateGameObject(part, &model.GetTransform());
        }
        Animator& animator = root.AddComponent<Animator>();
        animator.SetController(controller);
        Driver& driver = root.AddComponent<Driver>();
        driver.Body = &animator;
        // Spreads the load: 7 and 100 share no factor, so over 200 fighters each remainder of
        // Frames % 100 occurs twice and two of them attack in any frame, not all 200 in one.
        driver.Frames = i * 7; // not all in step
    }
    for (int i = 0; i < Behaviours - Animated; ++i)
    {
        GameObject& go = scene.CreateGameObject("Prop");
        Busy& busy = go.AddComponent<Busy>();
        if (i < Routines / 2)
        {
            // Waits run from 0.10 s to 0.59 s, so the wake-ups are scattered over many frames.
            busy.StartRoutine("Seconds", busy.EverySeconds(0.1f + 0.01f * static_cast<float>(i)));
        }
        else if (i < Routines)
        {
            busy.StartRoutine("Frames", busy.EveryFrames(1 + i % 5));
        }
    }
}
} // namespace

// One steady-state frame of a busy scene: behaviours, animators and routines.
static void BM_EngineFrame(benchmark::State& state)
{
    Application app;
    BuildWorld(app);
    // Ten simulated seconds: two full idle and run cycles of 300 frames and six attack triggers
    // for each fighter.
    for (int i = 0; i < 600; ++i)
    {
        app.Tick(Frame); // every state, transition and event has come round
    }
    // Taken after the warm-up so that its events are subtracted from the reported rate.
    const int eventsBefore = CountEvents(app);
    Bench::TickFrames(state, app, Frame);
    state.counters["events_per_frame"] = benchmark::Counter(
        static_cast<double>(CountEvents(app) - eventsBefore), benchmark::Counter::kAvgIterations);
    // Totals read once after the run and not divided by iterations; they show how large the world
    // was while it was timed.
    state.counters["behaviours"] = static_cast<double>(app.LiveBehaviourCount());
    state.counters["animators"] =
        static_cast<double>(app.GetSubsystem<AnimationSystem>()->LiveAnimatorCount());
    state.counters["routines"] = static_cast<double>(app.Routines().RunningCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
