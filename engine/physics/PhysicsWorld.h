#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{
class Collider;
class Component;
class PhysicsSystem;
class Rigidbody;
class Scene;
struct BodyProxy;
struct ColliderProxy;

// The physics of one scene (on Bullet): its colliders, bodies and characters, the fixed step,
// trigger contacts and queries. Owned by the PhysicsSystem, made when its scene is created and
// gone when the scene unloads; components join and leave it through the PhysicsSystem.
//
// Queries see colliders where the last physics step left them (bodies, script-moved colliders);
// characters are current after each Move; colliders that join are placed at once. SyncTransforms
// brings script-moved colliders up to date before a query if it must see them now.
// Steady-state steps and queries allocate nothing: every buffer is kept and reused.
class PhysicsWorld
{
  public:
    PhysicsWorld(PhysicsSystem& system, Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& GetScene() const;
    PhysicsSystem& System() const;

    // Membership. Remove with `silently` drops trigger contacts without exit callbacks.
    void Add(Collider& collider);
    void Remove(Collider& collider, bool silently);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // Members whose object is in `scene` (or, with scene null, whose object moved to another scene
    // since it joined), colliders and bodies alike.
    void CollectMembers(const Scene* scene, std::vector<Component*>& out) const;
    // Drops every member silently (the scene is going away).
    void RemoveAll();
    void LayerMatrixChanged();

    // One fixed step: follow moved transforms, simulate, move transforms of bodies, find trigger
    // contacts. DispatchTriggers then delivers the callbacks (kept apart so that every world has
    // stepped before any game code runs).
    void Step(float dt);
    void DispatchTriggers();
    void SyncTransforms();

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                 QueryTriggers triggers, RaycastHit* hit);
    // Every collider the ray enters, nearest first; `out` is cleared first. Returns the count.
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                   QueryTriggers triggers, std::vector<RaycastHit>& out);
    // Colliders touching the sphere, in creation order; `out` is cleared first.
    int OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask, QueryTriggers triggers,
                      std::vector<Collider*>& out);
    bool CheckSphere(const Vec3& centre, float radius, std::uint32_t layerMask, QueryTriggers triggers);
    bool CheckCapsule(const Vec3& p0, const Vec3& p1, float radius, std::uint32_t layerMask,
                      QueryTriggers triggers);

    // Character support: an upright capsule (segment half-length halfHeight) swept from one centre
    // to another against solid colliders of the mask, ignoring one collider and hits that do not
    // oppose the motion.
    struct SweepResult
    {
        bool Hit = false;
        float Distance = 0.0f;
        Vec3 Normal{0.0f}; // from the surface towards the capsule
        Vec3 Point{0.0f};
    };
    SweepResult SweepCapsule(float radius, float halfHeight, const Vec3& from, const Vec3& to,
                             std::uint32_t layerMask, const Collider* ignore);
    struct Contact
    {
        Vec3 Normal{0.0f};     // pushes the capsule out
        float Distance = 0.0f; // negative when overlapping
    };
    // Solid colliders nearer than `reach` to the upright capsule at `centre`.
    int CapsuleContacts(float radius, float halfHeight, const Vec3& centre, float reach,
                        std::uint32_t layerMask, const Collider* ignore, Contact* out, int maxCount);
    // A character moved its transform: place its collider now.
    void CharacterMoved(Collider& character);

    void AppendDebugLines(std::vector<DebugLine>& out) const;
    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    // Access for the components, through the record the world gave them.
    static PhysicsWorld& Of(const ColliderProxy& proxy);
    static Rigidbody* AttachedBody(const ColliderProxy& proxy);
    static void ColliderShapeChanged(ColliderProxy& proxy);
    static void BodySettingsChanged(BodyProxy& proxy);
    static Vec3 BodyVelocity(const BodyProxy& proxy);
    static void SetBodyVelocity(BodyProxy& proxy, const Vec3& velocity);
    static Vec3 BodyAngularVelocity(const BodyProxy& proxy); // radians per second
    static void SetBodyAngularVelocity(BodyProxy& proxy, const Vec3& radiansPerSecond);
    static void AddBodyForce(BodyProxy& proxy, const Vec3& force, ForceMode mode);
    static bool BodySleeping(const BodyProxy& proxy);
    static void WakeBody(BodyProxy& proxy);
    static Vec3 BodyCenterOfMass(const BodyProxy& proxy);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};
} // namespace Engine
