#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine
{
class Application;
class Collider;
class Scene;

// Physics queries, one call each. Given a Scene they ask that scene's world; given the Application
// they ask the active scene's world (which also holds the don't-destroy objects). Without a physics
// subsystem they find nothing.
//
// Layer masks have bit i for layer i (the object's current layer counts). Triggers count unless
// told to be ignored. A ray that starts inside a collider does not hit that collider. Colliders
// are found where the last physics step left them; one moved by a script since then is found at
// its new place after the next step or a SyncTransforms call (characters are current after every
// Move, new and resized colliders at once). Results point at colliders that stay valid until they
// are destroyed; do not keep them across frames. Nothing here allocates once the output vectors
// have grown to their working size.
class Physics
{
  public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers, RaycastHit* hit = nullptr,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(Application& app, const Vec3& origin, const Vec3& direction,
                        float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                        RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Collide);

    // Every collider along the ray, nearest first (ties in creation order). Returns the count.
    static int RaycastAll(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                          std::uint32_t layerMask, std::vector<RaycastHit>& out,
                          QueryTriggers triggers = QueryTriggers::Collide);
    static int RaycastAll(Application& app, const Vec3& origin, const Vec3& direction, float maxDistance,
                          std::uint32_t layerMask, std::vector<RaycastHit>& out,
                          QueryTriggers triggers = QueryTriggers::Collide);

    // Colliders touching the sphere, in the order they were created. Returns the count.
    static int OverlapSphere(Scene& scene, const Vec3& centre, float radius, std::uint32_t layerMask,
                             std::vector<Collider*>& out, QueryTriggers triggers = QueryTriggers::Collide);
    static int OverlapSphere(Application& app, const Vec3& centre, float radius, std::uint32_t layerMask,
                             std::vector<Collider*>& out, QueryTriggers triggers = QueryTriggers::Collide);

    static bool CheckSphere(Scene& scene, const Vec3& centre, float radius, std::uint32_t layerMask,
                            QueryTriggers triggers = QueryTriggers::Collide);
    static bool CheckSphere(Application& app, const Vec3& centre, float radius, std::uint32_t layerMask,
                            QueryTriggers triggers = QueryTriggers::Collide);

    // Whether anything touches the capsule around the segment p0–p1.
    static bool CheckCapsule(Scene& scene, const Vec3& p0, const Vec3& p1, float radius,
                             std::uint32_t layerMask, QueryTriggers triggers = QueryTriggers::Collide);
    static bool CheckCapsule(Application& app, const Vec3& p0, const Vec3& p1, float radius,
                             std::uint32_t layerMask, QueryTriggers triggers = QueryTriggers::Collide);

    // Brings colliders moved by scripts since the last physics step to where their transforms are.
    static void SyncTransforms(Scene& scene);
    static void SyncTransforms(Application& app);
};
} // namespace Engine
