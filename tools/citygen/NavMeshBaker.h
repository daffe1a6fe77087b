#pragma once

#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavMeshSettings.h"
#include "tools/citygen/CityLayout.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Tools::CityGen
{
struct NavBakeReport
{
    std::uint64_t SourceHash = 0;
    int Tiles = 0;
    int Polygons = 0;
    std::string Error; // empty on success
};

// Bakes the monsters' navigation mesh of a city plan and saves it beside the scene. The input is
// the scene's solid geometry: ground, streets, block grounds and promenades inside the wall as
// walkable ground; buildings, furniture, trunks, walls and water basins as obstacles.
class NavMeshBaker
{
  public:
    // Ground monsters: about 1.2 m wide, 2 m tall, stepping over kerbs.
    static Engine::NavMeshSettings Settings();
    static Engine::NavMeshInput Input(const CityLayout& city);
    // False with report.Error when the bake or the save fails.
    static bool BakeAndSave(const CityLayout& city, const std::filesystem::path& path, NavBakeReport& report);
};
} // namespace Tools::CityGen
