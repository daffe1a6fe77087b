/*
 * Times two CPU parts of a frame, particle simulation and draw list building, with no GL context
 * made here. Both run on a Street, which fills an Application with objects and advances it before
 * the timed loop starts. Each loop then calls the part it measures directly instead of ticking the
 * whole application, so the rest of the frame stays out of the figures.
 */
#include "bench/AllocCounter.h"
#include "engine/app/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/ParticleSystemSubsystem.h"
#include "engine/rendering/RenderWorld.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace
{
// A street's worth of things to draw: 400 meshes, 20 looping effects, one camera.
struct Street
{
    Engine::Application App;
    // Points to a camera in App's scene without owning it, so it is good only while App lives.
    Engine::Camera* MainCamera = nullptr;

    Street()
    {
        Engine::Scene& scene = App.CreateScene("Bench");
        auto* world = Engine::RenderWorld::Of(App);
        // 20 by 20 blocks, 5 apart: block 45 is in column 5, row 2, so x = 25 and z = 10.
        for (int i = 0; i < 400; ++i)
        {
            Engine::GameObject& go = scene.CreateGameObject("Block");
            go.GetTransform().SetPosition(
                Engine::Vec3(static_cast<float>(i % 20) * 5.0f, 0.0f, static_cast<float>(i / 20) * 5.0f));
            go.AddComponent<Engine::MeshRenderer>().SetMesh(world->Meshes().Builtin("Cube"));
        }
        for (int i = 0; i < 20; ++i)
        {
            Engine::GameObject& go = scene.CreateGameObject("Smoke");
            auto& ps = go.AddComponent<Engine::ParticleSystem>();
            // 200 a second, living about one second on average, is some 200 at once; a burst of 40
            // on top still fits under the cap of 300.
            ps.EmissionRate = 200.0f;
            ps.StartLifetime = Engine::FloatRange(0.5f, 1.5f);
            ps.SetMaxParticles(300);
            ps.Bursts = {Engine::ParticleBurst{0.0f, 40}};
            ps.Duration = 1.0f;
            ps.SimulationSpace = Engine::ParticleSpace::World;
            ps.GravityModifier = -0.1f;
        }
        Engine::GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        MainCamera = &cam.AddComponent<Engine::Camera>();
        App.RunFrames(120); // reach the steady state: buffers grown, particle counts level
    }
};
} // namespace

// One frame of particle simulation for 20 systems of up to 300 particles.
static void BM_ParticleSimulationFrame(benchmark::State& state)
{
    Street street;
    auto* particles = Engine::ParticleSystemSubsystem::Of(street.App);
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        // Each pass moves the effects on by 1/60 second, so particle counts must be level
        // beforehand or early passes would cost less than later ones.
        particles->OnLateUpdate(1.0f / 60.0f);
        allocs += scope.Stop();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParticleSimulationFrame);

// The main camera's draw list over 420 renderers.
static void BM_BuildDrawList(benchmark::State& state)
{
    Street street;
    auto* world = Engine::RenderWorld::Of(street.App);
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        // The lookup of the main camera is inside the timed part too. The application isn't ticked
        // between passes, so each builds the list for the same scene.
        const auto& items = world->BuildDrawList(*Engine::Camera::Main(street.App));
        benchmark::DoNotOptimize(items.data());
        allocs += scope.Stop();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildDrawList);
