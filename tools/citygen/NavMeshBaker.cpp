#include "tools/citygen/NavMeshBaker.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

#include <array>

namespace Tools::CityGen
{
namespace
{
// The corners are worked out here, in doubles from the plan's half metres, rather than by the
// input's rotating box helper: its quaternion maths rounds differently from one compiler to the next,
// and the bake (and the hash the scene records) must come out the same everywhere.
void AddBox(Engine::NavMeshInput& input, const Box& box, Engine::NavArea area)
{
    const Rect& f = box.Footprint;
    std::array<Engine::Vec3, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        corners[i] = Engine::Vec3(static_cast<float>(i & 1 ? f.MaxX : f.MinX),
                                  static_cast<float>(i & 2 ? box.Top : box.Bottom),
                                  static_cast<float>(i & 4 ? f.MaxZ : f.MinZ));
    }
    // Bit 0 = +x, bit 1 = +y, bit 2 = +z; each face wound so that cross(b - a, c - a) points out.
    static constexpr std::array<std::uint32_t, 36> Triangles{
        0, 4, 6, 0, 6, 2, // -x
        1, 3, 7, 1, 7, 5, // +x
        0, 1, 5, 0, 5, 4, // -y
        2, 6, 7, 2, 7, 3, // +y
        0, 2, 3, 0, 3, 1, // -z
        4, 5, 7, 4, 7, 6, // +z
    };
    input.AddMesh(corners, Triangles, area);
}
} // namespace

Engine::NavMeshSettings NavMeshBaker::Settings()
{
    Engine::NavMeshSettings settings;
    settings.AgentRadius = 0.6f;
    settings.AgentHeight = 2.0f;
    settings.AgentMaxClimb = 0.4f;
    settings.CellSize = 0.3f;
    settings.CellHeight = 0.2f;
    return settings;
}

Engine::NavMeshInput NavMeshBaker::Input(const CityLayout& city)
{
    using Engine::NavArea;
    Engine::NavMeshInput input;
    const CityParameters& p = city.Parameters;
    // Inside the wall only: nothing walks the outskirts.
    const Rect& g = city.Grid;
    const Rect inside{g.MinX - p.EdgeStripWidth, g.MinZ - p.EdgeStripWidth, g.MaxX + p.EdgeStripWidth,
                      g.MaxZ + p.EdgeStripWidth};
    AddBox(input, {inside, -1.0, 0.0}, NavArea::Walkable);
    for (const Street& s : city.Streets)
        AddBox(input, {s.Area, -0.1, CityLayout::StreetTop}, NavArea::Walkable);
    for (const CityBlock& b : city.Blocks)
        AddBox(input, {b.Area, 0.0, p.KerbHeight}, NavArea::Walkable);
    for (const NamedRect& piece : city.Promenades)
        AddBox(input, {piece.Area, 0.0, p.KerbHeight}, NavArea::Walkable);
    for (const CityBlock& b : city.Blocks)
        for (const CityPart& part : b.Parts)
            if (part.Solid)
                AddBox(input, part.Shape, NavArea::Obstacle);
    for (const NamedBox& wall : city.Walls)
        AddBox(input, wall.Shape, NavArea::Obstacle);
    // Monsters keep out of the water: the basins carve as tall boxes.
    for (const NamedRect& pool : city.Pools)
        AddBox(input, {pool.Area, -1.0, 2.0}, NavArea::Obstacle);
    return input;
}

bool NavMeshBaker::BakeAndSave(const CityLayout& city, const std::filesystem::path& path,
                               NavBakeReport& report)
{
    const Engine::NavMeshInput input = Input(city);
    const Engine::NavMeshSettings settings = Settings();
    const Engine::NavBakeResult baked = Engine::NavMeshBuilder::Bake(input, settings);
    if (!baked)
    {
        report.Error = baked.Error;
        return false;
    }
    report.SourceHash = baked.Mesh->SourceHash();
    report.Tiles = baked.Mesh->TileCount();
    report.Polygons = baked.Mesh->PolygonCount();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return baked.Mesh->Save(path, report.Error);
}
} // namespace Tools::CityGen
