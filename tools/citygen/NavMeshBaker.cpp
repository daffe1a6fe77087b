#include "tools/citygen/NavMeshBaker.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace Tools::CityGen
{
namespace
{
void AddBox(Engine::NavMeshInput& input, const Box& box, Engine::NavArea area)
{
    const Vec3d c = box.Centre();
    const Vec3d s = box.Size();
    input.AddBox(Engine::Vec3(static_cast<float>(c.X), static_cast<float>(c.Y), static_cast<float>(c.Z)),
                 Engine::Vec3(static_cast<float>(s.X / 2.0), static_cast<float>(s.Y / 2.0), static_cast<float>(s.Z / 2.0)),
                 area);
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
    const Rect inside{g.MinX - p.EdgeStripWidth, g.MinZ - p.EdgeStripWidth, g.MaxX + p.EdgeStripWidth, g.MaxZ + p.EdgeStripWidth};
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

bool NavMeshBaker::BakeAndSave(const CityLayout& city, const std::filesystem::path& path, NavBakeReport& report)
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
