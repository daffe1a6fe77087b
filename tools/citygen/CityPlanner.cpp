/*
 * Turns a checked set of parameters into the full plan of the city. Each axis is first divided
 * into blocks and streets around the plaza; the Lay functions then cross the two divisions and
 * append their results to one shared CityLayout. Their order matters: spawn markers need the
 * street segments, while paths and props need the kinds given to the blocks. The random steps make
 * their own generators from the seed and a label, rather than passing one generator along.
 */
#include "tools/citygen/AxisPlanner.h"
#include "tools/citygen/BlockFiller.h"
#include "tools/citygen/CityLayout.h"
#include "tools/citygen/CityRandom.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Tools::CityGen
{
namespace
{
// Going through 32 unsigned bits keeps a negative seed from being sign-extended: -1 becomes
// 4294967295, not the largest 64-bit value.
std::uint64_t Seed(const CityParameters& p)
{
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.Seed));
}

// Streets run the full length of the grid and so overlap where they cross, whereas segments cover
// just the stretches between crossings. Lane lines are made from the segments and must come after
// them.
void LayStreets(CityLayout& city)
{
    const Rect& g = city.Grid;
    for (std::size_t i = 0; i < city.ColumnStreets.size(); ++i)
    {
        const Interval& x = city.ColumnStreets[i];
        // The first and last street on an axis are the ring road; LayProps relies on the same
        // rule.
        city.Streets.push_back({fmt::format("Street_NS_{0:02}", i),
                                {x.Min, g.MinZ, x.Max, g.MaxZ},
                                true,
                                i == 0 || i + 1 == city.ColumnStreets.size()});
    }
    for (std::size_t j = 0; j < city.RowStreets.size(); ++j)
    {
        const Interval& z = city.RowStreets[j];
        city.Streets.push_back({fmt::format("Street_EW_{0:02}", j),
                                {g.MinX, z.Min, g.MaxX, z.Max},
                                false,
                                j == 0 || j + 1 == city.RowStreets.size()});
    }
    // A segment is a street interval crossed with a block interval of the other axis, so a
    // crossing, which is street by street, belongs to no segment.
    for (const Interval& x : city.ColumnStreets)
    {
        for (const Interval& z : city.RowBlocks)
        {
            city.Segments.push_back({{x.Min, z.Min, x.Max, z.Max}, true, x.Size()});
        }
    }
    for (const Interval& z : city.RowStreets)
    {
        for (const Interval& x : city.ColumnBlocks)
        {
            city.Segments.push_back({{x.Min, z.Min, x.Max, z.Max}, false, z.Size()});
        }
    }
    const double half = 0.15;
    const double end = 1.5;
    int n = 0;
    for (const StreetSegment& s : city.Segments)
    {
        const Rect& a = s.Area;
        const Rect line = s.RunsNorthSouth
                              ? Rect{a.CentreX() - half, a.MinZ + end, a.CentreX() + half, a.MaxZ - end}
                              : Rect{a.MinX + end, a.CentreZ() - half, a.MaxX - end, a.CentreZ() + half};
        city.LaneLines.push_back({fmt::format("Lane_{0:03}", n++), line});
    }
}

// Distance in grid steps where a diagonal step counts as one: from column 3, row 3 to column 5,
// row 4 it is 2. A result below 2 means the same block or one touching it, corners included.
int Chebyshev(const CityBlock& a, int column, int row)
{
    return std::max(std::abs(a.Column - column), std::abs(a.Row - row));
}

// Kinds are given in the order plaza, park, squares, since each choice depends on the earlier
// ones. The contents come last because filling works from the finished kinds.
void LayBlocks(CityLayout& city, int anchorColumn, int anchorRow)
{
    const CityParameters& p = city.Parameters;
    const int columns = static_cast<int>(city.ColumnBlocks.size());
    const int rows = static_cast<int>(city.RowBlocks.size());
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            const Interval& x = city.ColumnBlocks[static_cast<std::size_t>(i)];
            const Interval& z = city.RowBlocks[static_cast<std::size_t>(j)];
            CityBlock block;
            block.Column = i;
            block.Row = j;
            block.Area = {x.Min, z.Min, x.Max, z.Max};
            block.Name = fmt::format("Block_{0:02}_{1:02}", i, j);
            if (i == anchorColumn && j == anchorRow)
            {
                block.Kind = BlockKind::Plaza;
                block.Name = "Plaza";
            }
            city.Blocks.push_back(block);
        }
    }
    // The park: the largest block two blocks away from the plaza, where it is seen early.
    CityBlock* park = nullptr;
    // The pointer into Blocks stays valid because no block is added after this point. On equal
    // areas the first block found wins, and if none lies exactly two steps away the city has no
    // park.
    for (CityBlock& b : city.Blocks)
    {
        if (Chebyshev(b, anchorColumn, anchorRow) == 2 && (!park || b.Area.Area() > park->Area.Area()))
            park = &b;
    }
    if (park)
    {
        park->Kind = BlockKind::Park;
        park->Name = "Park";
    }
    // Squares: away from the plaza, the park, the city's edge and each other.
    CityRandom random(Seed(p), "squares");
    // Rejected draws count as tries too, so a small or crowded grid ends with fewer squares than
    // asked for instead of looping forever.
    for (int made = 0, tries = 0; made < p.SquareCount && tries < 200; ++tries)
    {
        CityBlock& b =
            city.Blocks[static_cast<std::size_t>(random.Range(0, static_cast<int>(city.Blocks.size()) - 1))];
        // The same block can be drawn twice; the second time its kind is no longer Buildings and
        // it is passed over.
        if (b.Kind != BlockKind::Buildings || b.Column == 0 || b.Row == 0 || b.Column == columns - 1 ||
            b.Row == rows - 1)
            continue;
        bool crowded = Chebyshev(b, anchorColumn, anchorRow) < 2;
        // The plaza is left out here because the line above has already measured the distance to
        // it; this loop covers the park and the squares made so far.
        for (const CityBlock& other : city.Blocks)
        {
            if (other.Kind != BlockKind::Buildings && other.Kind != BlockKind::Plaza &&
                Chebyshev(b, other.Column, other.Row) < 2)
                crowded = true;
        }
        if (crowded)
            continue;
        b.Kind = BlockKind::Square;
        b.Name = fmt::format("Square_{0:02}_{1:02}", b.Column, b.Row);
        ++made;
    }
    BlockFiller::Fill(city.Blocks, p, city.DefaultSpawn);
}

void LayEdges(CityLayout& city)
{
    const CityParameters& p = city.Parameters;
    const Rect& g = city.Grid;
    const double e = p.EdgeStripWidth;
    const double t = p.WallThickness;
    struct Side
    {
        const char* Name;
        Rect Strip;
        bool AlongZ;
        Interval Run; // where basins may lie along the side
    };
    // The west and east strips reach past the grid and own the corners, while south and north span
    // only the grid's width, so no two strips overlap. Run stops at the grid's edge, which keeps
    // basins out of the corners.
    const Side sides[] = {
        {"West", {g.MinX - e, g.MinZ - e, g.MinX, g.MaxZ + e}, true, {g.MinZ, g.MaxZ}},
        {"East", {g.MaxX, g.MinZ - e, g.MaxX + e, g.MaxZ + e}, true, {g.MinZ, g.MaxZ}},
        {"South", {g.MinX, g.MinZ - e, g.MaxX, g.MinZ}, false, {g.MinX, g.MaxX}},
        {"North", {g.MinX, g.MaxZ, g.MaxX, g.MaxZ + e}, false, {g.MinX, g.MaxX}},
    };
    CityRandom random(Seed(p), "waterfront");
    for (const Side& side : sides)
    {
        std::vector<Rect> pools;
        // The lower bound of 1 keeps the division defined when no basins are wanted; the loop
        // below then does nothing.
        const double section = side.Run.Size() / std::max(1, p.PoolsPerSide);
        for (int k = 0; k < p.PoolsPerSide; ++k)
        {
            // A basin keeps 30 m from both ends of its section, so neighbours are at least 60 m
            // apart. With one basin on the default west side, the room runs from -188 to 296.
            const double from = side.Run.Min + k * section + 30.0;
            const double to = side.Run.Min + (k + 1) * section - 30.0;
            // The drawn length is cut to the whole metres available, so the start drawn below
            // never has its range reversed.
            const double length =
                std::min(random.Stepped(p.PoolLengthMin, p.PoolLengthMax, 1.0), std::floor(to - from));
            // This also catches a section with no room at all, where the length is zero or
            // negative.
            if (length < p.PoolLengthMin / 2.0)
                continue;
            const double start = random.Stepped(from, to - length, 1.0);
            // The shrink gives the margin towards the road and the wall; the two bounds along the
            // side are then replaced by the drawn position.
            Rect pool = side.Strip.Shrunk(p.PoolInset);
            if (side.AlongZ)
            {
                pool.MinZ = start;
                pool.MaxZ = start + length;
            }
            else
            {
                pool.MinX = start;
                pool.MaxX = start + length;
            }
            pools.push_back(pool);
            city.Pools.push_back({fmt::format("WaterPool_{0}_{1}", side.Name, k), pool});
        }
        int n = 0;
        // The strip is cut once all basins of the side are known, so that the paving leaves every
        // one of them open.
        for (const Rect& piece : Subtract(side.Strip, pools))
        {
            city.Promenades.push_back({fmt::format("Promenade_{0}_{1}", side.Name, n++), piece});
        }
    }
    const double h = p.WallHeight;
    // As with the strips, the west and east walls take the corners and the other two fit between
    // them, so the boxes meet without overlapping. By default the west wall covers x -306 to -304.
    city.Walls.push_back(
        {"Wall_West", {{g.MinX - e - t, g.MinZ - e - t, g.MinX - e, g.MaxZ + e + t}, 0.0, h}});
    city.Walls.push_back(
        {"Wall_East", {{g.MaxX + e, g.MinZ - e - t, g.MaxX + e + t, g.MaxZ + e + t}, 0.0, h}});
    city.Walls.push_back({"Wall_South", {{g.MinX - e, g.MinZ - e - t, g.MaxX + e, g.MinZ - e}, 0.0, h}});
    city.Walls.push_back({"Wall_North", {{g.MinX - e, g.MaxZ + e, g.MaxX + e, g.MaxZ + e + t}, 0.0, h}});
    // The ground goes on for 40 m behind the walls on every side.
    const double margin = 40.0;
    city.Ground = {g.MinX - e - t - margin, g.MinZ - e - t - margin, g.MaxX + e + t + margin,
                   g.MaxZ + e + t + margin};
}

// One marker per cell of a grid over the city, on the free street segment nearest the cell's
// centre, so that monsters appear all around the map.
void LayBornPoints(CityLayout& city)
{
    const CityParameters& p = city.Parameters;
    const Rect& g = city.Grid;
    // Marks segments by index, so two cells that are nearest to the same segment do not put their
    // markers on top of each other.
    std::vector<bool> used(city.Segments.size(), false);
    const int cells = p.BornPointGrid;
    for (int cz = 0; cz < cells; ++cz)
    {
        for (int cx = 0; cx < cells; ++cx)
        {
            // The half step gives the middle of the cell: in a 478 m wide grid of 5 cells the
            // first centre is 47.8 m from the west edge.
            const double x = g.MinX + g.Width() * (cx + 0.5) / cells;
            const double z = g.MinZ + g.Depth() * (cz + 0.5) / cells;
            std::size_t best = city.Segments.size();
            double bestDistance = std::numeric_limits<double>::max();
            for (std::size_t s = 0; s < city.Segments.size(); ++s)
            {
                const Rect& a = city.Segments[s].Area;
                const double sx = a.CentreX() - city.DefaultSpawn.X;
                const double sz = a.CentreZ() - city.DefaultSpawn.Z;
                // Measured from the segment's centre, not from the marker's edge. The root is
                // needed here because the limit is in metres; the search below can compare
                // squares.
                if (used[s] || std::sqrt(sx * sx + sz * sz) < p.BornPointMinSpawnDistance)
                    continue;
                const double dx = a.CentreX() - x;
                const double dz = a.CentreZ() - z;
                const double d = dx * dx + dz * dz;
                if (d < bestDistance)
                {
                    bestDistance = d;
                    best = s;
                }
            }
            // With no free segment far enough from the spawn, the cell goes without, so there may
            // be fewer markers than cells.
            if (best == city.Segments.size())
                continue;
            used[best] = true;
            const StreetSegment& s = city.Segments[best];
            // A 10 m street beside a 40 m block gives 6 m across and min(40 - 10, 24) = 24 m
            // along. The two sizes swap places below according to the street's direction.
            const double across = s.Width - 2.0 * p.BornPointKerbMargin;
            const double along =
                std::min((s.RunsNorthSouth ? s.Area.Depth() : s.Area.Width()) - 2.0 * p.BornPointEndMargin,
                         p.BornPointMaxLength);
            city.BornPoints.push_back(
                s.RunsNorthSouth ? Rect::FromCentre(s.Area.CentreX(), s.Area.CentreZ(), across, along)
                                 : Rect::FromCentre(s.Area.CentreX(), s.Area.CentreZ(), along, across));
        }
    }
}

// Returns the corners in order round the block, with a midpoint on sides longer than 30 m. An
// inner area of 40 by 24 m gives six points; the first is not repeated at the end.
std::vector<Vec3d> SidewalkLoop(const Rect& area, double inset, double height)
{
    const Rect r = area.Shrunk(inset);
    const Vec3d corners[] = {{r.MinX, height, r.MinZ},
                             {r.MaxX, height, r.MinZ},
                             {r.MaxX, height, r.MaxZ},
                             {r.MinX, height, r.MaxZ}};
    std::vector<Vec3d> points;
    for (int k = 0; k < 4; ++k)
    {
        const Vec3d& a = corners[k];
        const Vec3d& b = corners[(k + 1) % 4];
        points.push_back(a);
        // The sides are parallel to the axes, so one of the two differences is zero and the sum is
        // the length.
        const double length = std::fabs(b.X - a.X) + std::fabs(b.Z - a.Z);
        if (length > 30.0)
            points.push_back({(a.X + b.X) / 2.0, height, (a.Z + b.Z) / 2.0});
    }
    return points;
}

// Walks round blocks spread over the city: the plaza first, then always the block farthest from
// those already chosen.
void LayPaths(CityLayout& city)
{
    const CityParameters& p = city.Parameters;
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < city.Blocks.size(); ++i)
    {
        if (city.Blocks[i].Kind == BlockKind::Plaza)
            chosen.push_back(i);
    }
    // The second condition ends the loop when the blocks run out, and it guarantees that the
    // search below finds one not yet chosen. The plaza is already in the list, so it keeps its
    // path even with a count of 0.
    while (static_cast<int>(chosen.size()) < p.CivilianPathCount && chosen.size() < city.Blocks.size())
    {
        std::size_t best = city.Blocks.size();
        double bestDistance = -1.0;
        for (std::size_t i = 0; i < city.Blocks.size(); ++i)
        {
            if (std::find(chosen.begin(), chosen.end(), i) != chosen.end())
                continue;
            // A block is rated by its distance to the closest chosen one, and the highest rating
            // wins. Being far from just one chosen block is therefore not enough. Ties go to the
            // lower index.
            double nearest = std::numeric_limits<double>::max();
            for (std::size_t c : chosen)
            {
                const double dx = city.Blocks[i].Area.CentreX() - city.Blocks[c].Area.CentreX();
                const double dz = city.Blocks[i].Area.CentreZ() - city.Blocks[c].Area.CentreZ();
                nearest = std::min(nearest, dx * dx + dz * dz);
            }
            if (nearest > bestDistance)
            {
                bestDistance = nearest;
                best = i;
            }
        }
        chosen.push_back(best);
    }
    // Puts the walk a little beyond the middle of the sidewalk, seen from the kerb: 1.8 m in on a
    // 3 m sidewalk.
    const double inset = p.SidewalkWidth * 0.6;
    for (std::size_t k = 0; k < chosen.size(); ++k)
    {
        PathLoop path;
        path.Name = fmt::format("Path_{0:02}", k);
        path.Points = SidewalkLoop(city.Blocks[chosen[k]].Area, inset, p.KerbHeight);
        // Every second path is walked the other way round.
        if (k % 2 == 1)
            std::reverse(path.Points.begin(), path.Points.end());
        city.Paths.push_back(std::move(path));
    }
}

void LayProps(CityLayout& city)
{
    const CityParameters& p = city.Parameters;
    const double kerbInset = 0.7;
    int plugs = 0;
    for (const CityBlock& b : city.Blocks)
    {
        if (b.Kind != BlockKind::Buildings)
            continue;
        // The generator is keyed by column and row, so a block's hydrants do not depend on how
        // many draws other blocks made.
        CityRandom random(Seed(p), "fireplugs", static_cast<std::uint64_t>(b.Column),
                          static_cast<std::uint64_t>(b.Row));
        if (!random.Chance(p.FireplugChance))
            continue;
        const int first = random.Range(0, 3);
        const int count = random.Chance(0.4) ? 2 : 1;
        for (int k = 0; k < count; ++k)
        {
            // A second hydrant goes on the opposite side: starting from 3 (west), the next is (3 +
            // 2) % 4 = 1 (east).
            const int side = (first + 2 * k) % 4; // 0 south, 1 east, 2 north, 3 west
            const Rect& a = b.Area;
            PropSpot spot;
            spot.Name = fmt::format("Fireplug_{0:03}", plugs++);
            if (side == 0 || side == 2)
            {
                // Hydrants stay 6 m from the block's corners and 0.7 m inside the kerb, and their
                // yaw follows the side they stand on.
                spot.Position = {random.Stepped(a.MinX + 6.0, a.MaxX - 6.0, 0.5), p.KerbHeight,
                                 side == 0 ? a.MinZ + kerbInset : a.MaxZ - kerbInset};
                spot.Yaw = side == 0 ? 180.0 : 0.0;
            }
            else
            {
                spot.Position = {side == 3 ? a.MinX + kerbInset : a.MaxX - kerbInset, p.KerbHeight,
                                 random.Stepped(a.MinZ + 6.0, a.MaxZ - 6.0, 0.5)};
                spot.Yaw = side == 3 ? 270.0 : 90.0;
            }
            city.Fireplugs.push_back(spot);
        }
    }
    int lights = 0;
    // Starting at 1 and stopping one short leaves out the ring road, so lights stand only at inner
    // crossings. Writing i + 1 < size avoids the wrap-around that size - 1 would have on an empty
    // list.
    for (std::size_t i = 1; i + 1 < city.ColumnStreets.size(); ++i)
    {
        for (std::size_t j = 1; j + 1 < city.RowStreets.size(); ++j)
        {
            CityRandom random(Seed(p), "traffic lights", i, j);
            if (!random.Chance(p.TrafficLightChance))
                continue;
            const Interval& x = city.ColumnStreets[i];
            const Interval& z = city.RowStreets[j];
            // The pair stands at diagonally opposite corners, south-west and north-east, turned
            // 180 degrees from each other. Moving outwards from the crossing puts each on the
            // sidewalk of the block there.
            city.TrafficLights.push_back({fmt::format("TrafficLight_{0:03}", lights++),
                                          {x.Min - kerbInset, p.KerbHeight, z.Min - kerbInset},
                                          0.0});
            city.TrafficLights.push_back({fmt::format("TrafficLight_{0:03}", lights++),
                                          {x.Max + kerbInset, p.KerbHeight, z.Max + kerbInset},
                                          180.0});
        }
    }
}
} // namespace

CityLayout CityPlanner::Plan(const CityParameters& parameters)
{
    CityLayout city;
    city.Parameters = parameters;
    const CityParameters& p = city.Parameters;
    city.Grid = {p.GridMinX, p.GridMinZ, p.GridMaxX, p.GridMaxZ};

    // Each axis has its own generator, so the number of draws made for the columns does not shift
    // the rows.
    CityRandom streetsX(Seed(p), "streets", 0);
    CityRandom streetsZ(Seed(p), "streets", 1);
    // The plaza's extent is passed in as the fixed interval, -39 to 5 along x by default. The
    // index that comes back tells LayBlocks which column and row hold the plaza.
    const AxisPlan x = AxisPlanner::Plan(
        p.GridMinX, p.GridMaxX, {p.PlazaCentreX - p.PlazaWidth / 2.0, p.PlazaCentreX + p.PlazaWidth / 2.0}, p,
        streetsX);
    const AxisPlan z = AxisPlanner::Plan(
        p.GridMinZ, p.GridMaxZ, {p.PlazaCentreZ - p.PlazaDepth / 2.0, p.PlazaCentreZ + p.PlazaDepth / 2.0}, p,
        streetsZ);
    city.ColumnBlocks = x.Blocks;
    city.ColumnStreets = x.Streets;
    city.RowBlocks = z.Blocks;
    city.RowStreets = z.Streets;

    LayStreets(city);
    LayBlocks(city, x.AnchorIndex, z.AnchorIndex);
    LayEdges(city);
    LayBornPoints(city);
    LayPaths(city);
    LayProps(city);
    return city;
}

} // namespace Tools::CityGen
