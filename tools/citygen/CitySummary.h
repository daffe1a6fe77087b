#pragma once

#include "tools/citygen/CityLayout.h"

#include <string>

namespace Tools::CityGen
{
// The figures of a city plan as text: grid, blocks, buildings and heights, spawn markers, basins,
// paths and prop places.
class CitySummary
{
  public:
    static std::string Describe(const CityLayout& city);
};
} // namespace Tools::CityGen
