#pragma once

#include "tools/citygen/CityLayout.h"
#include "tools/citygen/CityRandom.h"

#include <vector>

namespace Tools::CityGen
{
// Blocks and streets along one axis, west to east or south to north.
struct AxisPlan
{
    std::vector<Interval> Blocks;
    std::vector<Interval> Streets; // Streets[i] lies before Blocks[i]; the last one after the last block
    int AnchorIndex = 0;           // the block of the plaza
};

// Cuts one axis of the grid into streets and blocks, growing outwards from the plaza's block to a
// ring road at each end. Block sides stay within BlockSizeMin..BlockSizeMax, street widths are
// even numbers of metres from StreetWidthMin to StreetWidthMax.
class AxisPlanner
{
  public:
    static AxisPlan Plan(double gridMin, double gridMax, Interval anchor, const CityParameters& parameters,
                         CityRandom& random);
};
} // namespace Tools::CityGen
