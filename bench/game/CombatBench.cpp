#include "bench/AllocCounter.h"
#include "bench/support/BenchFramework.h"
#include "engine/app/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/Template.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/entities/AIUtility.h"
#include "game/entities/TargetableObject.h"
#include "game/entities/TargetableObjectData.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>

namespace
{
using namespace Quorvane;

constexpr int MonsterCount = 40;
constexpr const char* MonsterAsset = "Assets/GameMain/Entities/BenchMonster.json";

class BenchData final : public TargetableObjectData
{
  public:
    BenchData(int id, CampType camp, int attack, int defense) : TargetableObjectData(id, 1, camp)
    {
        // One billion still fits a 32-bit int, whose limit is 2147483647. At 50 damage a hit, it
        // would take 20 million hits to use it up.
        SetHP(1'000'000'000);
        AttackPower = attack;
        Defense = defense;
    }
    int MaxHP() const override { return 1'000'000'000; }
    // Ignored, so that the maximum stays at the constant MaxHP returns and setup code cannot lower
    // it.
    void SetMaxHP(int) override {}
};

// Takes the damage off its HP and never dies within a benchmark.
class BenchTarget final : public TargetableObject
{
  public:
    // Built from the live data at each call, so the HP in it reflects the damage taken so far.
    ImpactData GetImpactData() const override
    {
        const TargetableObjectData& d = *GetTargetableObjectData();
        return ImpactData(d.Camp(), d.HP(), d.AttackPower, d.Defense);
    }
    void OnApplyDamage(Entity*, int damageHp, bool) override
    {
        TargetableObjectData& d = *GetTargetableObjectData();
        d.SetHP(d.HP() - damageHp);
    }
};

// A street fight: the fighter in the middle, monsters around it on a ring of 1.5 to 12 m, half of
// them with a defence above the fighter's attack, and a main camera that every hit shakes.
struct Fight
{
    Bench::MemoryLoader Loader;
    Engine::Application App;
    Framework::FrameworkRoot* Root = nullptr;
    BenchTarget* Player = nullptr;

    Fight()
    {
        std::string error;
        Loader.SetFallback(Engine::Template::Parse(
            R"({"name": "Monster", "layer": "Monster", "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 2},
                {"type": "MeshRenderer", "mesh": "Cube"}]})",
            MonsterAsset, error));
        Engine::Scene& scene = App.CreateScene("Main");
        Root = &Bench::StartFramework(App, Loader, "quorvane-bench-combat");
        GameSetup::SetUpGame(App, *Root);
        App.DontDestroyScene().CreateGameObject("GameEntry").AddComponent<GameEntry>();
        Root->DataNode().SetInt("GameMode", 1);

        Engine::GameObject& camera = scene.CreateGameObject("Main Camera");
        camera.SetTag(std::string(Engine::Camera::MainCameraTag));
        camera.AddComponent<Engine::Camera>();

        Player = Show(CampType::Player, Engine::Vec3(0.0f), 0);
        for (int i = 0; i < MonsterCount; ++i)
        {
            const float angle = static_cast<float>(i) * 2.4f;
            const float radius = 1.5f + static_cast<float>(i % 8) * 1.5f;
            Show(CampType::Enemy, Engine::Vec3(std::sin(angle) * radius, 0.0f, std::cos(angle) * radius),
                 i % 2 == 0 ? 10 : 100);
        }
        App.RunFrames(120); // warm: physics world, tweens, event queue, pools
    }

    BenchTarget* Show(CampType camp, const Engine::Vec3& position, int defense)
    {
        // Derived from the number of entities, so it is unique just as long as none is hidden
        // between two calls. With 0 entities it is -1, with 1 it is -2.
        const int id = -1 - Root->Entity().EntityCount();
        auto data = std::make_shared<BenchData>(id, camp, 50, defense);
        data->SetPosition(position);
        Root->Entity().ShowEntity<BenchTarget>(id, MonsterAsset, "Monster", 0, Engine::UserData(data));
        // Completes a load that ShowEntity left queued, so the entity is there when GetEntity
        // looks it up. The cast below relies on the logic type named in ShowEntity.
        Loader.Pump();
        return static_cast<BenchTarget*>(Root->Entity().GetEntity(id)->Logic());
    }
};
} // namespace

// One area blow of the fighter turning on the spot, as its melee combos and skills strike: one
// sphere overlap, hits with camera shakes and defence hints, plus the frame that delivers them.
static void BM_PlayerAreaBlow(benchmark::State& state)
{
    Fight fight;
    // Comes from the Arg calls below: 1, 3 and 6. A larger radius can take in more monsters.
    const float radius = static_cast<float>(state.range(0));
    std::uint64_t allocs = 0;
    float heading = 0.0f;
    for (auto _ : state)
    {
        // Turns further before every blow, so that successive blows face different directions and
        // do not keep meeting the same monsters.
        heading += 37.0f;
        fight.Player->CachedTransform().SetRotation(Engine::Math::Euler(0.0f, heading, 0.0f));
        Bench::AllocationScope scope;
        AIUtility::PlayerAttack(*fight.Player, 2.0f, radius, DamageForceType::None, 0.0f);
        fight.App.Tick(1.0f / 60.0f);
        allocs += scope.Stop();
    }
    state.counters["allocs_per_blow"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerAreaBlow)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);

// The same frame without a blow, to tell the blow's own cost from the frame's.
static void BM_FightFrameWithoutBlow(benchmark::State& state)
{
    Fight fight;
    for (auto _ : state)
    {
        fight.App.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FightFrameWithoutBlow)->Unit(benchmark::kMicrosecond);

// The relation lookups and the cached camp lists of the rule book.
static void BM_RelationLookups(benchmark::State& state)
{
    std::uint64_t allocs = 0;
    int sum = 0;
    // Asks for the list once before counting starts, so the work of filling the cache stays out of
    // the figures.
    AIUtility::GetCamps(CampType::Enemy, RelationType::Hostile);
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        sum += static_cast<int>(AIUtility::GetRelation(CampType::Enemy, CampType::Player));
        sum += static_cast<int>(AIUtility::GetCamps(CampType::Enemy, RelationType::Hostile).size());
        allocs += scope.Stop();
    }
    // Uses the sum, so the compiler cannot drop the lookups as dead code.
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_lookup"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RelationLookups);
