/*
 * Turns a scene's static colliders into bake triangles in one pass, keeping the order in which the
 * scene lists them.
 */
#include "engine/navigation/NavMeshSceneSource.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace Engine
{
NavMeshInput CollectNavMeshInput(const Scene& scene, const NavMeshSceneOptions& options)
{
    NavMeshInput input;
    std::vector<Collider*> colliders;
    scene.FindObjectsOfType<Collider>(colliders);
    for (Collider* c : colliders)
    {
        const GameObject& go = c->GetGameObject();
        // Layer 3 tests bit 8 of the mask.
        if (!c->Enabled() || c->IsTrigger() || c->AttachedRigidbody() ||
            (options.LayerMask & (1u << go.Layer())) == 0)
        {
            continue;
        }
        const Transform& t = go.GetTransform();
        if (auto* box = dynamic_cast<BoxCollider*>(c))
        {
            // A mirrored object has a negative scale; abs keeps the extents positive, so size 1 at
            // scale -2 gives half 1.
            const Vec3 half = glm::abs(box->Size() * t.LossyScale()) * 0.5f;
            const Vec3 centre = t.TransformPoint(box->Center());
            // Thickness is measured along the box's own y axis, before rotation, so a tilted slab
            // 0.5 thick is still ground.
            const NavArea area =
                half.y * 2.0f <= options.WalkableMaxThickness ? NavArea::Walkable : NavArea::Obstacle;
            input.AddBox(centre, half, t.Rotation(), area);
        }
        else
        {
            const Bounds b = c->WorldBounds();
            // World bounds are already axis-aligned, so no rotation is passed.
            input.AddBox(b.Center(), b.Extents(), NavArea::Obstacle);
        }
    }
    return input;
}
} // namespace Engine
