/*
 * Turns a finished city plan into a markdown page of figures for people to read. Describe appends
 * to one string from top to bottom: a table of totals, then tables of open blocks, spawn markers
 * and water basins. It only reads the plan and writes no file, so the caller decides where the
 * text goes. Building heights are worked out here from the parts of each block, while the building
 * and tower totals come from the plan.
 */
#include "tools/citygen/CitySummary.h"

#include <fmt/format.h>

namespace Tools::CityGen
{
namespace
{
// Joins the sizes in list order; the separator goes before an entry once the text is no longer
// empty. Sizes 60.5 and 72.5 give "60.5, 72.5", and an empty list gives an empty cell.
std::string Sizes(const std::vector<Interval>& list)
{
    std::string s;
    for (const Interval& i : list)
        s += fmt::format("{0}{1}", s.empty() ? "" : ", ", i.Size());
    return s;
}

const char* KindName(BlockKind kind)
{
    switch (kind)
    {
    case BlockKind::Plaza:
        return "plaza";
    case BlockKind::Square:
        return "square";
    case BlockKind::Park:
        return "park";
    case BlockKind::Buildings:
        break;
    }
    return "buildings";
}
} // namespace

std::string CitySummary::Describe(const CityLayout& city)
{
    std::string text = fmt::format("# The city (seed {0})\n\n", city.Parameters.Seed);
    text += "Made by `quorvane-citygen`; regenerate this file with `--manifest`.\n\n";
    const Rect& g = city.Grid;
    text += "| figure | value |\n|---|---|\n";
    text += fmt::format("| street grid (ring road's outer edges) | x {0}..{1}, z {2}..{3} |\n", g.MinX,
                        g.MaxX, g.MinZ, g.MaxZ);
    text += fmt::format("| ground | x {0}..{1}, z {2}..{3} |\n", city.Ground.MinX, city.Ground.MaxX,
                        city.Ground.MinZ, city.Ground.MaxZ);
    text += fmt::format("| blocks | {0} x {1} |\n", city.ColumnBlocks.size(), city.RowBlocks.size());
    text += fmt::format("| block sides west to east | {0} |\n", Sizes(city.ColumnBlocks));
    text += fmt::format("| block sides south to north | {0} |\n", Sizes(city.RowBlocks));
    text += fmt::format("| street widths west to east | {0} |\n", Sizes(city.ColumnStreets));
    text += fmt::format("| street widths south to north | {0} |\n", Sizes(city.RowStreets));
    text += fmt::format("| street segments | {0} |\n", city.Segments.size());

    int heights[7] = {};
    for (const CityBlock& b : city.Blocks)
    {
        for (const CityPart& part : b.Parts)
        {
            if (!part.IsBuilding)
                continue;
            // A building's height runs to the top of its highest attached part, matched by name
            // within the same block. For "B1" from 0 to 24 with "B1_Crown" up to 31 the top is 31,
            // which counts in slot 3. The underscore in the prefix keeps "B10" out, and the part
            // named exactly "B1_Storefront" is passed over.
            double top = part.Shape.Top;
            for (const CityPart& other : b.Parts)
                if (other.Name.rfind(part.Name + "_", 0) == 0 && other.Name != part.Name + "_Storefront")
                    top = std::max(top, other.Shape.Top);
            // Slots are 10 m wide and the cast drops the fraction, so exactly 20 m falls in slot
            // 2. The cap at 6 keeps the index inside the array.
            ++heights[std::min(6, static_cast<int>((top - part.Shape.Bottom) / 10.0))];
        }
    }
    text += fmt::format("| buildings | {0}, {1} of them towers |\n", city.BuildingCount(), city.TowerCount());
    text += fmt::format("| highest roof | {0} m |\n", city.TallestBuilding());
    text += fmt::format(
        "| buildings by height | below 10 m: {0}, 10-20: {1}, 20-30: {2}, 30-40: {3}, 40-50: {4}, "
        "50-60: {5} |\n",
        heights[0], heights[1], heights[2], heights[3], heights[4], heights[5] + heights[6]);
    text += fmt::format("| water basins | {0} |\n", city.Pools.size());
    text += fmt::format("| civilian paths | {0} |\n", city.Paths.size());
    text += fmt::format("| fireplug places | {0} |\n", city.Fireplugs.size());
    text += fmt::format("| traffic light places | {0} |\n", city.TrafficLights.size());

    text += "\n## Open blocks\n\n| block | kind | x | z |\n|---|---|---|---|\n";
    for (const CityBlock& b : city.Blocks)
        if (b.Kind != BlockKind::Buildings)
            text += fmt::format("| {0} | {1} | {2}..{3} | {4}..{5} |\n", b.Name, KindName(b.Kind),
                                b.Area.MinX, b.Area.MaxX, b.Area.MinZ, b.Area.MaxZ);

    text += fmt::format("\n## Spawn markers ({0})\n\n| position (x, z) | scale (x, z) |\n|---|---|\n",
                        city.BornPoints.size());
    // Written as centre and size, the way the main scene stores a marker's position and scale: x
    // 0..8 gives 4 and 8.
    for (const Rect& r : city.BornPoints)
        text += fmt::format("| {0}, {1} | {2}, {3} |\n", r.CentreX(), r.CentreZ(), r.Width(), r.Depth());

    text += "\n## Water basins\n\n| basin | x | z |\n|---|---|---|\n";
    for (const NamedRect& pool : city.Pools)
        text += fmt::format("| {0} | {1}..{2} | {3}..{4} |\n", pool.Name, pool.Area.MinX, pool.Area.MaxX,
                            pool.Area.MinZ, pool.Area.MaxZ);
    return text;
}
} // namespace Tools::CityGen
