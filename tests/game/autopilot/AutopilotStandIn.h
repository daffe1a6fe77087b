/*
 * Builds a small world in which the autopilot can be tested without the game's content, and counts
 * what it does there. The constructor names the layers, lays the ground and hooks listeners to the
 * jump and attack buttons; the pilot's touches reach those buttons and raise the counters. A test
 * adds a target and any obstacles, attaches the pilot to the app and calls RunUntil, which ticks
 * frames until a condition on the counters or the scene holds. The target has to exist before the
 * first attack, because that attack measures the gap to it.
 */
#pragma once

#include "engine/app/Application.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/entry/Constant.h"
#include "tests/engine/ui/UITestHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace AutopilotTests
{
using namespace Engine;

constexpr float Frame = 1.0f / 60.0f;

// A stand-in for a run: flat ground, a fighter with a character controller driven by the real
// touch-control kit, a camera following it, a HUD laid out with the game's paths (joystick, jump,
// attack 1), and one target on the monster layer in view. Layers are named as the game names them.
struct StandIn : ::testing::Test
{
    static constexpr int MonsterLayer = 8;
    static constexpr int BuildingLayer = 10;
    static constexpr int PlayerLayer = 11;
    static constexpr int WaterLayer = 4;

    // Members are initialised in the order of declaration, and many initialisers use the ones
    // above: the scene needs the app, the joystick and the jump button need the HUD, and attack 1
    // needs its group. Moving one up would make it use a reference that is not bound yet.
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& fighter = MakeFighter();
    GameObject& hud = UITest::MakeCanvas(scene, "GameForm", 0);
    TouchJoystick& joystick = MakeJoystick();
    TouchButton& jump = MakeButton(hud, "JumpBtn", Vec2(-200.0f, 200.0f));
    GameObject& normalButtons = Group(hud, "NormalButtons");
    TouchButton& attack1 = MakeButton(Group(normalButtons, "Attack1"), "Btn", Vec2(-420.0f, 200.0f));
    // Stays null until MakeTarget is called; Gap dereferences it without a check.
    GameObject* target = nullptr;

    int jumps = 0;
    int attacks = 0;
    // Negative until the first attack, so a test that reads it should first make sure that an
    // attack happened.
    float gapAtFirstAttack = -1.0f;

    StandIn()
    {
        app.Layers().SetName(MonsterLayer, std::string(Quorvane::Constant::Layer::Monster));
        app.Layers().SetName(BuildingLayer, std::string(Quorvane::Constant::Layer::Building));
        app.Layers().SetName(PlayerLayer, std::string(Quorvane::Constant::Layer::Player));
        app.Layers().SetName(WaterLayer, std::string(Quorvane::Constant::Layer::WaterPool));
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the level on which
        // fighter and target stand.
        Box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(80.0f, 1.0f, 80.0f), BuildingLayer);
        jump.Jump = true;
        jump.OnDown.AddListener([this] { ++jumps; });
        attack1.OnDown.AddListener(
            [this]
            {
                // The old value is compared, so only the first press records the gap; later ones
                // just count.
                if (attacks++ == 0)
                {
                    gapAtFirstAttack = Gap();
                }
            });
    }

    GameObject& MakeFighter()
    {
        GameObject& go = scene.CreateGameObject("Fighter");
        go.SetTag("Player");
        go.SetLayer(PlayerLayer);
        go.GetTransform().SetPosition(Vec3(0.0f, 0.1f, 0.0f));
        auto& controller = go.AddComponent<CharacterController>();
        // With the centre at 1 and a height of 2, the capsule's lower end is at the object's
        // origin, so the fighter's position is that of its feet.
        controller.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
        controller.SetRadius(0.5f);
        controller.SetHeight(2.0f);
        // As a child of the fighter, the camera turns and moves with it: 4 up, 7 behind, tilted 20
        // degrees down. Steering therefore also changes what is in view.
        GameObject& eye = scene.CreateGameObject("Main Camera", &go.GetTransform());
        eye.SetTag(std::string(Camera::MainCameraTag));
        eye.GetTransform().SetLocalPosition(Vec3(0.0f, 4.0f, -7.0f));
        eye.GetTransform().SetLocalEulerAngles(Vec3(20.0f, 0.0f, 0.0f));
        eye.AddComponent<Camera>();
        return go;
    }

    static GameObject& Group(GameObject& parent, const std::string& name)
    {
        GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
        auto& rect = go.AddComponent<RectTransform>();
        // Anchors at opposite corners and no extra size stretch the group over its whole parent,
        // so controls inside it are laid out as if they were placed directly on the parent.
        rect.AnchorMin = Vec2(0.0f);
        rect.AnchorMax = Vec2(1.0f);
        rect.SizeDelta = Vec2(0.0f);
        return go;
    }

    TouchJoystick& MakeJoystick()
    {
        GameObject& go = UITest::MakeImage(hud, "Joystick", Vec2(200.0f), Vec2(240.0f), Vec2(0.0f));
        auto& stick = go.AddComponent<TouchJoystick>();
        stick.HorizontalSpeed = 120.0f; // the fighter's turn and walk rates
        stick.VerticalSpeed = 6.0f;
        return stick;
    }

    static TouchButton& MakeButton(GameObject& parent, const std::string& name, Vec2 position)
    {
        GameObject& go = UITest::MakeImage(parent, name, position, Vec2(160.0f), Vec2(1.0f, 0.0f));
        return go.AddComponent<TouchButton>();
    }

    GameObject& Box(const std::string& name, const Vec3& position, const Vec3& size, int layer)
    {
        GameObject& go = scene.CreateGameObject(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(position);
        go.AddComponent<BoxCollider>().SetSize(size);
        return go;
    }

    // The capsule stands on the ground, from y = 0 to 1.6 when the position is at ground level.
    // Its radius of 0.6 is repeated in Gap and must be changed there too. A second call makes the
    // new object the one that Gap measures; the earlier one stays in the scene.
    GameObject& MakeTarget(const Vec3& position)
    {
        GameObject& go = scene.CreateGameObject("Target");
        go.SetLayer(MonsterLayer);
        go.GetTransform().SetPosition(position);
        auto& capsule = go.AddComponent<CapsuleCollider>();
        capsule.SetCenter(Vec3(0.0f, 0.8f, 0.0f));
        capsule.SetRadius(0.6f);
        capsule.SetHeight(1.6f);
        target = &go;
        return go;
    }

    // From the fighter's feet to the edge of the target's body, on the ground.
    float Gap() const
    {
        // Height is left out. For a fighter at the origin and a target at (6, 0, 12) this gives
        // sqrt(36 + 144) - 0.6, about 12.8.
        const Vec3 a = fighter.GetTransform().Position();
        const Vec3 b = target->GetTransform().Position();
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)) - 0.6f;
    }

    // Runs frames until `done` holds or `seconds` have passed; true when it held.
    template <typename F> bool RunUntil(float seconds, F&& done)
    {
        // The condition is checked after each tick, never before the first one. A time shorter
        // than one frame rounds down to no frames and returns false.
        const int frames = static_cast<int>(seconds / Frame);
        for (int i = 0; i < frames; ++i)
        {
            app.Tick(Frame);
            if (done())
            {
                return true;
            }
        }
        return false;
    }
};
} // namespace AutopilotTests
