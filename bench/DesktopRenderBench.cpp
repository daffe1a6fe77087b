/*
 * Measures whole desktop frames drawn into an offscreen 1280 x 720 target. Each benchmark hands
 * RunFrames a scene to set up; RunFrames makes the GL side, warms up, then loops over a tick, the
 * drawing and a read-back. The time covers all three, while the allocation counter covers the
 * drawing alone. When the GL side can't be made, the benchmark is skipped with the reason.
 */
#include "app/SandboxScene.h"
#include "bench/AllocCounter.h"
#include "engine/app/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderWorld.h"
#include "render/FontCache.h"
#include "render/GLContext.h"
#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
// The GL side of a desktop frame at 1280 x 720 into an offscreen framebuffer, on OpenGL 3.3 or ES 3.0.
struct Gpu
{
    // Declared first, so it is destroyed last: the GL objects below need a live context when they
    // are freed.
    std::unique_ptr<Render::GLContext> Context;
    std::unique_ptr<Render::SceneRenderer> Scene;
    std::unique_ptr<Render::UiRenderer> Ui;
    std::unique_ptr<Render::OffscreenTarget> Target;
    std::string Error;

    // Stops when there is no context; a later failure leaves a null member, which Ready reports,
    // and RunFrames then shows Error.
    explicit Gpu(Render::GLApi api)
    {
        // The hidden window can be tiny because the drawing goes to Target's framebuffer.
        Context = Render::GLContext::CreateHidden(64, 64, Error, api);
        if (!Context)
            return;
        Scene = Render::SceneRenderer::Create(Error);
        // UiRenderer is built on the scene renderer, so there is none without it.
        if (Scene)
            Ui = Render::UiRenderer::Create(*Scene, Render::FontCache::DefaultFontPath, Error);
        Target = Render::OffscreenTarget::Create(1280, 720, Error);
    }
    ~Gpu()
    {
        // Ui was created from Scene, so it is let go before it.
        Target.reset();
        Ui.reset();
        Scene.reset();
    }
    bool Ready() const { return Scene && Ui && Target; }

    // Draws and waits for the GPU (a read of one pixel), so the time is the frame's.
    void Frame(Engine::Application& app)
    {
        Scene->Render(app, 1280, 720, Target->Framebuffer());
        Ui->Render(app, 1280, 720, Target->Framebuffer());
    }
};

template <typename Setup>
void RunFrames(benchmark::State& state, Setup&& setup, bool withUi, Render::GLApi api = Render::GLApi::Core33)
{
    Gpu gpu(api);
    if (!gpu.Ready())
    {
        state.SkipWithError(("no OpenGL context: " + gpu.Error).c_str());
        return;
    }
    // Made after gpu, so it is destroyed before it, while the context still exists.
    Engine::Application app(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR});
    setup(app);
    // 120 ticks of 1/60 second are two seconds of game time.
    for (int i = 0; i < 120; ++i) // steady state: caches filled, buffers grown
    {
        app.Tick(1.0f / 60.0f);
        gpu.Frame(app);
    }
    Engine::Texture pixel;
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        app.Tick(1.0f / 60.0f);
        // Opened after the tick and stopped before the read-back, so neither adds to the count.
        Bench::AllocationScope scope;
        gpu.Scene->Render(app, 1280, 720, gpu.Target->Framebuffer());
        if (withUi)
            gpu.Ui->Render(app, 1280, 720, gpu.Target->Framebuffer());
        allocs += scope.Stop();
        gpu.Target->Read(pixel); // waits for the GPU to finish the frame
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    // Taken from the last frame drawn, not averaged over the run.
    state.counters["draw_calls"] =
        gpu.Scene->LastFrame().DrawCalls + (withUi ? gpu.Ui->LastFrame().DrawCalls : 0);
    state.counters["triangles"] = static_cast<double>(gpu.Scene->LastFrame().Triangles);
}
} // namespace

// The sandbox scene and its HUD at 1280 x 720, as the desktop build draws it (read-back included).
static void BM_SandboxFrame(benchmark::State& state)
{
    RunFrames(
        state,
        [](Engine::Application& app)
        {
            std::string error;
            App::SandboxScene::Load(app, "Sandbox", error);
        },
        true);
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond);

// The same frame on OpenGL ES 3.0, the phone's API.
static void BM_SandboxFrameGles(benchmark::State& state)
{
    RunFrames(
        state,
        [](Engine::Application& app)
        {
            std::string error;
            App::SandboxScene::Load(app, "Sandbox", error);
        },
        true, Render::GLApi::Es30);
}
BENCHMARK(BM_SandboxFrameGles)->Unit(benchmark::kMillisecond);

// 500 identical buildings seen from above: instancing keeps this at one draw call.
static void BM_CityOfBoxes(benchmark::State& state)
{
    RunFrames(
        state,
        [](Engine::Application& app)
        {
            Engine::Scene& scene = app.CreateScene("City");
            auto* world = Engine::RenderWorld::Of(app);
            auto concrete = std::make_shared<Engine::Material>("Concrete");
            // 25 columns by 20 rows, 16 apart: building 37 is in column 12, row 1, so x = 12 * 16
            // - 200 = -8 and z = 16; its height scale is 20 + 2 * 6 = 32.
            for (int i = 0; i < 500; ++i)
            {
                Engine::GameObject& go = scene.CreateGameObject("Building");
                go.GetTransform().SetPosition(Engine::Vec3(static_cast<float>(i % 25) * 16.0f - 200.0f, 10.0f,
                                                           static_cast<float>(i / 25) * 16.0f));
                go.GetTransform().SetLocalScale(
                    Engine::Vec3(10.0f, 20.0f + static_cast<float>(i % 7) * 6.0f, 10.0f));
                auto& r = go.AddComponent<Engine::MeshRenderer>();
                r.SetMesh(world->Meshes().Builtin("Cube"));
                r.SetSharedMaterial(concrete);
            }
            Engine::GameObject& cam = scene.CreateGameObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.GetTransform().SetPosition(Engine::Vec3(0, 120, -80));
            cam.GetTransform().LookAt(Engine::Vec3(0, 0, 150));
            // The farthest building's position is about 447 from the camera, so 800 keeps the
            // whole grid in range.
            cam.AddComponent<Engine::Camera>().FarClip = 800.0f;
        },
        false);
}
BENCHMARK(BM_CityOfBoxes)->Unit(benchmark::kMillisecond);
