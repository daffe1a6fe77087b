#pragma once

#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "game/data/AssetUtility.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/ICanAttackedObject.h"
#include "game/entities/TargetableObject.h"
#include "game/entities/TargetableObjectData.h"
#include "game/entry/GameEntry.h"
#include "game/modes/ShowTooltipEventArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/support/GameFixture.h"

#include <memory>
#include <vector>

namespace CombatTests
{
using namespace Quorvane;

// Data with freely chosen combat values. The type id is fixed at 1, since Show passes the asset
// path itself and needs no table row to find it.
class TargetData final : public TargetableObjectData
{
  public:
    TargetData(int entityId, CampType camp, int hp, int attack, int defense)
        : TargetableObjectData(entityId, 1, camp), m_MaxHP(hp)
    {
        // The initialiser list has already set m_MaxHP, so the object starts at full health.
        SetHP(hp);
        AttackPower = attack;
        Defense = defense;
    }
    int MaxHP() const override { return m_MaxHP; }
    void SetMaxHP(int maxHP) override { m_MaxHP = maxHP; }

  private:
    int m_MaxHP;
};

// One call of OnApplyDamage. Attacker is not owned and is null when a test hits without an
// attacker.
struct Hit
{
    Entity* Attacker;
    int Damage;
    bool IsPlayAnimation;
};

// A fighter or monster as the combat rules see it: subtracts the damage and dies at 0, like the
// real ones, and records what reaches it.
class Target : public TargetableObject
{
  public:
    // True makes a death skip the delay and the blinking, so the object is counted and hidden
    // within the killing call.
    bool Flicker = false;
    bool Boss = false;
    bool IgnoreDefense = false;
    // Frames a knock-down lasts.
    int KnockDownFrames = 30;

    std::vector<Hit> Hits;
    std::vector<float> KnockDownsStarted;
    int KnockDownsFinished = 0;

    bool IsFlicker() const override { return Flicker; }
    bool IsBoss() const override { return Boss; }
    bool IsIgnoreDefense() const override { return IgnoreDefense; }

    ImpactData GetImpactData() const override
    {
        // Data is null when the show was given data of another type; the impact then falls back to
        // the Unknown camp with zeros.
        const TargetableObjectData* data = GetTargetableObjectData();
        return data ? ImpactData(data->Camp(), data->HP(), data->AttackPower, data->Defense)
                    : ImpactData(CampType::Unknown, 0, 0, 0);
    }

    void OnApplyDamage(Entity* attacker, int damageHp, bool isPlayAnimation) override
    {
        TargetableObject::OnApplyDamage(attacker, damageHp, isPlayAnimation);
        Hits.push_back({attacker, damageHp, isPlayAnimation});
        TargetableObjectData* data = GetTargetableObjectData();
        // The hit points have to drop before IsDead is asked, or the killing blow would go
        // unnoticed until the next one. The data must not be null here.
        data->SetHP(data->HP() - damageHp);
        if (IsDead())
        {
            OnDead(attacker);
        }
    }

  protected:
    Engine::Routine KnockDownSequence(float force) override
    {
        // Recorded before the first wait, so a test sees the force as soon as the blow returns,
        // without running a frame.
        KnockDownsStarted.push_back(force);
        for (int i = 0; i < KnockDownFrames; ++i)
        {
            co_await Engine::NextFrame{};
        }
        // Reached only when the routine runs to its end; a cancelled knock-down counts as started
        // but not as finished.
        ++KnockDownsFinished;
    }
};

// A civilian or street prop: reacts to blows, has no hit points.
class Civilian final : public Engine::Behaviour, public ICanAttackedObject
{
  public:
    int Inits = 0;
    std::vector<Engine::Transform*> AttackedBy;

    void Init() override { ++Inits; }
    void OnAttacked(Engine::Transform& attackerTransform) override
    {
        AttackedBy.push_back(&attackerTransform);
    }
};

// A game with combat content: a body template on the "Monster" layer (a sphere collider and two
// renderers), a bare one without renderers, and a main camera under a rig.
class CombatFixture : public ::testing::Test
{
  protected:
    static constexpr const char* BodyAsset = "Assets/GameMain/Entities/CombatBody.json";
    static constexpr const char* BareAsset = "Assets/GameMain/Entities/CombatBare.json";

    CombatFixture()
    {
        game.Assets.SetTemplate(BodyAsset, R"({"name": "Body", "layer": "Monster",
            "components": [ {"type": "SphereCollider", "radius": 0.5}, {"type": "MeshRenderer", "mesh": "Cube"} ],
            "children": [ {"name": "Head", "components": [ {"type": "MeshRenderer", "mesh": "Sphere"} ]} ]})");
        game.Assets.SetTemplate(BareAsset, R"({"name": "Bare"})");
        // With the camera below a rig, its local position is an offset from the rig, and that
        // offset is what the shake test checks.
        Engine::GameObject& rig = game.MainScene.CreateGameObject("CameraRig");
        Engine::GameObject& camera = game.MainScene.CreateGameObject("Main Camera", &rig.GetTransform());
        camera.SetTag(std::string(Engine::Camera::MainCameraTag));
        camera.AddComponent<Engine::Camera>();
        MainCamera = &camera;
    }

    // Shows a target now (its template is loaded in the same call).
    Target& Show(CampType camp, int hp, int attack, int defense, const Engine::Vec3& position = {},
                 const char* asset = BodyAsset)
    {
        // ShowEntity requests the template and Pump completes the load, so GetEntity finds the
        // entity in the same call. The cast holds because the entity is shown with Target as its
        // logic type.
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        auto data = std::make_shared<TargetData>(id, camp, hp, attack, defense);
        data->SetPosition(position);
        GameEntry::Entity().ShowEntity<Target>(id, asset, "Monster", 0, Engine::UserData(data));
        game.Assets.Pump();
        Framework::Entity* entity = GameEntry::Entity().GetEntity(id);
        EXPECT_NE(entity, nullptr);
        return *static_cast<Target*>(entity->Logic());
    }

    bool IsShown(const Target& target) const { return GameEntry::Entity().HasEntity(target.Id()); }
    // -999 marks a missing node, so a count that was never set cannot pass for 0.
    int EnemyCount() const { return GameEntry::DataNode().GetInt("EnemyCount").value_or(-999); }

    GameTests::GameFixture game;
    Engine::GameObject* MainCamera = nullptr;
    // Declared after game because members are built in order and destroyed in reverse: the event
    // manager has to exist before the recorder is built on it and must outlive it.
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips{GameEntry::Event()};
};
} // namespace CombatTests
