/*
 * Measures the time and heap allocations of a camera rig's LateUpdate while the object it follows
 * moves along a street of box colliders. The setup creates the walls, the tagged player and the
 * rig with its camera child, then runs a few frames. Each timed iteration moves the player, calls
 * LateUpdate directly instead of ticking the application, and adds to two sums that are reported
 * as averages per iteration.
 */
#include "bench/AllocCounter.h"
#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"
#include "game/world/ThirdPersonCamera.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
using Engine::Vec3;

// The rig following a fighter that circles between two rows of 40 buildings, so that its sweep
// hits a wall in some frames. Times one LateUpdate (the rig's only work) after moving the fighter.
void BM_ThirdPersonCameraFollowBetweenBuildings(benchmark::State& state)
{
    Engine::Application app;
    Engine::Scene& scene = app.CreateScene("Main");
    Quorvane::GameSetup::ConfigureLayers(app.Layers());
    for (int i = 0; i < 40; ++i)
    {
        for (float side : {-9.0f, 9.0f})
        {
            Engine::GameObject& building = scene.CreateGameObject("Building");
            building.SetLayer(Quorvane::Constant::Layer::BuildingLayer());
            // Centres at x = -9 and 9 with a width of 10 put the inner faces at -4 and 4. Along z,
            // 10 deep boxes every 12 units leave gaps of 2.
            building.GetTransform().SetPosition(Vec3(side, 10.0f, static_cast<float>(i) * 12.0f));
            building.AddComponent<Engine::BoxCollider>().SetSize(Vec3(10.0f, 20.0f, 10.0f));
        }
    }
    Engine::GameObject& fighter = scene.CreateGameObject("Fighter");
    fighter.SetTag("Player");
    Engine::GameObject& rigObject = scene.CreateGameObject("CameraRig");
    Engine::GameObject& camera = scene.CreateGameObject("Main Camera");
    camera.AddComponent<Engine::Camera>();
    camera.GetTransform().SetParent(&rigObject.GetTransform(), false);
    Quorvane::ThirdPersonCamera& rig = rigObject.AddComponent<Quorvane::ThirdPersonCamera>();
    app.RunFrames(3);

    float angle = 0.0f;
    std::uint64_t allocs = 0;
    int pulled = 0;
    for (auto _ : state)
    {
        angle += 2.0f;
        // z swings between 140 and 340, well inside the rows, whose centres run from 0 to 468.
        fighter.GetTransform().SetPosition(Vec3(0.0f, 2.0f, 240.0f + 100.0f * std::sin(angle * 0.01f)));
        fighter.GetTransform().SetLocalEulerAngles(Vec3(0.0f, angle, 0.0f));
        // Opened after the moves, so their allocations are not counted.
        Bench::AllocationScope scope;
        rig.LateUpdate();
        allocs += scope.Stop();
        pulled += rig.PullIn() > 0.0f ? 1 : 0;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["pulled_in_share"] =
        benchmark::Counter(static_cast<double>(pulled), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThirdPersonCameraFollowBetweenBuildings);
} // namespace
