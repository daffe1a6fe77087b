/*
 * Answers each static query by finding one PhysicsWorld and passing the call on to it. The
 * overload decides which world: a Scene goes through PhysicsSystem::WorldFor, an Application
 * through ActiveWorld. Both overloads of a query share one template, where the type of the first
 * argument selects the matching WorldOf, so the two forms differ in nothing else. The world is
 * looked up again on every call and no state is kept here. Where no world is found, queries report
 * false or 0 and SyncTransforms does nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/app/Application.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{
namespace
{
PhysicsWorld* WorldOf(Scene& scene)
{
    // Null has two causes: the application has no PhysicsSystem, or the scene has no world, as
    // once it is unloading. For the don't-destroy scene the result is the world its objects live
    // in now, which can be the active scene's.
    PhysicsSystem* system = scene.GetApplication().GetSubsystem<PhysicsSystem>();
    return system ? system->WorldFor(scene) : nullptr;
}

PhysicsWorld* WorldOf(Application& app)
{
    PhysicsSystem* system = app.GetSubsystem<PhysicsSystem>();
    // ActiveWorld settles a change of active scene first, so this lookup may itself move the
    // don't-destroy objects to another world.
    return system ? system->ActiveWorld() : nullptr;
}

template <typename Where>
bool RaycastIn(Where& where, const Vec3& origin, const Vec3& direction, float maxDistance,
               std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers)
{
    PhysicsWorld* w = WorldOf(where);
    // The hit and trigger arguments swap places on the way to the world. Without a world the call
    // is skipped and the hit is left untouched, so read it only after a true result.
    return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

template <typename Where>
int RaycastAllIn(Where& where, const Vec3& origin, const Vec3& direction, float maxDistance,
                 std::uint32_t layerMask, std::vector<RaycastHit>& out, QueryTriggers triggers)
{
    // Cleared before the lookup, so that a missing world leaves an empty list and not the results
    // of the caller's previous query.
    out.clear();
    PhysicsWorld* w = WorldOf(where);
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers, out) : 0;
}

template <typename Where>
int OverlapSphereIn(Where& where, const Vec3& centre, float radius, std::uint32_t layerMask,
                    std::vector<Collider*>& out, QueryTriggers triggers)
{
    out.clear();
    PhysicsWorld* w = WorldOf(where);
    return w ? w->OverlapSphere(centre, radius, layerMask, triggers, out) : 0;
}

template <typename Where>
bool CheckSphereIn(Where& where, const Vec3& centre, float radius, std::uint32_t layerMask,
                   QueryTriggers triggers)
{
    PhysicsWorld* w = WorldOf(where);
    // A missing world reads the same as empty space: false means nothing was found touching, not
    // that a world was there to ask.
    return w && w->CheckSphere(centre, radius, layerMask, triggers);
}

template <typename Where>
bool CheckCapsuleIn(Where& where, const Vec3& p0, const Vec3& p1, float radius, std::uint32_t layerMask,
                    QueryTriggers triggers)
{
    PhysicsWorld* w = WorldOf(where);
    // The points are the ends of the inner segment, not the tips. A capsule 2 high with radius 0.5
    // standing at y = 0 has its ends at y = 0.5 and y = 1.5.
    return w && w->CheckCapsule(p0, p1, radius, layerMask, triggers);
}
} // namespace

bool Physics::Raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers)
{
    return RaycastIn(scene, origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(Application& app, const Vec3& origin, const Vec3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers)
{
    return RaycastIn(app, origin, direction, maxDistance, layerMask, hit, triggers);
}

int Physics::RaycastAll(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                        std::uint32_t layerMask, std::vector<RaycastHit>& out, QueryTriggers triggers)
{
    return RaycastAllIn(scene, origin, direction, maxDistance, layerMask, out, triggers);
}

int Physics::RaycastAll(Application& app, const Vec3& origin, const Vec3& direction, float maxDistance,
                        std::uint32_t layerMask, std::vector<RaycastHit>& out, QueryTriggers triggers)
{
    return RaycastAllIn(app, origin, direction, maxDistance, layerMask, out, triggers);
}

int Physics::OverlapSphere(Scene& scene, const Vec3& centre, float radius, std::uint32_t layerMask,
                           std::vector<Collider*>& out, QueryTriggers triggers)
{
    return OverlapSphereIn(scene, centre, radius, layerMask, out, triggers);
}

int Physics::OverlapSphere(Application& app, const Vec3& centre, float radius, std::uint32_t layerMask,
                           std::vector<Collider*>& out, QueryTriggers triggers)
{
    return OverlapSphereIn(app, centre, radius, layerMask, out, triggers);
}

bool Physics::CheckSphere(Scene& scene, const Vec3& centre, float radius, std::uint32_t layerMask,
                          QueryTriggers triggers)
{
    return CheckSphereIn(scene, centre, radius, layerMask, triggers);
}

bool Physics::CheckSphere(Application& app, const Vec3& centre, float radius, std::uint32_t layerMask,
                          QueryTriggers triggers)
{
    return CheckSphereIn(app, centre, radius, layerMask, triggers);
}

bool Physics::CheckCapsule(Scene& scene, const Vec3& p0, const Vec3& p1, float radius,
                           std::uint32_t layerMask, QueryTriggers triggers)
{
    return CheckCapsuleIn(scene, p0, p1, radius, layerMask, triggers);
}

bool Physics::CheckCapsule(Application& app, const Vec3& p0, const Vec3& p1, float radius,
                           std::uint32_t layerMask, QueryTriggers triggers)
{
    return CheckCapsuleIn(app, p0, p1, radius, layerMask, triggers);
}

void Physics::SyncTransforms(Scene& scene)
{
    // The whole world is synced, not just this scene's objects: for the don't-destroy scene that
    // includes the colliders of the scene hosting them.
    if (PhysicsWorld* w = WorldOf(scene))
    {
        w->SyncTransforms();
    }
}

void Physics::SyncTransforms(Application& app)
{
    // Reaches the active world only; another loaded scene needs the Scene overload.
    if (PhysicsWorld* w = WorldOf(app))
    {
        w->SyncTransforms();
    }
}
} // namespace Engine
