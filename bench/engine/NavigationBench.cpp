#include "bench/AllocCounter.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace Engine;

// A 500 x 500 city: a street grid (streets 10-14 wide) around blocks cut into box buildings of
// 20-50 m footprints and 8-60 m heights, a few of them turned a little, some plots left empty.
struct CityBox
{
    Vec3 Centre;
    Vec3 Half;
    Quat Rotation;
};

struct City
{
    NavMeshInput Input;
    std::vector<CityBox> Boxes;  // the same boxes, for physics colliders
    std::vector<float> StreetsX; // centre lines of the streets running along z
    std::vector<float> StreetsZ; // centre lines of the streets running along x
    int Buildings = 0;
};

void Streets(Random& rng, std::vector<float>& centres, std::vector<std::pair<float, float>>& blocks)
{
    float at = -250.0f;
    while (at < 250.0f)
    {
        const float width = rng.Range(10.0f, 14.0f);
        centres.push_back(at + width * 0.5f);
        at += width;
        const float block = std::min(rng.Range(70.0f, 130.0f), 250.0f - at);
        if (block >= 20.0f)
        {
            blocks.emplace_back(at, at + block);
        }
        at += block;
    }
}

// Cuts a block side into plots of 20-50 m, smaller ones more often.
void Plots(Random& rng, float from, float to, std::vector<std::pair<float, float>>& out)
{
    out.clear();
    float at = from;
    while (to - at >= 20.0f)
    {
        const float u = rng.Value();
        float length = 20.0f + 30.0f * u * u * u * u;
        if (to - at - length < 20.0f)
        {
            length = to - at <= 50.0f ? to - at : (to - at) * 0.5f;
        }
        out.emplace_back(at, at + length);
        at += length;
    }
}

const City& TheCity()
{
    static const City city = []
    {
        City c;
        Random rng(2024);
        c.Input.AddBox({0.0f, -0.5f, 0.0f}, {250.0f, 0.5f, 250.0f}, NavArea::Walkable);
        c.Boxes.push_back({{0.0f, -0.5f, 0.0f}, {250.0f, 0.5f, 250.0f}, Quat(1.0f, 0.0f, 0.0f, 0.0f)});
        std::vector<std::pair<float, float>> blocksX;
        std::vector<std::pair<float, float>> blocksZ;
        Streets(rng, c.StreetsX, blocksX);
        Streets(rng, c.StreetsZ, blocksZ);
        std::vector<std::pair<float, float>> plotsX;
        std::vector<std::pair<float, float>> plotsZ;
        for (const auto& bx : blocksX)
        {
            for (const auto& bz : blocksZ)
            {
                Plots(rng, bx.first, bx.second, plotsX);
                Plots(rng, bz.first, bz.second, plotsZ);
                for (const auto& px : plotsX)
                {
                    for (const auto& pz : plotsZ)
                    {
                        if (rng.Value() < 0.04f)
                        {
                            continue; // a square or a car park
                        }
                        const float inset = rng.Range(0.0f, 1.5f);
                        const float height = rng.Range(8.0f, 60.0f);
                        Vec3 half{(px.second - px.first) * 0.5f - inset, height * 0.5f,
                                  (pz.second - pz.first) * 0.5f - inset};
                        Quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
                        if (rng.Value() < 0.15f)
                        {
                            rotation = Math::Euler(0.0f, rng.Range(-8.0f, 8.0f), 0.0f);
                            half.x *= 0.85f;
                            half.z *= 0.85f;
                        }
                        const Vec3 centre{(px.first + px.second) * 0.5f, height * 0.5f,
                                          (pz.first + pz.second) * 0.5f};
                        c.Input.AddBox(centre, half, rotation, NavArea::Obstacle);
                        c.Boxes.push_back({centre, half, rotation});
                        ++c.Buildings;
                    }
                }
            }
        }
        return c;
    }();
    return city;
}

std::shared_ptr<NavMesh> CityMesh()
{
    static const std::shared_ptr<NavMesh> mesh = NavMeshBuilder::Bake(TheCity().Input).Mesh;
    return mesh;
}

// Time per bake of the whole city; Arg = worker threads (0: the machine's cores, at most 8).
void BM_NavBakeCity(benchmark::State& state)
{
    const City& city = TheCity();
    NavMeshSettings settings;
    settings.BuildThreads = static_cast<int>(state.range(0));
    int polygons = 0;
    int tiles = 0;
    for (auto _ : state)
    {
        NavBakeResult result = NavMeshBuilder::Bake(city.Input, settings);
        if (!result)
        {
            state.SkipWithError(result.Error.c_str());
            return;
        }
        polygons = result.Mesh->PolygonCount();
        tiles = result.Mesh->TileCount();
        benchmark::DoNotOptimize(result.Mesh.get());
    }
    state.counters["buildings"] = static_cast<double>(city.Buildings);
    state.counters["tiles"] = tiles;
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavBakeCity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The fighter, running round a block along the street centre lines.
struct RunningTarget final : Behaviour
{
    Vec3 Position{0.0f};
    float X0 = 0, Z0 = 0, X1 = 0, Z1 = 0;
    float Travelled = 0.0f;
    float Speed = 8.0f;
    void Update() override
    {
        Travelled += Speed * Time().DeltaTime();
        const float w = X1 - X0;
        const float h = Z1 - Z0;
        float s = std::fmod(Travelled, 2.0f * (w + h));
        if (s < w)
        {
            Position = {X0 + s, 0.0f, Z0};
        }
        else if ((s -= w) < h)
        {
            Position = {X1, 0.0f, Z0 + s};
        }
        else if ((s -= h) < w)
        {
            Position = {X1 - s, 0.0f, Z1};
        }
        else
        {
            Position = {X0, 0.0f, Z1 - (s - w)};
        }
    }
};

// A monster's chase: every frame, one unit short of the target on its own side, and a look at the
// path left, as the monster logic does.
struct Chaser final : Behaviour
{
    NavMeshAgent* Agent = nullptr;
    const RunningTarget* Target = nullptr;
    float Remaining = 0.0f;
    void Update() override
    {
        Remaining = Agent->RemainingDistance();
        Agent->SetDestination(Target->Position - GetTransform().Forward());
    }
};

// Eight sphere overlaps per fixed step (400 a second), as the blows of a busy fight.
struct Brawler final : Behaviour
{
    const RunningTarget* Target = nullptr;
    std::vector<Collider*> Found;
    std::size_t Hits = 0;
    void FixedUpdate() override
    {
        for (int i = 0; i < 8; ++i)
        {
            Found.clear();
            const Vec3 at = Target->Position + Vec3(static_cast<float>(i) - 4.0f, 1.0f, 0.0f);
            Physics::OverlapSphere(GetGameObject().GetScene(), at, 3.0f, ~0u, Found);
            Hits += Found.size();
        }
    }
};

// One frame of 200 agents chasing a moving target through the city, destinations renewed every frame.
// With physics on, the city's boxes are static colliders, every monster carries a capsule and a
// rigid body (kinematic while its agent drives it), and 400 sphere overlaps a second run.
void CityChase(benchmark::State& state, NavAvoidance avoidance, bool physics)
{
    const City& city = TheCity();
    std::shared_ptr<NavMesh> mesh = CityMesh();
    if (!mesh)
    {
        state.SkipWithError("the city did not bake");
        return;
    }
    Application app;
    Scene& scene = app.CreateScene("City");
    NavigationSystem& nav = *app.GetSubsystem<NavigationSystem>();
    nav.SetNavMesh(scene, mesh);

    auto nearestStreet = [](const std::vector<float>& lines, float at)
    {
        return *std::min_element(lines.begin(), lines.end(),
                                 [&](float a, float b) { return std::fabs(a - at) < std::fabs(b - at); });
    };
    RunningTarget& target = scene.CreateGameObject("Fighter").AddComponent<RunningTarget>();
    target.X0 = nearestStreet(city.StreetsX, -40.0f);
    target.X1 = nearestStreet(city.StreetsX, 40.0f);
    target.Z0 = nearestStreet(city.StreetsZ, -40.0f);
    target.Z1 = nearestStreet(city.StreetsZ, 40.0f);
    target.Position = {target.X0, 0.0f, target.Z0};
    if (physics)
    {
        for (const CityBox& b : city.Boxes)
        {
            GameObject& box = scene.CreateGameObject("Building");
            box.GetTransform().SetPositionAndRotation(b.Centre, b.Rotation);
            box.AddComponent<BoxCollider>().SetSize(b.Half * 2.0f);
        }
        target.GetGameObject().AddComponent<Brawler>().Target = &target;
    }

    Random rng(99);
    for (int i = 0; i < 200; ++i)
    {
        // A point on a street within about 120 m of the centre.
        Vec3 at;
        if (i % 2 == 0)
        {
            at = {nearestStreet(city.StreetsX, rng.Range(-120.0f, 120.0f)), 0.0f, rng.Range(-120.0f, 120.0f)};
        }
        else
        {
            at = {rng.Range(-120.0f, 120.0f), 0.0f, nearestStreet(city.StreetsZ, rng.Range(-120.0f, 120.0f))};
        }
        GameObject& go = scene.CreateGameObject("Monster");
        go.GetTransform().SetPosition(at);
        if (physics)
        {
            CapsuleCollider& capsule = go.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.5f);
            capsule.SetHeight(2.0f);
            capsule.SetCenter({0.0f, 1.0f, 0.0f});
            go.AddComponent<Rigidbody>().SetFreezeRotation(true);
        }
        NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
        const float s = 30.0f; // a monster's data speed
        agent.SetSpeed(s * 0.1f);
        agent.SetAngularSpeed(s * 12.0f);
        agent.SetAcceleration(s * 0.8f);
        agent.SetAvoidance(avoidance);
        Chaser& chaser = go.AddComponent<Chaser>();
        chaser.Agent = &agent;
        chaser.Target = &target;
    }
    const float frame = 1.0f / 60.0f;
    app.RunFrames(600, frame); // paths planned, crowd at its size

    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        app.Tick(frame);
        allocations += scope.Stop();
    }
    int withPath = 0;
    float gap = 0.0f;
    std::vector<Chaser*> chasers;
    app.FindObjectsOfType<Chaser>(chasers);
    for (Chaser* c : chasers)
    {
        withPath += c->Agent->HasPath() ? 1 : 0;
        gap += Math::Distance(c->GetTransform().Position(), target.Position);
    }
    state.counters["mean_gap_m"] = gap / static_cast<float>(chasers.size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["agents_on_mesh"] = static_cast<double>(nav.CrowdAgentCount());
    state.counters["agents_with_path"] = withPath;
}
void BM_CityChase200(benchmark::State& state)
{
    CityChase(state, NavAvoidance::None, true);
}
BENCHMARK(BM_CityChase200)->Unit(benchmark::kMicrosecond);

// The same with velocity planning around neighbours (NavAvoidance::Medium), for comparison.
void BM_CityChase200Avoidance(benchmark::State& state)
{
    CityChase(state, NavAvoidance::Medium, true);
}

// Navigation alone, to see its share of the frame.
void BM_CityChase200NavOnly(benchmark::State& state)
{
    CityChase(state, NavAvoidance::None, false);
}
BENCHMARK(BM_CityChase200NavOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityChase200Avoidance)->Unit(benchmark::kMicrosecond);
} // namespace
