/*
 * Fills city blocks with named box, cylinder and sphere parts according to each block's kind.
 * Building blocks go through three passes over the whole city: lots are planned, some are promoted
 * to towers if there are too few, and only then are they turned into parts, since a lot's height
 * and tower flag are fixed once its parts exist. Plazas, squares and parks are filled on their own
 * afterwards. Random streams are keyed by the seed, a label and the block or lot, so extra draws
 * in one place do not shift the others. Heights in the parts start from the kerb, not from zero.
 */
#include "tools/citygen/BlockFiller.h"

#include "tools/citygen/CityRandom.h"
#include "tools/citygen/Palette.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Tools::CityGen
{
namespace
{
struct LotPlan
{
    // An index into the vector given to Fill, so that vector must keep its order until the
    // buildings are added.
    std::size_t Block = 0;
    // The place in the block's grid of lots, with yards counted. Together with Block it keys the
    // lot's random streams.
    int Index = 0;
    Rect Footprint;
    // Measured from the top of the kerb.
    double Height = 0.0;
    bool Tower = false;
};

template <std::size_t N> std::string Pick(const std::array<std::string_view, N>& colours, CityRandom& random)
{
    // Range includes both ends, hence N - 1. Each call takes one draw from the stream.
    return std::string(colours[static_cast<std::size_t>(random.Range(0, static_cast<int>(N) - 1))]);
}

double Round(double value, double step)
{
    // Halves go up: 7.3 in steps of 0.5 gives 7.5, and 7.25 does too.
    return std::floor(value / step + 0.5) * step;
}

// Splits `span` into `count` parts of at least `minPart` with `gap` between them, in half metres.
std::vector<Interval> SplitSpan(Interval span, int count, double gap, double minPart, CityRandom& random)
{
    if (count <= 1)
    {
        return {span};
    }
    // There is one gap fewer than there are parts.
    const double usable = span.Size() - gap * (count - 1);
    std::vector<int> weights;
    int weightSum = 0;
    for (int i = 0; i < count; ++i)
    {
        // Weights from 8 to 12 keep the widest share within one and a half times the narrowest,
        // before rounding.
        weights.push_back(random.Range(8, 12));
        weightSum += weights.back();
    }
    std::vector<double> sizes;
    double used = 0.0;
    // The last part is left out and takes the remainder, so rounding never changes the total. 40 m
    // with weights 8, 12 and 10 gives 10.5, 16 and 13.5.
    for (int i = 0; i + 1 < count; ++i)
    {
        sizes.push_back(Round(usable * weights[static_cast<std::size_t>(i)] / weightSum, 0.5));
        used += sizes.back();
    }
    sizes.push_back(usable - used);
    // Equal shares are the fallback. They reach minPart because LotCount allows no more parts than
    // fit at that size, though they may not fall on half metres.
    if (*std::min_element(sizes.begin(), sizes.end()) < minPart)
    {
        sizes.assign(static_cast<std::size_t>(count), usable / count);
    }
    std::vector<Interval> parts;
    double at = span.Min;
    for (double size : sizes)
    {
        parts.push_back({at, at + size});
        at += size + gap;
    }
    // Sums of doubles can miss the end by a hair, and PlanLots finds the outer lots by comparing
    // edges for equality.
    parts.back().Max = span.Max;
    return parts;
}

int LotCount(double span, int maxCount, const CityParameters& p, CityRandom& random)
{
    // n lots need n - 1 alleys, so one alley is added to the span before dividing. With 50 m,
    // alleys of 4 and lots of 14, 54 / 18 gives 3 lots, which fill 42 + 8 m.
    const int fits = static_cast<int>(std::floor((span + p.AlleyWidth) / (p.LotMinSize + p.AlleyWidth)));
    // A span too short for even one lot of the smallest size still gets one. maxCount has to be at
    // least 1.
    const int most = std::clamp(fits, 1, maxCount);
    return random.Range(std::max(1, most - 1), most);
}

double TowerChance(const Rect& footprint, const CityParameters& p)
{
    const double dx = footprint.CentreX() - p.PlazaCentreX;
    const double dz = footprint.CentreZ() - p.PlazaCentreZ;
    // The chance changes evenly with distance and stays at the edge value beyond DowntownRadius.
    // With 0.6 in the centre and 0.1 at the edge, a lot halfway out gets 0.35.
    const double t = std::min(1.0, std::sqrt(dx * dx + dz * dz) / p.DowntownRadius);
    return p.TowerChanceCentre + (p.TowerChanceEdge - p.TowerChanceCentre) * t;
}

bool CanBeTower(const Rect& footprint, const CityParameters& p)
{
    // The shorter side decides, so a long thin lot does not qualify.
    return std::min(footprint.Width(), footprint.Depth()) >= p.TowerMinFootprint;
}

void PlanLots(const CityBlock& block, std::size_t blockIndex, const CityParameters& p,
              std::vector<LotPlan>& lots)
{
    // Later draws depend on earlier ones in this stream: lot counts, column widths, row depths and
    // then the lots row by row. A draw added in between changes the rest of this block, but no
    // other block.
    CityRandom random(static_cast<std::uint64_t>(p.Seed), "lots", static_cast<std::uint64_t>(block.Column),
                      static_cast<std::uint64_t>(block.Row));
    const Rect inner = block.Area.Shrunk(p.SidewalkWidth);
    const int countX = LotCount(inner.Width(), p.MaxLotsAlongX, p, random);
    const int countZ = LotCount(inner.Depth(), p.MaxLotsAlongZ, p, random);
    const auto columns = SplitSpan({inner.MinX, inner.MaxX}, countX, p.AlleyWidth, p.LotMinSize, random);
    const auto rows = SplitSpan({inner.MinZ, inner.MaxZ}, countZ, p.AlleyWidth, p.LotMinSize, random);
    int index = 0;
    for (const Interval& row : rows)
    {
        for (const Interval& column : columns)
        {
            // Counted before the yard test, so a skipped lot leaves a gap in the numbers and the
            // others keep theirs.
            const int lotIndex = index++;
            // Blocks with fewer than four lots get no yards and take no draw for them.
            if (countX * countZ >= 4 && random.Chance(p.EmptyLotChance))
            {
                continue; // a yard
            }
            Rect footprint{column.Min, row.Min, column.Max, row.Max};
            const double setback = random.Stepped(0.0, p.MaxSetback, 0.5);
            // Only sides on the edge of the sidewalk move back; sides along an alley stay. At the
            // low end of a row of several lots, one from 0 to 20 with a setback of 1.5 becomes 1.5
            // to 20. All the outer sides of a lot share the one setback.
            if (footprint.MinX == inner.MinX)
                footprint.MinX += setback;
            if (footprint.MaxX == inner.MaxX)
                footprint.MaxX -= setback;
            if (footprint.MinZ == inner.MinZ)
                footprint.MinZ += setback;
            if (footprint.MaxZ == inner.MaxZ)
                footprint.MaxZ -= setback;

            LotPlan lot;
            lot.Block = blockIndex;
            lot.Index = lotIndex;
            lot.Footprint = footprint;
            // Tested after the setback, which may have made the lot too small for a tower. In that
            // case no chance is drawn.
            lot.Tower = CanBeTower(footprint, p) && random.Chance(TowerChance(footprint, p));
            if (lot.Tower)
            {
                lot.Height = random.Stepped(p.TowerHeightMin, p.TowerHeightMax, 0.5);
            }
            else
            {
                // This is 1 at the plaza's centre and falls to the ratio of the edge chance to the
                // centre chance. The small floor prevents a division by zero when the centre
                // chance is 0.
                const double downtown = TowerChance(footprint, p) / std::max(p.TowerChanceCentre, 1e-9);
                // Ordinary houses get at least 60 percent of the height range as their ceiling.
                // With heights from 10 to 30 and downtown at 0.25, the ceiling is 10 + 20 * 0.7 =
                // 24.
                const double top = p.HeightMin + (p.HeightMax - p.HeightMin) * (0.6 + 0.4 * downtown);
                // The cap matters when the edge chance is above the centre chance, because
                // downtown then exceeds 1.
                lot.Height = random.Stepped(p.HeightMin, std::min(top, p.HeightMax), 0.5);
            }
            lots.push_back(lot);
        }
    }
}

// Towers nearest the plaza first, so that a city with too few gets its skyline in the middle.
void PromoteTowers(std::vector<LotPlan>& lots, const CityParameters& p)
{
    int towers = 0;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < lots.size(); ++i)
    {
        if (lots[i].Tower)
            ++towers;
        else if (CanBeTower(lots[i].Footprint, p))
            candidates.push_back(i);
    }
    // The squared distance is enough for sorting and saves the root.
    auto distance = [&](std::size_t i)
    {
        const double dx = lots[i].Footprint.CentreX() - p.PlazaCentreX;
        const double dz = lots[i].Footprint.CentreZ() - p.PlazaCentreZ;
        return dx * dx + dz * dz;
    };
    // Lots at equal distance keep the order of their blocks, so the choice does not depend on the
    // library's sort.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](std::size_t a, std::size_t b) { return distance(a) < distance(b); });
    // Ends early when the candidates run out, so the city can stay below MinTowerCount if too few
    // lots are large enough.
    for (std::size_t i = 0; towers < p.MinTowerCount && i < candidates.size(); ++i)
    {
        LotPlan& lot = lots[candidates[i]];
        // A stream of its own lets the height be drawn again without touching the draws of
        // PlanLots. The new height replaces the ordinary one.
        CityRandom random(static_cast<std::uint64_t>(p.Seed), "promoted tower", lot.Block,
                          static_cast<std::uint64_t>(lot.Index));
        lot.Tower = true;
        lot.Height = random.Stepped(p.TowerHeightMin, p.TowerHeightMax, 0.5);
        ++towers;
    }
}

CityPart Part(std::string name, const Rect& footprint, double bottom, double top, std::string colour,
              bool solid = true)
{
    CityPart part;
    part.Name = std::move(name);
    part.Shape = {footprint, bottom, top};
    part.Colour = std::move(colour);
    part.Solid = solid;
    return part;
}

void AddBuilding(CityBlock& block, const LotPlan& lot, int number, const CityParameters& p)
{
    // Keyed by the lot and not by the building's number, so the look of a building does not change
    // when the numbering does.
    CityRandom random(static_cast<std::uint64_t>(p.Seed), "building", lot.Block,
                      static_cast<std::uint64_t>(lot.Index));
    const std::string name = fmt::format("Building_{0:03}", number);
    const double base = p.KerbHeight;
    const double top = base + lot.Height;
    const Rect& footprint = lot.Footprint;
    if (lot.Tower)
    {
        // Slender towers: on a large lot the shaft stands on a podium that fills the lot.
        const double shaftWidth = std::min(footprint.Width(), p.TowerMaxFootprint);
        const double shaftDepth = std::min(footprint.Depth(), p.TowerMaxFootprint);
        const Rect shaft = Rect::FromCentre(footprint.CentreX(), footprint.CentreZ(), shaftWidth, shaftDepth);
        // A lot no larger than TowerMaxFootprint on both sides gets no podium, and the podium's
        // two draws are not made either.
        if (shaftWidth < footprint.Width() || shaftDepth < footprint.Depth())
        {
            // One draw per statement: the order in which arguments are evaluated differs between compilers.
            const double podiumHeight = random.Stepped(6.0, 10.0, 0.5);
            block.Parts.push_back(Part(name + "_Podium", footprint, base, base + podiumHeight,
                                       Pick(Palette::Concrete, random)));
        }
        // The shaft takes 55 to 75 percent of the height and the tier the rest. A height of 60 at
        // 0.65 puts the step at 39 above the kerb.
        const double shaftTop = Round(lot.Height * random.Stepped(0.55, 0.75, 0.05), 0.5);
        // The quarter of the shorter side leaves the tier at least half the shaft's width. A shaft
        // 12 m wide limits the inset to 3. The shorter side has to be 6 m or more for the range to
        // hold its lower end of 1.5.
        const double inset = random.Stepped(1.5, std::min(4.0, std::min(shaftWidth, shaftDepth) / 4.0), 0.5);
        CityPart main = Part(name, shaft, base, base + shaftTop, Pick(Palette::Glass, random));
        // Of a tower's parts, only the shaft is marked as the building; podium, tier and crown are
        // left unmarked here.
        main.IsBuilding = true;
        main.IsTower = true;
        block.Parts.push_back(main);
        const Rect tierFootprint = shaft.Shrunk(inset);
        // The condition is evaluated before either colour is picked, so these two draws have a
        // fixed order even inside an argument.
        block.Parts.push_back(Part(name + "_Tier", tierFootprint, base + shaftTop, top,
                                   random.Chance(p.AccentChance) ? Pick(Palette::Accent, random)
                                                                 : Pick(Palette::Concrete, random)));
        // A band of lit windows just under the roof, standing a hand's width proud of the facade.
        CityPart glow = Part(name + "_Crown", tierFootprint.Shrunk(-0.15), top - 2.5, top - 1.0,
                             std::string(Palette::CrownGlow));
        glow.Glow = true;
        block.Parts.push_back(glow);
        return;
    }
    CityPart main =
        Part(name, footprint, base, top,
             random.Chance(p.AccentChance) ? Pick(Palette::Accent, random) : Pick(Palette::Concrete, random));
    main.IsBuilding = true;
    block.Parts.push_back(main);
    // Lower buildings fail the first test and take no draw. The shopfront takes 4 m, at most a
    // third of the height.
    if (lot.Height >= 12.0 && random.Chance(0.35))
    {
        // A darker shopfront storey, standing a little proud of the facade.
        block.Parts.push_back(Part(name + "_Storefront", footprint.Shrunk(-0.3), base, base + 4.0,
                                   Pick(Palette::Storefront, random)));
    }
    // 2.5 is the tallest roof unit drawn below, so unit and building together stay within
    // TowerHeightMax above the kerb.
    if (random.Chance(p.RoofUnitChance) && lot.Height + 2.5 <= p.TowerHeightMax)
    {
        // Needs a footprint at least 4 m wide, or the upper end falls below 2. The same holds for
        // the depth.
        const double w = random.Stepped(2.0, std::min(4.0, footprint.Width() - 2.0), 0.5);
        const double d = random.Stepped(2.0, std::min(4.0, footprint.Depth() - 2.0), 0.5);
        // The centre is drawn so that the unit stays 1 m inside the roof's edges. On a roof from 0
        // to 20, a unit 4 m wide gets a centre from 3 to 17.
        const double x = random.Stepped(footprint.MinX + 1.0 + w / 2.0, footprint.MaxX - 1.0 - w / 2.0, 0.5);
        const double z = random.Stepped(footprint.MinZ + 1.0 + d / 2.0, footprint.MaxZ - 1.0 - d / 2.0, 0.5);
        const double h = random.Stepped(1.5, 2.5, 0.5);
        block.Parts.push_back(
            Part(name + "_Roof", Rect::FromCentre(x, z, w, d), top, top + h, std::string(Palette::RoofUnit)));
    }
}

void AddTree(CityBlock& block, const std::string& name, double x, double z, const CityParameters& p,
             CityRandom& random)
{
    const double base = p.KerbHeight;
    // The trunk ends 0.6 above the crown's lowest point, so no gap shows between them.
    CityPart trunk = Part(name + "_Trunk", Rect::FromCentre(x, z, 0.5, 0.5), base, base + 2.6,
                          std::string(Palette::TreeTrunk));
    trunk.Mesh = "Cylinder";
    block.Parts.push_back(trunk);
    const double size = random.Stepped(3.5, 5.0, 0.5);
    // The crown is a little flatter than it is wide: a size of 4 reaches from 2.0 to 5.6 above the
    // kerb. It is not solid, so only the trunk stands in the way.
    CityPart crown = Part(name + "_Crown", Rect::FromCentre(x, z, size, size), base + 2.0,
                          base + 2.0 + size * 0.9, Pick(Palette::TreeCrown, random), false);
    crown.Mesh = "Sphere";
    block.Parts.push_back(crown);
}

void FillPlaza(CityBlock& block, const CityParameters& p, const Vec3d& spawn)
{
    const Rect& a = block.Area;
    const double base = p.KerbHeight;
    const double inset = 3.5;
    const double size = 3.0;
    const Rect corners[] = {
        {a.MinX + inset, a.MinZ + inset, a.MinX + inset + size, a.MinZ + inset + size},
        {a.MaxX - inset - size, a.MinZ + inset, a.MaxX - inset, a.MinZ + inset + size},
        {a.MinX + inset, a.MaxZ - inset - size, a.MinX + inset + size, a.MaxZ - inset},
        {a.MaxX - inset - size, a.MaxZ - inset - size, a.MaxX - inset, a.MaxZ - inset},
    };
    int n = 0;
    for (const Rect& corner : corners)
    {
        // Skipped corners do not use up a number, so the planters' names run on without gaps.
        if (corner.DistanceTo(spawn.X, spawn.Z) < p.PlazaClearRadius)
            continue;
        const std::string name = fmt::format("Planter_{0}", n++);
        block.Parts.push_back(Part(name, corner, base, base + 0.7, std::string(Palette::Planter)));
        block.Parts.push_back(Part(name + "_Hedge", corner.Shrunk(0.3), base + 0.7, base + 1.6,
                                   std::string(Palette::Hedge), false));
    }
    // The monument stands on the side of the plaza farthest from the spawn.
    const double fromEdge = 6.0;
    const Rect sides[] = {
        Rect::FromCentre(a.CentreX(), a.MaxZ - fromEdge, 5.0, 5.0),
        Rect::FromCentre(a.CentreX(), a.MinZ + fromEdge, 5.0, 5.0),
        Rect::FromCentre(a.MaxX - fromEdge, a.CentreZ(), 5.0, 5.0),
        Rect::FromCentre(a.MinX + fromEdge, a.CentreZ(), 5.0, 5.0),
    };
    const Rect* best = nullptr;
    for (const Rect& side : sides)
    {
        // The strict comparison keeps the earlier side on a tie, so the order of the array
        // decides.
        if (!best || side.DistanceTo(spawn.X, spawn.Z) > best->DistanceTo(spawn.X, spawn.Z))
            best = &side;
    }
    // If even the farthest side is too close to the spawn, the plaza gets no monument and the
    // clear radius is kept.
    if (best->DistanceTo(spawn.X, spawn.Z) >= p.PlazaClearRadius)
    {
        block.Parts.push_back(Part("Monument_Base", *best, base, base + 0.8, std::string(Palette::Planter)));
        block.Parts.push_back(
            Part("Monument", best->Shrunk(1.7), base + 0.8, base + 10.8, std::string(Palette::Monument)));
    }
}

void FillSquare(CityBlock& block, const CityParameters& p)
{
    CityRandom random(static_cast<std::uint64_t>(p.Seed), "square", static_cast<std::uint64_t>(block.Column),
                      static_cast<std::uint64_t>(block.Row));
    const Rect& a = block.Area;
    const double base = p.KerbHeight;
    const Rect plinth = Rect::FromCentre(a.CentreX(), a.CentreZ(), 6.0, 6.0);
    block.Parts.push_back(Part("Sculpture_Base", plinth, base, base + 0.6, std::string(Palette::Planter)));
    const double sculptureHeight = random.Stepped(4.0, 7.0, 0.5);
    block.Parts.push_back(Part("Sculpture", plinth.Shrunk(2.0), base + 0.6, base + 0.6 + sculptureHeight,
                               Pick(Palette::Accent, random)));
    // Puts the tree centres 6 m in from the edges: a square 40 m wide gives an offset of 14 from
    // its middle.
    const double ox = a.Width() / 2.0 - 6.0;
    const double oz = a.Depth() / 2.0 - 6.0;
    int n = 0;
    for (double sx : {-1.0, 1.0})
    {
        for (double sz : {-1.0, 1.0})
        {
            AddTree(block, fmt::format("Tree_{0}", n++), a.CentreX() + sx * ox, a.CentreZ() + sz * oz, p,
                    random);
        }
    }
}

void FillPark(CityBlock& block, const CityParameters& p)
{
    CityRandom random(static_cast<std::uint64_t>(p.Seed), "park", static_cast<std::uint64_t>(block.Column),
                      static_cast<std::uint64_t>(block.Row));
    const Rect& a = block.Area;
    const double base = p.KerbHeight;
    const double pathHalf = 1.5;
    block.Parts.push_back(Part("Path_NorthSouth",
                               {a.CentreX() - pathHalf, a.MinZ, a.CentreX() + pathHalf, a.MaxZ}, base,
                               base + 0.02, std::string(Palette::ParkPath), false));
    // Raised by 5 mm so that the two paths do not share a surface where they cross, which would
    // flicker.
    block.Parts.push_back(Part("Path_EastWest",
                               {a.MinX, a.CentreZ() - pathHalf, a.MaxX, a.CentreZ() + pathHalf}, base + 0.005,
                               base + 0.025, std::string(Palette::ParkPath), false));
    const Rect field = a.Shrunk(4.0);
    const double spacing = p.ParkTreeSpacing;
    // n trees span n - 1 gaps. A field 30 m wide with a spacing of 8 gets 4 trees, and the gaps
    // stretch to 10 so that the grid reaches both edges.
    const int countX = std::max(1, static_cast<int>(std::floor(field.Width() / spacing)) + 1);
    const int countZ = std::max(1, static_cast<int>(std::floor(field.Depth() / spacing)) + 1);
    // A single column has no gaps to divide by; it starts at the field's low edge.
    const double stepX = countX > 1 ? field.Width() / (countX - 1) : 0.0;
    const double stepZ = countZ > 1 ? field.Depth() / (countZ - 1) : 0.0;
    int n = 0;
    for (int iz = 0; iz < countZ; ++iz)
    {
        for (int ix = 0; ix < countX; ++ix)
        {
            // A quarter of the spacing each way leaves neighbours about half a spacing apart at
            // the least.
            const double jitter = spacing / 4.0;
            const double x = Round(field.MinX + ix * stepX + random.Stepped(-jitter, jitter, 0.5), 0.5);
            const double z = Round(field.MinZ + iz * stepZ + random.Stepped(-jitter, jitter, 0.5), 0.5);
            // Keeps trunks 4 m from a path's centre line. The widest crown reaches 2.5 m, so none
            // hangs over the path.
            const bool onPath =
                std::fabs(x - a.CentreX()) < pathHalf + 2.5 || std::fabs(z - a.CentreZ()) < pathHalf + 2.5;
            // Jitter can push a tree on the rim out of the field, and such a tree is dropped.
            // Trees near a path are skipped before the chance is drawn, so changing the path's
            // width also changes which later trees grow.
            if (onPath || random.Chance(0.15) || !field.Contains(x, z))
                continue;
            AddTree(block, fmt::format("Tree_{0:02}", n++), x, z, p, random);
        }
    }
}
} // namespace

void BlockFiller::Fill(std::vector<CityBlock>& blocks, const CityParameters& p, const Vec3d& defaultSpawn)
{
    std::vector<LotPlan> lots;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        if (blocks[i].Kind == BlockKind::Buildings)
            PlanLots(blocks[i], i, p, lots);
    }
    // Has to see the lots of every block, because both the tower count and the distance order are
    // for the whole city.
    PromoteTowers(lots, p);
    int number = 0;
    for (const LotPlan& lot : lots)
    {
        // Numbers follow the order of the blocks and then of the lots, without gaps for yards.
        AddBuilding(blocks[lot.Block], lot, number++, p);
    }
    for (CityBlock& block : blocks)
    {
        switch (block.Kind)
        {
        case BlockKind::Plaza:
            FillPlaza(block, p, defaultSpawn);
            break;
        case BlockKind::Square:
            FillSquare(block, p);
            break;
        case BlockKind::Park:
            FillPark(block, p);
            break;
        // These blocks already have their parts from the loop above.
        case BlockKind::Buildings:
            break;
        }
    }
}
} // namespace Tools::CityGen
