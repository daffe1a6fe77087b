#pragma once

#include "engine/navigation/NavMeshInput.h"

#include <cstdint>

namespace Engine
{
class Scene;

struct NavMeshSceneOptions
{
    // Layers whose static colliders shape the mesh.
    std::uint32_t LayerMask = ~0u;
    // A static box no thicker than this is ground (walkable); thicker boxes are obstacles that only
    // carve (buildings: their roofs never become walkable islands).
    float WalkableMaxThickness = 1.0f;
};

// The geometry a nav mesh is baked from: the enabled, solid, static colliders (no rigid body) of
// the scene's active objects on the chosen layers. Boxes go in as oriented boxes; spheres and
// capsules as obstacles of their bounds.
NavMeshInput CollectNavMeshInput(const Scene& scene, const NavMeshSceneOptions& options = {});
} // namespace Engine
