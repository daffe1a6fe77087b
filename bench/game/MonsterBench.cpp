/*
 * Measures a crowd of monsters around one target, first as whole application frames and then as
 * their patrol calls alone. Street does the shared set-up in its constructor: data tables and
 * templates, then the ground and its nav mesh, then the target, and the monsters last. The order
 * matters, since the mesh is baked from the blocks already in the scene and the target's id is
 * stored before a monster is shown. Both benchmarks build their own Street before the timed loop.
 */
#include "bench/AllocCounter.h"
#include "bench/support/BenchFramework.h"
#include "bench/support/FrameLoop.h"
#include "bench/support/GameEntryObject.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSceneSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/Template.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREffect.h"
#include "game/data/DREntity.h"
#include "game/data/DRMonster.h"
#include "game/enemies/EnemySetup.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterData.h"
#include "game/enemies/MonsterExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/TargetableObject.h"
#include "game/entities/TargetableObjectData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Quorvane;

constexpr int Monsters = 40;

// The target's health has a fixed ceiling: MaxHP gives a constant and SetMaxHP does nothing, so a
// caller that sets another maximum changes nothing. HP itself starts at that ceiling and can still
// fall.
class TargetData final : public TargetableObjectData
{
  public:
    explicit TargetData(int entityId) : TargetableObjectData(entityId, 2, CampType::Player)
    {
        SetHP(1000000);
    }
    int MaxHP() const override { return 1000000; }
    void SetMaxHP(int) override {}
};

// The fighter as the monsters see it: a target that takes their blows.
class Target final : public TargetableObject
{
  public:
    ImpactData GetImpactData() const override { return ImpactData(CampType::Player, 1000000, 80, 20); }
    // Takes the damage straight off the HP and uses neither the attacker nor the flag. A blow of
    // 50 on a fresh target leaves 999950, so the target outlasts a great many blows and the fight
    // goes on through the measurement.
    void OnApplyDamage(Entity*, int damageHp, bool) override
    {
        GetTargetableObjectData()->SetHP(GetTargetableObjectData()->HP() - damageHp);
    }
};

// The Action layer holds the whole attack cycle. The Attack1 trigger moves it from Empty to
// Attack1 without a blend, the one-second clip raises Check4Hit at 0.5 s, and at exit time 1 the
// layer returns to Empty, ready for the next trigger. The clip has no tracks, so it costs timing
// and events but animates no bones. Parameter, state and method names are matched as text and have
// to stay in step with the code that uses them.
constexpr const char* MonsterTemplate = R"({"name": "Monster",
  "components": [
    {"type": "CapsuleCollider", "center": [0, 0.8, 0], "radius": 0.5, "height": 1.6},
    {"type": "Rigidbody", "mass": 100, "freezeRotation": true},
    {"type": "NavMeshAgent", "radius": 0.5, "height": 1.6, "avoidance": "medium"}],
  "children": [
    {"name": "Model", "components": [{"type": "Animator", "controller": {
      "parameters": [{"name": "MoveSpeed", "type": "float"}, {"name": "Attack1", "type": "trigger"}],
      "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]},
                 {"name": "Action", "defaultState": "Empty", "states": [
                   {"name": "Empty", "transitions": [{"to": "Attack1", "duration": 0,
                                                      "conditions": [{"parameter": "Attack1", "mode": "trigger"}]}]},
                   {"name": "Attack1", "clip": {"name": "Attack1", "duration": 1, "tracks": [],
                                                "events": [{"time": 0.5, "method": "Check4Hit"}]},
                    "transitions": [{"to": "Empty", "hasExitTime": true, "exitTime": 1, "duration": 0}]}]}]}}]},
    {"name": "MonsterMap", "components": [{"type": "MonsterMap"}]}]})";

// A block of the city: ground 120 x 120 with four buildings, its nav mesh, a target in the middle
// and 40 monsters of row 10001 around it, half near enough to chase and strike, half wandering.
struct Street
{
    Bench::MemoryLoader Loader;
    Engine::Application App;
    Framework::FrameworkRoot* Root = nullptr;

    Street()
    {
        Engine::Scene& scene = App.CreateScene("Main");
        Root = &Bench::StartFramework(App, Loader, "quorvane-bench-monster-settings");
        GameSetup::SetUpGame(App, *Root);
        // The game set-up above may have registered the enemy components already, so they are
        // added only if the type Monster is not found.
        if (App.Components().Find(std::string_view("Monster")) == nullptr)
        {
            RegisterEnemyComponents(App.Components());
        }
        Bench::AddGameEntryObject(App);

        // The asset names in these rows are the ones given to the loader below; a name changed in
        // one place has to change in the other.
        Root->DataTable().CreateDataTableFromText<DREntity>(
            "Entity", "\t10001\tmonster\tBenchMonster\n\t2\ttarget\tBenchTarget\n\t24\tspark\tBenchSpark\n");
        Root->DataTable().CreateDataTableFromText<DREffect>("Effect", "\t24\tspark\t0.5\n");
        Root->DataTable().CreateDataTableFromText<DRMonster>(
            "Monster", "\t10001\tbrawler\t10001\t2\t30\t50\t20\t240\t40\t0.5\t40\t3\t12\t2.2\t1\t30\thead\n");
        Loader.Add(AssetUtility::GetEntityAsset("BenchMonster"), MonsterTemplate);
        Loader.Add(AssetUtility::GetEntityAsset("BenchTarget"), R"({"name": "Target", "tag": "Player"})");
        Loader.Add(AssetUtility::GetEntityAsset("BenchSpark"), R"({"name": "Spark"})");

        const int building = Constant::Layer::BuildingLayer();
        // The ground is 1 thick and centred at -0.5, which puts its top at height 0. The buildings
        // are 10 high and centred at 5, so they stand on it. Each covers 15 to 35 from the middle
        // along both axes, which leaves an open cross 30 wide where the target and the near
        // monsters are.
        AddBlock(scene, Engine::Vec3(0.0f, -0.5f, 0.0f), Engine::Vec3(120.0f, 1.0f, 120.0f), building);
        for (float x : {-25.0f, 25.0f})
        {
            for (float z : {-25.0f, 25.0f})
            {
                AddBlock(scene, Engine::Vec3(x, 5.0f, z), Engine::Vec3(20.0f, 10.0f, 20.0f), building);
            }
        }
        Engine::NavMeshSceneOptions options;
        // Only the building layer goes into the mesh, and the ground is on that layer too. Without
        // it there would be no floor to walk on.
        options.LayerMask = 1u << building;
        App.GetSubsystem<Engine::NavigationSystem>()->SetNavMesh(
            scene, Engine::NavMeshBuilder::Bake(Engine::CollectNavMeshInput(scene, options)).Mesh);

        Framework::EntityManager& entities = Root->Entity();
        const int targetId = EntityExtension::GenerateSerialId(entities);
        entities.ShowEntity<Target>(targetId, AssetUtility::GetEntityAsset("BenchTarget"), "Player", 0,
                                    Engine::UserData(std::make_shared<TargetData>(targetId)));
        // Stored before the monsters are shown, so the id is already there when their logic first
        // runs.
        Root->DataNode().SetInt(Constant::DataNode::PlayerId, targetId);
        Root->DataNode().SetInt(Constant::DataNode::GameMode, ToValue(GameMode::Simple));

        const DRMonster& row = *Root->DataTable().GetDataTable<DRMonster>()->GetDataRow(10001);
        // The block has no spawn points: each monster says so and stands where its data puts it.
        Engine::Log::SetConsoleEnabled(false);
        for (int i = 0; i < Monsters; ++i)
        {
            auto data = std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(entities), row);
            // Even monsters stand at radius 6 and odd ones at 48, within the ground's reach of 60.
            // A step of 0.157 radians spreads the 40 over one full turn (40 * 0.157 = 6.28).
            // Monster 10, for example, has angle 1.57 and radius 6 and stands at about (0, 0.5,
            // 6).
            const float radius = i % 2 == 0 ? 6.0f : 48.0f;
            const float angle = static_cast<float>(i) * 0.157f;
            data->SetPosition(Engine::Vec3(radius * std::cos(angle), 0.5f, radius * std::sin(angle)));
            MonsterExtension::ShowMonster(entities, data);
        }
        Loader.Pump();
        // Switched back on only after the pump, so that messages logged while the loads are served
        // stay quiet as well.
        Engine::Log::SetConsoleEnabled(true);
        // Lets the crowd spread out and start fighting before anything is timed.
        App.RunFrames(300);
    }

    // Makes a block of collider only, with nothing to draw. The size is the full extent and the
    // centre is the middle of the box, not its foot.
    static void AddBlock(Engine::Scene& scene, const Engine::Vec3& centre, const Engine::Vec3& size,
                         int layer)
    {
        Engine::GameObject& block = scene.CreateGameObject("Block");
        block.SetLayer(layer);
        block.GetTransform().SetPosition(centre);
        block.AddComponent<Engine::BoxCollider>().SetSize(size);
    }
};
} // namespace

// One frame of a street fight: 40 monsters patrolling, chasing and striking on the nav mesh with
// their bodies, animators and minimap markers.
static void BM_MonsterStreetFrame(benchmark::State& state)
{
    Street street;
    Bench::TickFrames(state, street.App);
    // The number put up at the start, not a count of those still there at the end.
    state.counters["monsters"] = Monsters;
}
BENCHMARK(BM_MonsterStreetFrame)->Unit(benchmark::kMicrosecond);

// The patrol of every monster alone (what the entity update adds per frame).
static void BM_MonsterPatrol(benchmark::State& state)
{
    Street street;
    std::vector<Framework::Entity*> shown;
    street.Root->Entity().GetEntities(AssetUtility::GetEntityAsset("BenchMonster"), shown);
    std::vector<MonsterBase*> monsters;
    for (Framework::Entity* entity : shown)
    {
        // An unchecked cast: it holds as long as the entities shown from this asset have a logic
        // derived from MonsterBase.
        monsters.push_back(static_cast<MonsterBase*>(entity->Logic()));
    }
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        Bench::AllocationScope scope;
        // The application is not ticked inside the loop, so physics, agents and animators stand
        // still between passes and the time is that of the Patrol calls. It also lets the pointers
        // gathered above be used throughout.
        for (MonsterBase* monster : monsters)
        {
            monster->Patrol();
        }
        allocs += scope.Stop();
    }
    // Counted for a pass over the whole crowd, not for one monster: with 40 monsters, two
    // allocations each would read as 80.
    state.counters["allocs_per_pass"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["monsters"] = static_cast<double>(monsters.size());
}
BENCHMARK(BM_MonsterPatrol)->Unit(benchmark::kMicrosecond);
