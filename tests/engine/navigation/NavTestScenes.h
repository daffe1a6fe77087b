#pragma once

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshInput.h"

#include <memory>

namespace NavTest
{
// Ground 60 x 60 with its top at y = 0, and a wall 20 long, 1 thick and 4 high across the middle
// (x from -10 to 10 at z = 0).
inline Engine::NavMeshInput WallScene()
{
    using namespace Engine;
    NavMeshInput input;
    input.AddBox({0.0f, -0.5f, 0.0f}, {30.0f, 0.5f, 30.0f}, NavArea::Walkable);
    input.AddBox({0.0f, 2.0f, 0.0f}, {10.0f, 2.0f, 0.5f}, NavArea::Obstacle);
    return input;
}

// Baked once for every test of the run.
inline std::shared_ptr<Engine::NavMesh> WallMesh()
{
    static std::shared_ptr<Engine::NavMesh> s_Mesh = Engine::NavMeshBuilder::Bake(WallScene()).Mesh;
    return s_Mesh;
}
} // namespace NavTest
