#include "app/SandboxScene.h"
#include "bench/AllocCounter.h"
#include "bench/support/GroundMonsters.h"
#include "engine/app/Application.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/rendering/Camera.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/autopilot/Autopilot.h"
#include "game/data/DRMonster.h"
#include "game/data/DataTableUtility.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterData.h"
#include "game/enemies/MonsterExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/TargetableObject.h"
#include "game/entities/TargetableObjectData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"
#include "render/FontCache.h"
#include "render/GLContext.h"
#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"
#include "render/UiRenderer.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace Quorvane;

constexpr float Frame = 1.0f / 60.0f;
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int LevelWithoutBosses = 9004;
constexpr int HealthyFighter = 100000000;

// The real game's level run with N ground monsters of the level rows' kinds, all of them put in
// front of the fighter where the main camera sees them, the game form up, drawn as the desktop
// build draws it (scene, then the canvases) into a 1280 x 720 offscreen framebuffer.
struct CrowdInView
{
    explicit CrowdInView(int monsters)
    {
        Engine::Log::SetConsoleEnabled(false);
        Context = Render::GLContext::CreateHidden(64, 64, Error);
        if (!Context)
        {
            return;
        }
        Scene = Render::SceneRenderer::Create(Error);
        if (Scene)
        {
            Ui = Render::UiRenderer::Create(*Scene, Render::FontCache::DefaultFontPath, Error);
        }
        Target = Render::OffscreenTarget::Create(Width, Height, Error);
        if (!Scene || !Ui || !Target)
        {
            return;
        }
        App = std::make_unique<Engine::Application>(
            Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), 3});
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = Folder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Root = &App->AddSubsystem<Framework::FrameworkRoot>(*App, desc);
        GameLaunchDesc launch;
        launch.StartMode = GameMode::Simple;
        launch.StartLevel = LevelWithoutBosses;
        if (!GameSetup::CreateGame(*App, *Root, launch))
        {
            Error = "the game did not start";
            return;
        }
        // As the desktop build: the HUD's minimap shows the minimap camera's render texture.
        ::App::SandboxScene::InstallSpriteResolver(*App);
        AutopilotOptions options;
        options.OnWin = ResultChoice::Wait;
        options.OnLoss = ResultChoice::Wait;
        Autopilot& pilot = Autopilot::Attach(*App, options);
        for (int i = 0; i < 600 && (!Root->DataNode().GetInt(Constant::DataNode::EnemyCount) ||
                                    Root->Entity().LoadingEntityCount() > 0 || CountMonsters() == 0);
             ++i)
        {
            Step();
        }
        Bench::ShowGroundMonsters(*Root, monsters - CountMonsters());
        for (int i = 0; i < 240; ++i)
        {
            Step();
        }
        pilot.SetEnabled(false); // the fighter stands: the camera holds still on the crowd
        for (int i = 0; i < 60; ++i)
        {
            Step();
        }
        PlaceInView();
        // Caches filled and buffers grown before anything is measured.
        for (int i = 0; i < 60; ++i)
        {
            Step();
            Draw();
        }
        glFinish();
    }
    ~CrowdInView()
    {
        App.reset();
        Target.reset();
        Ui.reset();
        Scene.reset();
        Context.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
        Engine::Log::SetConsoleEnabled(true);
    }
    bool Ready() const { return App && Error.empty(); }

    void Step()
    {
        const std::optional<int> playerId = Root->DataNode().GetInt(Constant::DataNode::PlayerId);
        Framework::Entity* entity = playerId ? Root->Entity().GetEntity(*playerId) : nullptr;
        auto* fighter = entity == nullptr ? nullptr : dynamic_cast<TargetableObject*>(entity->Logic());
        TargetableObjectData* data = fighter == nullptr ? nullptr : fighter->GetTargetableObjectData();
        if (data != nullptr)
        {
            data->SetMaxHP(HealthyFighter);
            data->SetHP(HealthyFighter);
        }
        App->Tick(Frame);
    }

    void Draw()
    {
        Scene->Render(*App, Width, Height, Target->Framebuffer());
        Ui->Render(*App, Width, Height, Target->Framebuffer());
    }

    int CountMonsters()
    {
        m_Entities.clear();
        Root->Entity().GetAllLoadedEntities(m_Entities);
        Monsters.clear();
        for (Framework::Entity* entity : m_Entities)
        {
            auto* monster =
                entity->Logic() == nullptr ? nullptr : dynamic_cast<MonsterBase*>(entity->Logic());
            if (monster != nullptr && !monster->IsAircraft() && !monster->IsDead())
            {
                Monsters.push_back(monster);
            }
        }
        return static_cast<int>(Monsters.size());
    }

    // Rows of monsters across the camera's view on the ground ahead of it, nearest row first,
    // each row as wide as the view is there.
    void PlaceInView()
    {
        CountMonsters();
        const Engine::Camera* camera = Engine::Camera::Main(*App);
        if (camera == nullptr)
        {
            return;
        }
        const Engine::Transform& eye = camera->GetTransform();
        Engine::Vec3 forward = eye.Forward();
        forward.y = 0.0f;
        forward = glm::normalize(forward);
        const Engine::Vec3 right(forward.z, 0.0f, -forward.x);
        const Engine::Vec3 base(eye.Position().x, 0.0f, eye.Position().z);
        const float halfWidth = std::tan(glm::radians(camera->FieldOfView) * 0.5f) *
                                static_cast<float>(Width) / static_cast<float>(Height) * 0.8f;
        std::size_t next = 0;
        for (float distance = 7.0f; next < Monsters.size() && distance < 80.0f; distance += 1.6f)
        {
            const float span = halfWidth * distance;
            const int perRow = std::max(1, static_cast<int>(2.0f * span / 1.4f));
            for (int k = 0; k < perRow && next < Monsters.size(); ++k)
            {
                const float across = -span + (static_cast<float>(k) + 0.5f) * 2.0f * span / perRow;
                const Engine::Vec3 at = base + forward * distance + right * across;
                Engine::GameObject& go = Monsters[next++]->GetGameObject();
                if (auto* agent = go.GetComponent<Engine::NavMeshAgent>();
                    agent == nullptr || !agent->Warp(at))
                {
                    go.GetTransform().SetPosition(at);
                }
            }
        }
    }

    // How many monsters stand inside the main camera's view.
    int InView()
    {
        CountMonsters();
        const Engine::Camera* camera = Engine::Camera::Main(*App);
        if (camera == nullptr)
        {
            return 0;
        }
        const Engine::Mat4 clip =
            camera->ProjectionMatrix(static_cast<float>(Width) / static_cast<float>(Height)) *
            camera->ViewMatrix();
        int seen = 0;
        for (const MonsterBase* monster : Monsters)
        {
            const Engine::Vec4 p =
                clip *
                Engine::Vec4(monster->GetGameObject().GetTransform().Position() + Engine::Vec3(0, 1, 0), 1);
            seen += p.w > 0.0f && std::abs(p.x) <= p.w && std::abs(p.y) <= p.w ? 1 : 0;
        }
        return seen;
    }

    // The frame as a PNG beside the others in `folder`, for comparing the look across changes.
    void Shoot(const std::filesystem::path& folder, int monsters)
    {
        Engine::Texture picture;
        if (!Target->Read(picture))
        {
            return;
        }
        std::filesystem::create_directories(folder);
        const std::string png = Engine::ImageCodec::EncodePng(picture);
        std::ofstream(folder / ("render-frame-" + std::to_string(monsters) + ".png"), std::ios::binary)
            .write(png.data(), static_cast<std::streamsize>(png.size()));
    }

    std::filesystem::path Folder = std::filesystem::temp_directory_path() /
                                   ("quorvane-render-frame-bench-" + std::to_string(::getpid()));
    std::string Error;
    std::unique_ptr<Render::GLContext> Context;
    std::unique_ptr<Render::SceneRenderer> Scene;
    std::unique_ptr<Render::UiRenderer> Ui;
    std::unique_ptr<Render::OffscreenTarget> Target;
    std::unique_ptr<Engine::Application> App;
    Framework::FrameworkRoot* Root = nullptr;
    std::vector<MonsterBase*> Monsters;

  private:
    std::vector<Framework::Entity*> m_Entities;
};

// One drawn frame of the game with N monsters in view. The time is the CPU's: building the frame
// and handing it to GL (the scene and the HUD), apart from the rasteriser's work, which the
// glFinish after it waits for outside the timing (finish_ms). Mesa's software driver shades the
// vertices on the calling thread inside the draw calls, so here the time holds that geometry work
// too; build_ms is the scene renderer's own part (draw lists, culling, instance data, sorting).
// The game is ticked between frames, untimed.
// QUORVANE_RENDER_SHOT=<folder> writes the first measured frame there as render-frame-N.png.
void BM_RenderFrame(benchmark::State& state)
{
    const int monsters = static_cast<int>(state.range(0));
    CrowdInView level(monsters);
    if (!level.Ready())
    {
        state.SkipWithError(("no frame to draw: " + level.Error).c_str());
        return;
    }
    if (const char* folder = std::getenv("QUORVANE_RENDER_SHOT"); folder != nullptr && *folder != '\0')
    {
        level.Draw();
        level.Shoot(folder, monsters);
    }
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    double gpuSeconds = 0.0;
    double buildMilliseconds = 0.0;
    double drawCalls = 0.0;
    int mostDrawCalls = 0;
    for (auto _ : state)
    {
        level.Step();
        const auto start = std::chrono::steady_clock::now();
        Bench::AllocationScope scope;
        level.Draw();
        allocations += scope.Stop();
        buildMilliseconds += level.Scene->LastFrame().BuildMilliseconds;
        const int draws = level.Scene->LastFrame().DrawCalls + level.Ui->LastFrame().DrawCalls;
        drawCalls += draws;
        mostDrawCalls = std::max(mostDrawCalls, draws);
        const auto submitted = std::chrono::steady_clock::now();
        glFinish();
        const auto finished = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(submitted - start).count());
        gpuSeconds += std::chrono::duration<double>(finished - submitted).count();
        ++frames;
    }
    const double frameCount = static_cast<double>(frames > 0 ? frames : 1);
    const Render::FrameStats& scene = level.Scene->LastFrame();
    const Render::UiStats& ui = level.Ui->LastFrame();
    // The mean and the most of the measured frames; the scene's and the HUD's of the last one.
    state.counters["draw_calls"] = drawCalls / frameCount;
    state.counters["draw_calls_max"] = mostDrawCalls;
    state.counters["scene_draws"] = scene.DrawCalls;
    state.counters["hud_draws"] = ui.DrawCalls;
    state.counters["triangles"] = static_cast<double>(scene.Triangles + ui.Triangles);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frameCount;
    state.counters["finish_ms"] = gpuSeconds * 1000.0 / frameCount;
    state.counters["build_ms"] = buildMilliseconds / frameCount;
    state.counters["in_view"] = level.InView();
}
BENCHMARK(BM_RenderFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Iterations(180)
    ->Unit(benchmark::kMillisecond);
} // namespace
