#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavMeshSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine
{
struct NavBakeResult
{
    std::shared_ptr<NavMesh> Mesh; // null on failure
    std::string Error;
    explicit operator bool() const { return Mesh != nullptr; }
};

enum class NavMeshOrigin : std::uint8_t
{
    Loaded, // the file beside the scene was up to date
    Baked,  // baked now (no file, stale or damaged file) and saved
};

struct NavLoadOrBakeResult
{
    std::shared_ptr<NavMesh> Mesh;
    std::string Error;
    NavMeshOrigin Origin = NavMeshOrigin::Baked;
    explicit operator bool() const { return Mesh != nullptr; }
};

// Bakes navigation meshes from world-space triangles with Recast.
//
// The mesh is tiled: the world is cut into square tiles of Settings.TileSize cells, each built on
// its own (in parallel on several threads) and joined by Detour. A 500 m city at 0.3 m cells is
// some 2.8 million cells; one solo heightfield of that size costs a lot of memory and runs on one
// core, while tiles of 64 cells keep each build small, spread over the cores and give the same
// paths. Tiles are added to the mesh in a fixed order, so a bake gives the same bytes whatever the
// number of threads.
class NavMeshBuilder
{
  public:
    static NavBakeResult Bake(const NavMeshInput& input, const NavMeshSettings& settings = {});
    // Names a bake: geometry and settings together. Stored in the mesh and its file.
    static std::uint64_t SourceHash(const NavMeshInput& input, const NavMeshSettings& settings);
    // Loads the file when it was baked from this input and these settings, else bakes and saves it
    // (a failed save is logged; the fresh mesh is still returned).
    static NavLoadOrBakeResult LoadOrBake(const std::filesystem::path& path, const NavMeshInput& input,
                                          const NavMeshSettings& settings = {});
};
} // namespace Engine
