#pragma once

#include "tools/citygen/CityLayout.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Tools::CityGen
{
// The baked navigation mesh that belongs to the scene: its asset path and the hash of the input
// it was baked from (the engine rebakes when the scene's geometry no longer gives that hash).
struct NavMeshRecord
{
    std::string Asset;
    std::uint64_t Hash = 0;
};

// Turns a city plan into the main scene file (the engine's scene template format).
//
// Object tree: "Sun", "CameraRig/Main Camera", "DefaultSpawn", "Ground", "Streets" (streets and
// "LaneLines"), "Sidewalks" (block grounds and promenades), "Blocks" (one group per block with
// an OcclusionHelper), "Waterfront" (basins on the "WaterPool" layer), "CityWall", "BornPoints",
// "Civilians/Paths", "StreetProps/Fireplugs", "StreetProps/TrafficLights". Ground, streets, block
// grounds, buildings and walls are on the "Building" layer. Top-level keys beside the objects:
// "environment" (fog and sky for the renderer; the main camera carries the same fog as fields),
// "generator" (tool, seed, changed parameters) and "navMesh" ({"asset", "hash": the source hash
// stored in the baked file as "0x..." hex, "layers": what a fallback bake at load would use}).
class MainSceneWriter
{
  public:
    static nlohmann::ordered_json Build(const CityLayout& city, const nlohmann::ordered_json& generator,
                                        const std::optional<NavMeshRecord>& navMesh);
};
} // namespace Tools::CityGen
