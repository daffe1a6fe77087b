/*
 * Times one fixed step of a crowd walking a city of static boxes. BuildCity lays out the ground,
 * houses and walkers, and its CityDriver then steers every walker and runs the sphere overlaps
 * from FixedUpdate. The world is kept in a static CityRun that is built and settled on first use,
 * so later calls of the benchmark continue from where the crowd stands. Hit totals run on as well,
 * and the benchmark therefore reports a difference.
 */
#include "bench/AllocCounter.h"
#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{
using namespace Engine;

constexpr int kColumns = 20;
constexpr int kRows = 15;
constexpr float kCitySize = 500.0f;
// Blocks are 25 units along x and about 33.3 along z.
constexpr float kBlockX = kCitySize / kColumns;
constexpr float kBlockZ = kCitySize / kRows;
constexpr int kWalkers = 200;
constexpr int kOverlapsPerStep = 8;

// The corner of a block, with the city centred on the origin: i = 0 lies at x = -250 and i =
// kColumns at 250. Indices up to and including kColumns and kRows are valid.
Vec3 Crossing(int i, int j)
{
    return Vec3(-kCitySize * 0.5f + static_cast<float>(i) * kBlockX, 0.0f,
                -kCitySize * 0.5f + static_cast<float>(j) * kBlockZ);
}

// Walks capsules from street crossing to street crossing and makes area-blow sized overlaps, all
// at the fixed step, like monsters patrolling and a fighter striking.
struct CityDriver : Behaviour
{
    struct Walker
    {
        Rigidbody* Body;
        int I, J;
        float Speed;
    };
    std::vector<Walker> Walkers;
    // One buffer for all overlaps, so its storage is reused from step to step.
    std::vector<Collider*> Found;
    std::uint32_t Mask = 0;
    std::size_t Hits = 0;

    void PickNext(Walker& w)
    {
        int dir = Random().Range(0, 4);
        int di = dir == 0 ? 1 : dir == 1 ? -1 : 0;
        int dj = dir == 2 ? 1 : dir == 3 ? -1 : 0;
        // Keeps targets off the outer edge of the ground. At I = 19 a step to 20 is clamped back
        // to 19; the walker is then already at its target and draws again on the next step.
        w.I = std::clamp(w.I + di, 1, kColumns - 1);
        w.J = std::clamp(w.J + dj, 1, kRows - 1);
    }

    void FixedUpdate() override
    {
        for (Walker& w : Walkers)
        {
            Vec3 p = w.Body->GetTransform().Position();
            Vec3 to = Crossing(w.I, w.J) - p;
            // Height is ignored, so a body that is still falling can reach its crossing.
            to.y = 0.0f;
            float d = glm::length(to);
            // Arrival within one unit. It also keeps the division by d below away from zero. The
            // walker coasts on its old velocity for this step and turns on the next.
            if (d < 1.0f)
            {
                PickNext(w);
                continue;
            }
            Vec3 v = to / d * w.Speed;
            // Vertical speed is left to the physics; writing 0 here would cancel gravity's pull at
            // every step.
            v.y = w.Body->Velocity().y;
            w.Body->SetVelocity(v);
        }
        // Eight per step at 50 steps a second make the 400 overlaps a second.
        for (int i = 0; i < kOverlapsPerStep; ++i)
        {
            Vec3 centre(Random().Range(-240.0f, 240.0f), 1.0f, Random().Range(-240.0f, 240.0f));
            Hits +=
                static_cast<std::size_t>(Physics::OverlapSphere(GetApplication(), centre, 3.0f, Mask, Found));
        }
    }
};

// The returned driver belongs to the scene in app and must not be used after app is gone.
CityDriver& BuildCity(Application& app)
{
    Scene& city = app.CreateScene("City");
    const int monster = 8;
    const int freeMan = 9;
    const int building = 10;
    app.Layers().SetName(monster, "Monster");
    app.Layers().SetName(freeMan, "FreeMan");
    app.Layers().SetName(building, "Building");
    Random& random = app.Random();

    GameObject& ground = city.CreateGameObject("Ground");
    ground.SetLayer(building);
    // Half the box's thickness below zero, which puts its top face at y = 0.
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vec3(kCitySize, 1.0f, kCitySize));

    // One building per block, leaving streets of 10 to 15 units along the block edges.
    for (int i = 0; i < kColumns; ++i)
    {
        for (int j = 0; j < kRows; ++j)
        {
            GameObject& house = city.CreateGameObject("Building");
            house.SetLayer(building);
            float height = random.Range(8.0f, 60.0f);
            Vec3 centre = (Crossing(i, j) + Crossing(i + 1, j + 1)) * 0.5f;
            house.GetTransform().SetPosition(Vec3(centre.x, height * 0.5f, centre.z));
            // A house 10 to 15 wide in a 25-unit block leaves 10 to 15 units of street along x.
            // Larger houses would close in on the straight lines the walkers follow.
            house.AddComponent<BoxCollider>().SetSize(
                Vec3(random.Range(10.0f, 15.0f), height, random.Range(18.0f, 23.0f)));
        }
    }

    GameObject& root = city.CreateGameObject("Driver");
    CityDriver& driver = root.AddComponent<CityDriver>();
    // Leaves out the Building layer, so the hit count is about walkers and not about houses or
    // ground.
    driver.Mask = app.Layers().GetMask({"Monster", "FreeMan"});
    driver.Found.reserve(64);
    for (int k = 0; k < kWalkers; ++k)
    {
        GameObject& walker = city.CreateGameObject("Walker");
        walker.SetLayer(monster);
        int i = random.Range(1, kColumns);
        int j = random.Range(1, kRows);
        // Starts just above the ground, with up to 2 units of jitter so that walkers sharing a
        // crossing do not begin in exactly the same spot.
        walker.GetTransform().SetPosition(Crossing(i, j) +
                                          Vec3(random.Range(-2.0f, 2.0f), 0.05f, random.Range(-2.0f, 2.0f)));
        auto& capsule = walker.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        // Half the height, so the walker's position is at its feet.
        capsule.SetCenter(Vec3(0, 0.9f, 0));
        auto& body = walker.AddComponent<Rigidbody>();
        body.SetMass(70.0f);
        body.SetFreezeRotation(true);
        CityDriver::Walker w{&body, i, j, random.Range(3.0f, 5.0f)};
        // Has to come before push_back, which stores a copy. It swaps the starting crossing for a
        // neighbour as first target.
        driver.PickNext(w);
        driver.Walkers.push_back(w);
    }
    return driver;
}

// One city for every run of the benchmark, settled for 60 simulated seconds: bodies have landed
// and spread out, and the pair caches and solver buffers have grown to the crowd's peak.
struct CityRun
{
    Application App;
    CityDriver* Driver = nullptr;
    CityRun()
    {
        Driver = &BuildCity(App);
        App.RunFrames(3000, 0.02f);
    }
};

// Built at the first call, not at program start. The library may call a benchmark several times to
// choose its iteration count, and the 60 simulated seconds are then paid once.
CityRun& City()
{
    static CityRun s_City;
    return s_City;
}
} // namespace

// A city block grid with static buildings, 200 capsule bodies walking the streets and 400 sphere
// overlaps a second. One iteration is one frame of one fixed step (behaviours, physics, triggers).
static void BM_PhysicsCity(benchmark::State& state)
{
    CityRun& city = City();
    // Hits already holds those of the settling time and of earlier calls.
    std::size_t hitsBefore = city.Driver->Hits;
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        // The same 0.02 s as in the settling run, one fixed step per tick.
        city.App.Tick(0.02f);
        allocs += scope.Stop();
    }
    PhysicsWorld* world = city.App.GetSubsystem<PhysicsSystem>()->ActiveWorld();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    // BuildCity makes 501 colliders: the ground, 300 houses and 200 walkers, of which the walkers
    // alone get a rigid body.
    state.counters["colliders"] = static_cast<double>(world->ColliderCount());
    state.counters["bodies"] = static_cast<double>(world->BodyCount());
    state.counters["overlap_hits_per_frame"] = benchmark::Counter(
        static_cast<double>(city.Driver->Hits - hitsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsCity)->Unit(benchmark::kMicrosecond);
