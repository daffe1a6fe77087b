// Baked navigation mesh data (*.navmesh); a mesh that loads is also queried, since whatever the
// checks let through is what Detour then walks.
#include "engine/navigation/NavMesh.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::NavMeshLoadResult loaded = Engine::NavMesh::FromBytes(Fuzz::Text(data, size), "Fuzz.navmesh");
    if (!loaded)
    {
        return 0;
    }
    const Engine::NavMesh& mesh = *loaded.Mesh;
    std::vector<Engine::Vec3> corners;
    const Engine::Vec3 points[] = {{0, 0, 0}, {20, 0, 20}, {-30, 1, 15}, {5, 0, -40}};
    for (const Engine::Vec3& from : points)
    {
        Engine::Vec3 nearest;
        (void)mesh.FindNearestPoint(from, Engine::NavMesh::DefaultExtents(), nearest);
        (void)mesh.FindPath(from, points[3], corners);
    }
    (void)mesh.PolygonCount();
    return 0;
}
