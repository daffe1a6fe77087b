#pragma once

#include <cstdint>
#include <string>

namespace Engine
{
// How Recast splits the walkable area into regions before making polygons.
enum class NavPartition : std::uint8_t
{
    Watershed, // best polygons, slowest; the default
    Monotone,  // fastest, long thin polygons
    Layers,    // between the two; good with many small obstacles
};

// Settings of one navigation mesh bake. Plain data with defaults that suit the city's monsters;
// distances in world units, angles in degrees. Cell sizes decide the precision (and the bake time):
// the agent radius is rounded up to whole cells, so keep CellSize at most half the radius.
struct NavMeshSettings
{
    float AgentRadius = 0.5f;          // walls are kept this far from the walkable area
    float AgentHeight = 2.0f;          // minimum clearance under overhangs
    float AgentMaxClimb = 0.4f;        // steps up to this height are walkable
    float AgentMaxSlope = 45.0f;       // steeper ground is not walkable
    float CellSize = 0.3f;             // horizontal voxel size
    float CellHeight = 0.2f;           // vertical voxel size
    int MinRegionSize = 8;             // cells (side of a square): smaller isolated islands are dropped
    int MergeRegionSize = 20;          // cells (side of a square): smaller regions merge into neighbours
    float EdgeMaxLength = 12.0f;       // longest polygon edge along walls
    float EdgeMaxError = 1.3f;         // cells: how far a simplified wall may stray from the voxels
    int MaxVertsPerPoly = 6;           // 3..6
    float DetailSampleDistance = 6.0f; // cells; 0 makes no height detail (flat ground)
    float DetailSampleMaxError = 1.0f; // cell heights
    int TileSize = 64;                 // cells per tile side
    NavPartition Partition = NavPartition::Watershed;
    // Worker threads of a bake; 0 uses the machine's cores (at most 8). Does not change the result.
    int BuildThreads = 0;

    static NavMeshSettings Default() { return {}; }

    // Hash of everything that changes the baked result (not BuildThreads).
    std::uint64_t Hash() const;
    // Empty when the settings can be baked, else what is wrong with them.
    std::string Validate() const;
};
} // namespace Engine
