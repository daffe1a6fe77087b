/*
 * Provides the fixture the physics tests build on: an application with one scene, named layers,
 * and helpers that place objects, boxes, balls and a ground. Tests create what they need, call Run
 * to advance time in fixed frames, and read the results from the returned references or from a
 * TriggerLog, which appends the callbacks it receives to a list the test holds.
 */
#pragma once

#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PhysicsTest
{
using namespace Engine;

inline constexpr float kFrame = 0.02f; // one fixed step per tick

// Writes the trigger callbacks it gets as "Enter:other", "Stay:other", "Exit:other".
struct TriggerLog : Behaviour
{
    explicit TriggerLog(std::vector<std::string>* log) : Log(log) {}
    // Not owned: the vector has to outlive the callbacks that write to it.
    std::vector<std::string>* Log;
    void Note(const char* what, Collider& other)
    {
        Log->push_back(std::string(what) + ":" + other.GetGameObject().Name());
    }
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
};

// A small scene with a few layers named as the game names them.
struct PhysicsScene : ::testing::Test
{
    Application app;
    // Declared after app, since members are initialised in order and this one calls into it.
    Scene& scene = app.CreateScene("Physics");
    int monster = 8;
    int freeMan = 9;
    int building = 10;

    PhysicsScene()
    {
        app.Layers().SetName(monster, "Monster");
        app.Layers().SetName(freeMan, "FreeMan");
        app.Layers().SetName(building, "Building");
    }

    PhysicsSystem& System() { return *app.GetSubsystem<PhysicsSystem>(); }

    GameObject& Object(const std::string& name, const Vec3& position, int layer = 0)
    {
        GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        go.SetLayer(layer);
        return go;
    }

    // Size is the full extent, with the position at its middle.
    BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0)
    {
        GameObject& go = Object(name, position, layer);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // A flat ground whose top is at y = 0.
    BoxCollider& Ground(float halfSize = 20.0f)
    {
        return Box("Ground", Vec3(0, -0.5f, 0), Vec3(halfSize * 2, 1, halfSize * 2), building);
    }

    // Returns the body, not the collider; the sphere is reached through the body's object.
    Rigidbody& Ball(const std::string& name, const Vec3& position, float radius = 0.5f)
    {
        GameObject& go = Object(name, position);
        go.AddComponent<SphereCollider>().SetRadius(radius);
        return go.AddComponent<Rigidbody>();
    }

    // Time passes in frames of 0.02 s, so 50 steps make one second.
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            app.Tick(kFrame);
        }
    }
};
} // namespace PhysicsTest
