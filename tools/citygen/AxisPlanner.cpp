/*
 * Plans one axis of the city by cutting the ground on each side of the plaza separately, then
 * laying both sides out in one run of coordinates. For a side, the number of blocks is settled
 * first, then the block sizes are drawn, scaled and nudged until they fill the space the streets
 * leave. Both sides draw from the same random stream, low side first, so the order of draws is
 * part of the result.
 */
#include "tools/citygen/AxisPlanner.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Tools::CityGen
{
namespace
{
struct SideCuts
{
    // Streets[k] lies on the plaza side of Blocks[k], and both lists end up with the same length.
    std::vector<double> Streets; // from the plaza outwards; the ring road is not among them
    std::vector<double> Blocks;
};

// Sizes are nudged a metre at a time until they fill the target, the smallest block growing first
// (the largest shrinking first), and no block leaves its limits.
void FitBlocks(std::vector<double>& blocks, double target, double minSize, double maxSize)
{
    for (int guard = 0; guard < 100000; ++guard)
    {
        const double sum = std::accumulate(blocks.begin(), blocks.end(), 0.0);
        const double gap = target - sum;
        if (std::fabs(gap) < 1e-9)
        {
            return;
        }
        // Whole metres come first and the fraction last: 30 and 34 with a target of 66.5 become
        // 31, 32 and then 32.5 beside 34, if the limits allow it.
        const double step = std::fabs(gap) >= 1.0 ? 1.0 : std::fabs(gap);
        std::size_t pick = blocks.size();
        for (std::size_t i = 0; i < blocks.size(); ++i)
        {
            const bool canMove = gap > 0.0 ? blocks[i] + step <= maxSize : blocks[i] - step >= minSize;
            if (!canMove)
            {
                continue;
            }
            // The strict comparison gives a tie to the earlier block, which keeps the result
            // repeatable.
            if (pick == blocks.size() || (gap > 0.0 ? blocks[i] < blocks[pick] : blocks[i] > blocks[pick]))
            {
                pick = i;
            }
        }
        if (pick == blocks.size())
        {
            return; // the count of blocks is chosen so that this does not happen
        }
        blocks[pick] += gap > 0.0 ? step : -step;
    }
}

SideCuts PlanSide(double span, const CityParameters& p, CityRandom& random)
{
    const double meanBlock = (p.BlockDrawMin + p.BlockDrawMax) / 2.0;
    const double meanStreet = (p.StreetWidthMin + p.StreetWidthMax) / 2.0;
    // Each block brings one street, so the two means are added. A span of 200 with a ring road of
    // 20 and means of 40 and 10 gives 3.6, rounded to 4.
    int count =
        std::max(1, static_cast<int>(std::floor((span - p.RingRoadWidth) / (meanBlock + meanStreet) + 0.5)));
    SideCuts cuts;
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        cuts.Streets.clear();
        for (int i = 0; i < count; ++i)
        {
            cuts.Streets.push_back(random.Stepped(p.StreetWidthMin, p.StreetWidthMax, 2.0));
        }
        const double budget =
            span - p.RingRoadWidth - std::accumulate(cuts.Streets.begin(), cuts.Streets.end(), 0.0);
        // Too much room for the largest blocks adds a block, too little for the smallest removes
        // one, and the streets are drawn again. The last attempt takes its count as it is, so the
        // loop cannot end without blocks.
        if (budget > count * p.BlockSizeMax && attempt < 15)
        {
            ++count;
            continue;
        }
        if (budget < count * p.BlockSizeMin && count > 1 && attempt < 15)
        {
            --count;
            continue;
        }
        cuts.Blocks.clear();
        for (int i = 0; i < count; ++i)
        {
            cuts.Blocks.push_back(random.Stepped(p.BlockDrawMin, p.BlockDrawMax, 1.0));
        }
        // Scale the drawn sides to the budget first, so that their differences survive.
        const double drawn = std::accumulate(cuts.Blocks.begin(), cuts.Blocks.end(), 0.0);
        for (double& side : cuts.Blocks)
        {
            // Rounding and clamping can miss the budget by a little. Sides of 30, 40 and 50 with a
            // budget of 131 become 33, 44 and 55, and FitBlocks then takes 1 from the largest.
            side = std::clamp(std::floor(side * budget / drawn + 0.5), p.BlockSizeMin, p.BlockSizeMax);
        }
        FitBlocks(cuts.Blocks, budget, p.BlockSizeMin, p.BlockSizeMax);
        break;
    }
    return cuts;
}
} // namespace

AxisPlan AxisPlanner::Plan(double gridMin, double gridMax, Interval anchor, const CityParameters& p,
                           CityRandom& random)
{
    const SideCuts low = PlanSide(anchor.Min - gridMin, p, random);
    const SideCuts high = PlanSide(gridMax - anchor.Max, p, random);

    AxisPlan plan;
    // Low side, from the ring road inwards.
    double at = gridMin;
    plan.Streets.push_back({at, at + p.RingRoadWidth});
    at += p.RingRoadWidth;
    // Runs backwards because the cuts are stored from the plaza outwards. From -130 with a ring
    // road of 20, blocks {40, 30} and streets {10, 12}, the block of 30 starts at -110 and the
    // last street ends at -18, the plaza's edge.
    for (std::size_t k = low.Blocks.size(); k-- > 0;)
    {
        plan.Blocks.push_back({at, at + low.Blocks[k]});
        at += low.Blocks[k];
        plan.Streets.push_back({at, at + low.Streets[k]});
        at += low.Streets[k];
    }
    // The low side's blocks are all in the list by now, so their number is the plaza's index.
    plan.AnchorIndex = static_cast<int>(plan.Blocks.size());
    plan.Blocks.push_back(anchor);
    at = anchor.Max;
    for (std::size_t k = 0; k < high.Blocks.size(); ++k)
    {
        plan.Streets.push_back({at, at + high.Streets[k]});
        at += high.Streets[k];
        plan.Blocks.push_back({at, at + high.Blocks[k]});
        at += high.Blocks[k];
    }
    // Ending at gridMax itself keeps rounding errors out of the grid's edge.
    plan.Streets.push_back({at, gridMax});
    return plan;
}
} // namespace Tools::CityGen
