#pragma once

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSceneSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/ComponentRegistry.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREffect.h"
#include "game/data/DREntity.h"
#include "game/data/DRMonster.h"
#include "game/data/DRSound.h"
#include "game/data/DataTableUtility.h"
#include "game/enemies/EnemySetup.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterData.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/TargetableObject.h"
#include "game/entities/TargetableObjectData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/player/PlayerComponents.h"
#include "tests/game/support/GameFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace MonsterTests
{
using namespace Quorvane;

class StandInData final : public TargetableObjectData
{
  public:
    StandInData(int entityId, int hp, int defense)
        : TargetableObjectData(entityId, 1, CampType::Player), m_MaxHP(hp)
    {
        SetHP(hp);
        Defense = defense;
    }
    int MaxHP() const override { return m_MaxHP; }
    void SetMaxHP(int maxHP) override { m_MaxHP = maxHP; }

  private:
    int m_MaxHP;
};

// Stands in for the fighter: a targetable object tagged "Player" on the player layer that takes the
// damage it is given.
class PlayerStandIn final : public TargetableObject
{
  public:
    std::vector<int> Hits;

    ImpactData GetImpactData() const override
    {
        const TargetableObjectData* data = GetTargetableObjectData();
        return ImpactData(CampType::Player, data->HP(), data->AttackPower, data->Defense);
    }
    void OnApplyDamage(Entity* /*attacker*/, int damageHp, bool /*isPlayAnimation*/) override
    {
        Hits.push_back(damageHp);
        GetTargetableObjectData()->SetHP(GetTargetableObjectData()->HP() - damageHp);
    }
};

// A ground monster that tells the test when its attacks fall due and how long it stood striking.
class TestMonster final : public Monster
{
  public:
    struct DueAttack
    {
        float Cd;             // the pause that ran out
        float StrikingBefore; // seconds of striking up to and including this frame
    };
    std::vector<DueAttack> DueAttacks;
    float StrikingSeconds = 0.0f;
    bool StrikingThisFrame = false;
    // Puts layer 1 into "Attack1" when an attack falls due, as if the last one still played.
    bool PlayAttackStateWhenDue = false;

    void OnTryAttack() override
    {
        // TryAttack has already counted this frame; Patrol below counts it after the call.
        DueAttacks.push_back({CurrentAttackCd(), StrikingSeconds + Time().DeltaTime()});
        if (PlayAttackStateWhenDue)
        {
            MonsterAnimator()->Play("Attack1", 1);
        }
    }
    // Striking is the branch that stands still ("MoveSpeed" 0) and counts towards the next attack.
    void Patrol() override
    {
        Engine::Animator* animator = MonsterAnimator();
        animator->SetFloat("MoveSpeed", -1.0f);
        Monster::Patrol();
        StrikingThisFrame = animator->GetFloat("MoveSpeed") == 0.0f;
        if (StrikingThisFrame)
        {
            StrikingSeconds += Time().DeltaTime();
        }
    }
};

// The action layer of the test controller: every state the monster tests or triggers, entered at
// once; "Attack1" plays a one-second clip whose "Check4Hit" at 0.5 s lands the blow.
inline const char* TestController = R"({
  "parameters": [
    {"name": "MoveSpeed", "type": "float"}, {"name": "Attack1", "type": "trigger"},
    {"name": "Attacked1", "type": "trigger"}, {"name": "Attacked2", "type": "trigger"},
    {"name": "Die", "type": "trigger"}, {"name": "KnockDown_Up", "type": "trigger"},
    {"name": "KnockDown_Down", "type": "trigger"}, {"name": "KnockDown_End", "type": "trigger"},
    {"name": "StandUp", "type": "trigger"}, {"name": "KnockDie", "type": "trigger"},
    {"name": "Skill1", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]},
    {"name": "Action", "defaultState": "Empty",
     "states": [
       {"name": "Empty", "transitions": [
         {"to": "Attack1", "duration": 0, "conditions": [{"parameter": "Attack1", "mode": "trigger"}]},
         {"to": "Attacked1", "duration": 0, "conditions": [{"parameter": "Attacked1", "mode": "trigger"}]},
         {"to": "Attacked2", "duration": 0, "conditions": [{"parameter": "Attacked2", "mode": "trigger"}]}]},
       {"name": "Attack1",
        "clip": {"name": "Attack1", "duration": 1, "loop": false, "tracks": [],
                 "events": [{"time": 0.5, "method": "Check4Hit"}]},
        "transitions": [{"to": "Empty", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
       {"name": "Attacked1"}, {"name": "Attacked2"}, {"name": "Die"}, {"name": "KnockDown_Up"},
       {"name": "KnockDown_Down"}, {"name": "KnockDown_End"}, {"name": "StandUp"}, {"name": "KnockDown_End_Die"}],
     "anyStateTransitions": [
       {"to": "Die", "duration": 0, "conditions": [{"parameter": "Die", "mode": "trigger"}]},
       {"to": "KnockDown_Up", "duration": 0, "conditions": [{"parameter": "KnockDown_Up", "mode": "trigger"}]},
       {"to": "KnockDown_Down", "duration": 0, "conditions": [{"parameter": "KnockDown_Down", "mode": "trigger"}]},
       {"to": "KnockDown_End", "duration": 0, "conditions": [{"parameter": "KnockDown_End", "mode": "trigger"}]},
       {"to": "StandUp", "duration": 0, "conditions": [{"parameter": "StandUp", "mode": "trigger"}]},
       {"to": "KnockDown_End_Die", "duration": 0, "conditions": [{"parameter": "KnockDie", "mode": "trigger"}]}]}
  ]
})";

// A level of the city in small: ground 60 x 60 (top at y = 0) and a wall 20 long, 1 thick and 4 high
// across the middle (x from -10 to 10 at z = 0), both static on the "Building" layer, with the nav
// mesh baked from them; the player stand-in and ground monsters of a test template (capsule 1.6 x
// 0.5, body, agent, the test controller, one weapon point, the "MonsterMap" marker).
class MonsterScene : public ::testing::Test
{
  protected:
    static constexpr const char* MonsterAsset = "TestMonster";
    static constexpr const char* PlayerAsset = "TestPlayer";
    static constexpr int MonsterRow = 10001;

    explicit MonsterScene(GameTests::GameFixtureOptions gameOptions = {}) : game(gameOptions)
    {
        Engine::ComponentRegistry& registry = game.App.Components();
        if (registry.Find(std::string_view("Monster")) == nullptr)
        {
            RegisterEnemyComponents(registry);
        }
        RegisterPlayerComponents(registry); // the weapon points
        game.AddAuthoredTable<DRMonster>("Monster");
        game.AddAuthoredTable<DRSound>("Sound");
        game.AddTable<DREntity>("Entity", "\t10001\tmonster\tTestMonster\n\t24\tspark\tTestSpark\n"
                                          "\t2\tplayer\tTestPlayer\n\t25\tbullet\tTestBullet\n"
                                          "\t27\tboom\tTestBoom\n");
        game.AddTable<DREffect>("Effect", "\t24\tspark\t0.5\n");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestSpark"), R"({"name": "Spark"})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestBoom"), R"({"name": "Boom"})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset(PlayerAsset),
                                R"({"name": "Player", "tag": "Player", "layer": "Player"})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset(MonsterAsset), std::string(R"({"name": "Monster",
            "components": [
              {"type": "CapsuleCollider", "center": [0, 0.8, 0], "radius": 0.5, "height": 1.6},
              {"type": "Rigidbody", "mass": 100, "freezeRotation": true},
              {"type": "NavMeshAgent", "radius": 0.5, "height": 1.6}],
            "children": [
              {"name": "Model", "components": [{"type": "Animator", "controller": )") +
                                                                                TestController + R"(},
                                               {"type": "MeshRenderer", "mesh": "Cube"}]},
              {"name": "Gun", "position": [0, 1, 0.6], "components": [{"type": "WeaponPoint"}]},
              {"name": "MonsterMap", "components": [{"type": "MonsterMap"}]}]})");

        const int building = Constant::Layer::BuildingLayer();
        AddBlock("Ground", Engine::Vec3(0.0f, -0.5f, 0.0f), Engine::Vec3(60.0f, 1.0f, 60.0f), building);
        AddBlock("Wall", Engine::Vec3(0.0f, 2.0f, 0.0f), Engine::Vec3(20.0f, 4.0f, 1.0f), building);
        Engine::NavMeshSceneOptions options;
        options.LayerMask = 1u << building;
        auto baked = Engine::NavMeshBuilder::Bake(Engine::CollectNavMeshInput(game.MainScene, options));
        EXPECT_TRUE(baked) << baked.Error;
        game.App.GetSubsystem<Engine::NavigationSystem>()->SetNavMesh(game.MainScene, baked.Mesh);

        GameEntry::DataNode().SetInt(Constant::DataNode::GameMode, ToValue(GameMode::Simple));
        GameEntry::DataNode().SetInt(Constant::DataNode::EnemyCount, 10);
    }

    Engine::GameObject& AddBlock(const char* name, const Engine::Vec3& centre, const Engine::Vec3& size,
                                 int layer)
    {
        Engine::GameObject& block = game.MainScene.CreateGameObject(name);
        block.SetLayer(layer);
        block.GetTransform().SetPosition(centre);
        block.AddComponent<Engine::BoxCollider>().SetSize(size);
        return block;
    }

    // The monster data of authored row 10001 at a position, adjusted by the test.
    std::shared_ptr<MonsterData> Data(const Engine::Vec3& position,
                                      const std::function<void(MonsterData&)>& adjust = {})
    {
        const DRMonster* row = DataTableUtility::GetData<DRMonster>(GameEntry::DataTable(), MonsterRow);
        auto data =
            std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(GameEntry::Entity()), *row);
        data->SetPosition(position);
        if (adjust)
        {
            adjust(*data);
        }
        return data;
    }

    // Shows a test monster now (its template is loaded in the same call).
    TestMonster& ShowMonster(std::shared_ptr<MonsterData> data)
    {
        const int id = data->Id();
        GameEntry::Entity().ShowEntity<TestMonster>(id, AssetUtility::GetEntityAsset(MonsterAsset), "Monster",
                                                    0, Engine::UserData(std::move(data)));
        game.Assets.Pump();
        Framework::Entity* entity = GameEntry::Entity().GetEntity(id);
        EXPECT_NE(entity, nullptr);
        return *static_cast<TestMonster*>(entity->Logic());
    }
    TestMonster& ShowMonster(const Engine::Vec3& position,
                             const std::function<void(MonsterData&)>& adjust = {})
    {
        return ShowMonster(Data(position, adjust));
    }

    // Shows the player stand-in and names it in the data node "PlayerId".
    PlayerStandIn& ShowPlayer(const Engine::Vec3& position, int hp = 500, int defense = 20)
    {
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        auto data = std::make_shared<StandInData>(id, hp, defense);
        data->SetPosition(position);
        GameEntry::Entity().ShowEntity<PlayerStandIn>(id, AssetUtility::GetEntityAsset(PlayerAsset), "Player",
                                                      0, Engine::UserData(data));
        game.Assets.Pump();
        GameEntry::DataNode().SetInt(Constant::DataNode::PlayerId, id);
        return *static_cast<PlayerStandIn*>(GameEntry::Entity().GetEntity(id)->Logic());
    }

    // Runs frames until the condition holds; false when `seconds` ran out first.
    bool RunUntil(const std::function<bool()>& condition, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += GameTests::GameFixture::Dt)
        {
            if (condition())
            {
                return true;
            }
            game.Frame();
        }
        return condition();
    }

    static bool InAction(const MonsterBase& monster, const char* state)
    {
        const Engine::Animator* animator = monster.MonsterAnimator();
        return animator->IsInState(1, state) || animator->GetNextStateName(1) == state;
    }

    GameTests::GameFixture game;
};
} // namespace MonsterTests
