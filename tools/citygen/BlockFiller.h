#pragma once

#include "tools/citygen/CityLayout.h"

#include <vector>

namespace Tools::CityGen
{
// Puts the contents into blocks whose kind and area are already set: buildings on lots (their
// heights decided city-wide, so that there are always enough towers for the flight band),
// furniture on the plaza and the squares, lawn, paths and trees in the park.
class BlockFiller
{
  public:
    static void Fill(std::vector<CityBlock>& blocks, const CityParameters& parameters,
                     const Vec3d& defaultSpawn);
};
} // namespace Tools::CityGen
