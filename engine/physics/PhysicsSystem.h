#pragma once

#include "engine/app/Subsystem.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{
class Application;
class Collider;
class Component;
class ComponentRegistry;
class PhysicsWorld;
class Rigidbody;
class Scene;

// The engine's physics: one PhysicsWorld per loaded scene (gravity from Scene::Gravity), stepped
// at every fixed step, with trigger callbacks delivered once every world has stepped. Owned by the
// Application as a subsystem; reach it with app.GetSubsystem<PhysicsSystem>() or through the
// Physics query functions.
//
// Objects of the don't-destroy scene are simulated in the active scene's world, so that things
// that outlive scenes still stand on and bump into the scene they are in; with no active scene
// they wait in a world of their own. When the active scene changes they move over (their trigger
// contacts end silently and start again with Enter).
//
// Layers collide according to a matrix (all pairs by default). Changing it re-filters every world.
class PhysicsSystem final : public Subsystem
{
  public:
    explicit PhysicsSystem(Application& app);
    ~PhysicsSystem() override;

    Application& GetApplication() const { return m_App; }

    const LayerCollisionMatrix& LayerMatrix() const { return m_Matrix; }
    bool LayersCollide(int a, int b) const { return m_Matrix.Collides(a, b); }
    void SetLayersCollide(int a, int b, bool collide);
    std::uint32_t CollisionMask(int layer) const { return m_Matrix.Mask(layer); }

    // The world that simulates objects of `scene`; null once the scene is unloading.
    PhysicsWorld* WorldFor(const Scene& scene);
    // The world of the active scene (which also holds the don't-destroy objects).
    PhysicsWorld* ActiveWorld();

    // Debug view: while on, DebugLines() holds the active world's collider outlines, refreshed
    // at each render point (allocates only while on).
    void SetDebugDrawEnabled(bool enabled);
    bool DebugDrawEnabled() const { return m_DebugDraw; }
    const std::vector<DebugLine>& DebugLines() const { return m_DebugLines; }
    void BuildDebugLines(const Scene& scene, std::vector<DebugLine>& out);

    void OnFixedStep(float dt) override;
    void OnRender() override;
    void OnSceneCreated(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

    // Used by the components.
    std::uint64_t NextCreationIndex() { return m_NextCreationIndex++; }
    void Register(Collider& collider);
    void Unregister(Collider& collider, bool silently);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Moves members to the world they now belong to (after scene changes); cheap when nothing moved.
    void RefreshHomes();

  private:
    struct WorldEntry
    {
        Scene* OwnerScene = nullptr; // null once retired during a step
        std::unique_ptr<PhysicsWorld> World;
    };
    PhysicsWorld* Find(const Scene& scene) const;
    PhysicsWorld* ChooseDontDestroyHome() const;
    void Rehome(std::vector<Component*>& members);

    Application& m_App;
    LayerCollisionMatrix m_Matrix;
    std::vector<WorldEntry> m_Worlds; // scenes in creation order, the don't-destroy scene's first
    PhysicsWorld* m_DontDestroyHome = nullptr;
    std::vector<Component*> m_Moving;
    std::vector<DebugLine> m_DebugLines;
    std::uint64_t m_NextCreationIndex = 1;
    int m_Stepping = 0;
    bool m_DebugDraw = false;
};

// Registers the physics component types by name for templates: "BoxCollider", "SphereCollider",
// "CapsuleCollider", "Rigidbody", "CharacterController".
void RegisterPhysicsComponents(ComponentRegistry& registry);
} // namespace Engine
