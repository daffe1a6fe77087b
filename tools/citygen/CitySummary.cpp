#include "tools/citygen/CitySummary.h"

#include <fmt/format.h>

namespace Tools::CityGen
{
std::string CitySummary::Describe(const CityLayout& city)
{
    std::string text;
    const Rect& g = city.Grid;
    text += fmt::format("grid x {0}..{1}, z {2}..{3}; ground x {4}..{5}, z {6}..{7}\n", g.MinX, g.MaxX, g.MinZ, g.MaxZ,
                        city.Ground.MinX, city.Ground.MaxX, city.Ground.MinZ, city.Ground.MaxZ);
    text += fmt::format("{0} x {1} blocks, {2} streets, {3} street segments\n", city.ColumnBlocks.size(),
                        city.RowBlocks.size(), city.Streets.size(), city.Segments.size());
    auto sizes = [](const std::vector<Interval>& list)
    {
        std::string s;
        for (const Interval& i : list)
            s += fmt::format(" {0}", i.Size());
        return s;
    };
    text += "block sides x:" + sizes(city.ColumnBlocks) + "\n";
    text += "block sides z:" + sizes(city.RowBlocks) + "\n";
    text += "street widths x:" + sizes(city.ColumnStreets) + "\n";
    text += "street widths z:" + sizes(city.RowStreets) + "\n";
    int heights[7] = {};
    for (const CityBlock& b : city.Blocks)
    {
        if (b.Kind != BlockKind::Buildings)
            text += fmt::format("{0}: x {1}..{2}, z {3}..{4}\n", b.Name, b.Area.MinX, b.Area.MaxX, b.Area.MinZ, b.Area.MaxZ);
        for (const CityPart& part : b.Parts)
        {
            if (part.IsBuilding)
            {
                // The building's full height: its top part ends where the next part of it begins.
                double top = part.Shape.Top;
                for (const CityPart& other : b.Parts)
                    if (other.Name.rfind(part.Name + "_", 0) == 0 && other.Name != part.Name + "_Storefront")
                        top = std::max(top, other.Shape.Top);
                const int bucket = std::min(6, static_cast<int>((top - part.Shape.Bottom) / 10.0));
                ++heights[bucket];
            }
        }
    }
    text += fmt::format("{0} buildings, {1} towers, tallest top at {2} m\n", city.BuildingCount(), city.TowerCount(),
                        city.TallestBuilding());
    text += fmt::format("heights: <10 m {0}, 10-20 {1}, 20-30 {2}, 30-40 {3}, 40-50 {4}, 50-60 {5}, 60+ {6}\n", heights[0],
                        heights[1], heights[2], heights[3], heights[4], heights[5], heights[6]);
    text += fmt::format("{0} spawn markers:\n", city.BornPoints.size());
    for (const Rect& r : city.BornPoints)
        text += fmt::format("  BornPoint at ({0}, {1}) scale ({2}, 1, {3})\n", r.CentreX(), r.CentreZ(), r.Width(), r.Depth());
    text += fmt::format("{0} water basins:\n", city.Pools.size());
    for (const NamedRect& pool : city.Pools)
        text += fmt::format("  {0}: x {1}..{2}, z {3}..{4}\n", pool.Name, pool.Area.MinX, pool.Area.MaxX, pool.Area.MinZ,
                            pool.Area.MaxZ);
    text += fmt::format("{0} civilian paths, {1} fireplug places, {2} traffic light places\n", city.Paths.size(),
                        city.Fireplugs.size(), city.TrafficLights.size());
    return text;
}
} // namespace Tools::CityGen
