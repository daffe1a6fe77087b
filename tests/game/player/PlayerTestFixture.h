/*
 * Builds a small running game around one fighter, so that tests can show it, drive its input and
 * read the events it raises. The PlayerGameOf constructor prepares tables, street and controls; a
 * test then calls Show or ShowAuthored, which replace the Player table and end in ShowFromTable,
 * where the fighter is spawned and kept in Fighter. Land, Position, Model and IsShown go through
 * that pointer, so a show call has to come first. Input enters through Stick, JumpButton and the
 * Fire helpers, and the event recorders collect what the game answers.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREntity.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRSound.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/GameEntry.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/PlayerFlyEventArgs.h"
#include "game/modes/PlayerFlyingToGroundEventArgs.h"
#include "game/modes/PlayerHpChangeEventArgs.h"
#include "game/modes/PlayerJumpEventArgs.h"
#include "game/modes/PlayerJumpToGroundEventArgs.h"
#include "game/player/Player.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerExtension.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/entities/CombatTestObjects.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace PlayerTests
{
using namespace Quorvane;

// A small fighter with every part the fighter's code looks for: a 2.2 m controller standing on its
// pivot, the model with a three-layer controller (layer 1 combat, layer 2 ground and flight; the
// attack strikes with Check4Hit at 0.25 s, taking off shows the ring), both rings with their states
// (the ring's show hides the model, its hide brings it back), two body parts, two hand effects (one
// off), a muzzle, two engines of ring 2 (off), both skill effects and a shadow marker.
inline const char* TestFighterTemplate = R"({
  "name": "Fighter", "tag": "Player", "layer": "Player",
  "components": [ {"type": "CharacterController", "center": [0, 1.1, 0], "radius": 0.5, "height": 2.2} ],
  "children": [
    {"name": "Model",
     "components": [ {"type": "Animator", "controller": {
        "parameters": [
          {"name": "MoveSpeed", "type": "float"},
          {"name": "Jump", "type": "trigger"}, {"name": "Fly", "type": "trigger"}, {"name": "Fly2", "type": "trigger"},
          {"name": "FlyToDown", "type": "trigger"}, {"name": "Down", "type": "trigger"}, {"name": "Base", "type": "trigger"},
          {"name": "Attack1", "type": "trigger"}, {"name": "Skill1", "type": "trigger"}, {"name": "Skill2", "type": "trigger"},
          {"name": "Skill3", "type": "trigger"}, {"name": "Die", "type": "trigger"}, {"name": "ReLife", "type": "trigger"}
        ],
        "layers": [
          {"name": "Base", "defaultState": "Idle", "states": [ {"name": "Idle"} ]},
          {"name": "Combat", "defaultState": "Empty",
           "anyStateTransitions": [ {"to": "Die", "conditions": [{"parameter": "Die", "mode": "trigger"}]} ],
           "states": [
            {"name": "Empty", "transitions": [
              {"to": "Attack1", "conditions": [{"parameter": "Attack1", "mode": "trigger"}], "duration": 0.05},
              {"to": "Skill1", "conditions": [{"parameter": "Skill1", "mode": "trigger"}], "duration": 0.05},
              {"to": "Skill2", "conditions": [{"parameter": "Skill2", "mode": "trigger"}], "duration": 0.05},
              {"to": "Punch3", "conditions": [{"parameter": "Skill3", "mode": "trigger"}], "duration": 0.05} ]},
            {"name": "Attack1", "clip": {"name": "Attack1", "duration": 0.5,
                                         "events": [{"time": 0.25, "method": "Check4Hit"}]},
             "transitions": [ {"to": "Empty", "hasExitTime": true, "exitTime": 1, "duration": 0.05} ]},
            {"name": "Skill1", "clip": {"name": "Skill1", "duration": 0.8},
             "transitions": [ {"to": "Empty", "hasExitTime": true, "exitTime": 1, "duration": 0.05} ]},
            {"name": "Skill2", "clip": {"name": "Skill2", "duration": 0.8},
             "transitions": [ {"to": "Empty", "hasExitTime": true, "exitTime": 1, "duration": 0.05} ]},
            {"name": "Punch3", "clip": {"name": "Punch3", "duration": 0.6},
             "transitions": [ {"to": "Empty", "hasExitTime": true, "exitTime": 1, "duration": 0.05} ]},
            {"name": "Die", "transitions": [ {"to": "Empty", "conditions": [{"parameter": "ReLife", "mode": "trigger"}]} ]}
          ]},
          {"name": "Ground", "defaultState": "Grounded", "states": [
            {"name": "Grounded", "transitions": [
              {"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "trigger"}], "duration": 0.05},
              {"to": "Fly", "conditions": [{"parameter": "Fly", "mode": "trigger"}], "duration": 0.05},
              {"to": "Fly2", "conditions": [{"parameter": "Fly2", "mode": "trigger"}], "duration": 0.05} ]},
            {"name": "Jump", "clip": {"name": "Jump", "duration": 0.3}, "transitions": [
              {"to": "Fly2", "conditions": [{"parameter": "Fly2", "mode": "trigger"}], "duration": 0.05},
              {"to": "Down", "hasExitTime": true, "exitTime": 1, "duration": 0.05} ]},
            {"name": "Down", "transitions": [
              {"to": "Grounded", "conditions": [{"parameter": "Base", "mode": "trigger"}], "duration": 0.05},
              {"to": "Fly2", "conditions": [{"parameter": "Fly2", "mode": "trigger"}], "duration": 0.05} ]},
            {"name": "Fly", "clip": {"name": "Fly", "duration": 0.4, "events": [{"time": 0, "method": "ShowRing"}]},
             "transitions": [ {"to": "Down", "conditions": [{"parameter": "FlyToDown", "mode": "trigger"}], "duration": 0.05} ]},
            {"name": "Fly2", "clip": {"name": "Fly2", "duration": 0.4, "events": [{"time": 0, "method": "ShowRing"}]},
             "transitions": [
              {"to": "Down", "conditions": [{"parameter": "FlyToDown", "mode": "trigger"}], "duration": 0.05},
              {"to": "Down", "conditions": [{"parameter": "Down", "mode": "trigger"}], "duration": 0.05} ]}
          ]}
        ]}} ],
     "children": [
       {"name": "Torso", "position": [0, 1.4, 0], "components": [ {"type": "MeshRenderer", "mesh": "Cube"}, {"type": "PlayerBody"} ]},
       {"name": "Legs", "position": [0, 0.5, 0], "components": [ {"type": "MeshRenderer", "mesh": "Cube"}, {"type": "PlayerBody"} ]},
       {"name": "HandEffect", "position": [0.5, 1.2, 0.3],
        "components": [ {"type": "WeaponEffectPoint"}, {"type": "ParticleSystem", "playOnAwake": true} ]},
       {"name": "WeaponEffect", "components": [ {"type": "ParticleSystem"}, {"type": "ParticleScale"} ]},
       {"name": "OffHandEffect", "active": false, "components": [ {"type": "WeaponEffectPoint"} ]},
       {"name": "Muzzle", "components": [ {"type": "WeaponPoint"} ]}
     ]},
    {"name": "FlyRing", "children": [
      {"name": "Body", "components": [
        {"type": "Animator", "controller": {"layers": [ {"name": "Base", "defaultState": "Idle", "states": [
          {"name": "Idle"},
          {"name": "Show", "clip": {"name": "Show", "duration": 0.3, "events": [{"time": 0.1, "method": "HideBody"}]}},
          {"name": "Hide", "clip": {"name": "Hide", "duration": 0.3, "events": [{"time": 0.1, "method": "HideRing"}]}},
          {"name": "SteelAttack", "clip": {"name": "SteelAttack", "duration": 0.3}} ]} ]}},
        {"type": "MeshRenderer", "mesh": "Cylinder"} ]} ]},
    {"name": "FlyRing2", "children": [
      {"name": "Body", "components": [
        {"type": "Animator", "controller": {"layers": [ {"name": "Base", "defaultState": "Idle", "states": [
          {"name": "Idle"},
          {"name": "Show2", "clip": {"name": "Show2", "duration": 0.3, "events": [{"time": 0.1, "method": "HideBody"}]}},
          {"name": "Hide2", "clip": {"name": "Hide2", "duration": 0.3, "events": [{"time": 0.1, "method": "HideRing"}]}},
          {"name": "SteelAttack", "clip": {"name": "SteelAttack", "duration": 0.3}} ]} ]}},
        {"type": "MeshRenderer", "mesh": "Cylinder"} ],
       "children": [
         {"name": "EngineL", "active": false, "components": [ {"type": "PlayerEngine"} ]},
         {"name": "EngineR", "active": false, "components": [ {"type": "PlayerEngine"} ]} ]} ]},
    {"name": "Effects", "children": [
      {"name": "Skill1", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
      {"name": "Skill2", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]} ]},
    {"name": "Shadow", "components": [ {"type": "ShadowProjector"} ]}
  ]
})";

// A Player row: camp Player, the given health and speeds.
struct PlayerRow
{
    // The fields are not in column order: Text writes MaxHp after the attack and the defence. A
    // new field therefore has to be placed by hand in Text as well, or the columns after it shift.
    // Since each field has a default, a test need set only the values it is about.
    int MaxHp = 500;
    float MoveSpeed = 6.0f;
    float FlySpeed = 3.0f;
    int AttackPower = 80;
    int Defense = 20;
    float MinFlyHeight = 4.0f;
    float MaxFlyHeight = 55.0f;
    float RotateSpeed = 120.0f;
    float FlyMoveSpeed = 14.0f;

    // Formats the fields as one tab-separated table line, ready for AddTable.
    std::string Text() const
    {
        // The line starts with a tab, so its first column is empty, and the id that follows must
        // stay 1 because ShowFromTable asks for row 1. std::to_string writes floats with six
        // decimals: the default row reads 1, fighter, 1, 1, 6.000000, 3.000000, 80, 20, 500,
        // 4.000000, 55.000000, 0.2, 120.000000, 14.000000.
        return "\t1\tfighter\t1\t1\t" + std::to_string(MoveSpeed) + "\t" + std::to_string(FlySpeed) + "\t" +
               std::to_string(AttackPower) + "\t" + std::to_string(Defense) + "\t" + std::to_string(MaxHp) +
               "\t" + std::to_string(MinFlyHeight) + "\t" + std::to_string(MaxFlyHeight) + "\t0.2\t" +
               std::to_string(RotateSpeed) + "\t" + std::to_string(FlyMoveSpeed) + "\n";
    }
};

// The game (a GameFixture or one built on it) with the fighter's component types, a street on the
// "Building" layer at y = 0, the kit's joystick and jump button, and recorders of the events the HUD
// listens to.
template <typename TGame> struct PlayerGameOf
{
    // The arguments go unchanged to the game's own constructor, so a test can pass
    // GameFixtureOptions here. By the time the body runs, Game and the recorders exist and the
    // GameEntry accessors used below are filled.
    template <typename... TArgs> explicit PlayerGameOf(TArgs&&... args) : Game(std::forward<TArgs>(args)...)
    {
        // The fighter templates name these types in their JSON, so they have to be registered
        // before the first template is built.
        RegisterPlayerComponents(Game.App.Components());
        // The mode is set before a fighter can be shown, so code that reads it from the data node
        // while showing one finds Simple.
        GameEntry::DataNode().SetInt("GameMode", static_cast<int>(GameMode::Simple));
        Game.template AddTable<DREntity>("Entity", "\t1\tfighter\tPlayer\n");
        Game.template AddAuthoredTable<DRSound>("Sound");

        Engine::GameObject& street = Game.MainScene.CreateGameObject("Street");
        street.SetLayer(Game.App.Layers().NameToLayer("Building"));
        // A box has its position at its centre, so a height of 1 centred at -0.5 puts the top at
        // -0.5 + 0.5 = 0. It reaches 100 m from the origin along x and z; a fighter that flies
        // farther has no street under it.
        street.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        street.AddComponent<Engine::BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});

        Engine::GameObject& joystick = Game.MainScene.CreateGameObject("Joystick");
        Stick = &joystick.AddComponent<Engine::TouchJoystick>();
        // With keyboard and gamepad off, devices of the machine running the tests cannot move the
        // stick; the test alone decides its value.
        Stick->KeyboardInput = false;
        Stick->GamepadInput = false;
        Engine::GameObject& jump = Game.MainScene.CreateGameObject("JumpBtn");
        JumpButton = &jump.AddComponent<Engine::TouchButton>();
        JumpButton->Jump = true;
        // Clearing the key does the same for the button, which then reacts to touches or to the
        // test but not to a keyboard.
        JumpButton->KeyboardKey.reset();
        // As the game form does: the jump button also tells the fighter.
        JumpButton->OnDown.AddListener([] { Fire<PlayerJumpEventArgs>(); });
    }

    // Shows the fighter of the row at the position (loaded from the template at once).
    Player& Show(const PlayerRow& row = {}, const Engine::Vec3& position = {0.0f, 0.1f, 0.0f},
                 const std::string& fighterTemplate = TestFighterTemplate)
    {
        // An earlier show may have left a table of this name, so it is dropped first. That lets
        // one test call Show again with other values.
        GameEntry::DataTable().DestroyDataTable("Player");
        Game.template AddTable<DRPlayer>("Player", row.Text());
        return ShowFromTable(position, fighterTemplate);
    }
    // The same with row 1 of the game's own Player table.
    Player& ShowAuthored(const Engine::Vec3& position, const std::string& fighterTemplate)
    {
        // This replaces the table that Show may have made, so the authored values count and not
        // those of a PlayerRow.
        GameEntry::DataTable().DestroyDataTable("Player");
        Game.template AddAuthoredTable<DRPlayer>("Player");
        return ShowFromTable(position, fighterTemplate);
    }

    // Raises an event that needs no data: it is taken from the pool and sent without a Fill. An
    // event with a payload needs its own helper, as FireFly shows.
    template <typename TEvent> static void Fire()
    {
        // The event is handed over to the event manager and is not released here; the sender is
        // null.
        GameEntry::Event().FireNow(nullptr, Framework::ReferencePool::Acquire<TEvent>());
    }
    static void FireFly(int flyIndex)
    {
        auto* e = Framework::ReferencePool::Acquire<PlayerFlyEventArgs>();
        // The pooled object must be filled before it is sent, since the handlers read the index
        // from it.
        e->Fill(flyIndex);
        GameEntry::Event().FireNow(nullptr, e);
    }

    // Frames until the fighter stands on the street (two at least, two seconds at most).
    void Land()
    {
        // These frames come before the first look at the flags, so that the controller has moved
        // at least once and its answer belongs to the present position.
        Game.Frame(2);
        // The controller reports the contact and the fighter keeps a grounded state of its own;
        // both must hold, because one may change a frame before the other. The limit of 120 frames
        // at 1/60 s is two seconds. Reaching it ends the loop without failing the test, so a test
        // that depends on the landing should check it.
        for (int i = 0;
             i < 120 && !(Fighter->GetCharacterController()->IsGrounded() && Fighter->IsGrounded()); ++i)
        {
            Game.Frame();
        }
    }

    // Spawns the fighter from row 1 of whatever Player table is present, so a caller has to create
    // that table first.
    Player& ShowFromTable(const Engine::Vec3& position, const std::string& fighterTemplate)
    {
        // The in-memory loader has to know the template before ShowPlayer asks for the asset.
        Game.Assets.SetTemplate(AssetUtility::GetEntityAsset("Player"), fighterTemplate);
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        const DRPlayer* info = GameEntry::DataTable().GetDataTable<DRPlayer>()->GetDataRow(1);
        PlayerExtension::ShowPlayer(GameEntry::Entity(), std::make_shared<PlayerData>(id, *info, position));
        // Completes the load that ShowPlayer asked for, so the entity can be looked up on the next
        // line without running a frame.
        Game.Assets.Pump();
        Framework::Entity* entity = GameEntry::Entity().GetEntity(id);
        EXPECT_NE(entity, nullptr);
        // The cast relies on ShowPlayer having given the entity Player logic. A second show points
        // Fighter at the newer one, and nothing here hides the earlier one.
        Fighter = static_cast<Player*>(entity->Logic());
        return *Fighter;
    }

    // A monster-layer target (a trigger sphere, so it never blocks the fighter) with plenty of health and
    // no defence, shown at once.
    CombatTests::Target& ShowDummy(const Engine::Vec3& position, float radius)
    {
        // The radius is part of the asset name, so each size gets a template of its own: 0.5 gives
        // Dummy0.500000.json. Dummies of equal radius share one, while a fixed name would let a
        // later size replace an earlier one.
        const std::string asset = "Assets/GameMain/Entities/Dummy" + std::to_string(radius) + ".json";
        Game.Assets.SetTemplate(asset, R"({"name": "Dummy", "layer": "Monster", "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": )" +
                                           std::to_string(radius) + "}]}");
        const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
        auto data = std::make_shared<CombatTests::TargetData>(id, CampType::Enemy, 1000, 0, 0);
        // The position is set before the data is handed to ShowEntity, so the target is placed
        // there as it is shown.
        data->SetPosition(position);
        GameEntry::Entity().ShowEntity<CombatTests::Target>(id, asset, "Monster", 0, Engine::UserData(data));
        Game.Assets.Pump();
        return *static_cast<CombatTests::Target*>(GameEntry::Entity().GetEntity(id)->Logic());
    }

    // Asks the entity manager by id, because the Fighter pointer itself is not cleared when the
    // fighter is hidden.
    bool IsShown() const { return GameEntry::Entity().HasEntity(Fighter->Id()); }
    // This is the pivot, which lies at the feet: the controller's centre at 1.1 less half its
    // height of 2.2 gives 0. On the street the y value is therefore close to 0.
    Engine::Vec3 Position() const { return Fighter->CachedTransform().Position(); }
    Engine::Animator& Model() const { return *Fighter->GetAnimator(); }

    // Must stay the first member. The recorders below take GameEntry::Event() as they are built,
    // which works only once the game has filled its accessors, and they are destroyed before the
    // game is.
    TGame Game;
    // Stick and JumpButton belong to objects of the main scene and are set by the constructor.
    Engine::TouchJoystick* Stick = nullptr;
    Engine::TouchButton* JumpButton = nullptr;
    // Null until the first show; the entity system owns the fighter, not this fixture.
    Player* Fighter = nullptr;
    FrameworkTests::EventRecorder<PlayerJumpToGroundEventArgs> JumpToGround{GameEntry::Event()};
    FrameworkTests::EventRecorder<PlayerFlyingToGroundEventArgs> FlyingToGround{GameEntry::Event()};
    FrameworkTests::EventRecorder<PlayerHpChangeEventArgs> HpChanges{GameEntry::Event()};
    FrameworkTests::EventRecorder<GameOverEventArgs> GameOvers{GameEntry::Event()};
};

using PlayerGame = PlayerGameOf<GameTests::GameFixture>;
} // namespace PlayerTests
