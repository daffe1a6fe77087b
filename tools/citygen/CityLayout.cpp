/*
 * Sums up a layout by walking the parts of its blocks, counting by flags so that a building made
 * of several boxes counts once.
 */
#include "tools/citygen/CityLayout.h"

#include <algorithm>

namespace Tools::CityGen
{
int CityLayout::BuildingCount() const
{
    int count = 0;
    for (const CityBlock& b : Blocks)
        for (const CityPart& part : b.Parts)
            count += part.IsBuilding ? 1 : 0;
    return count;
}

int CityLayout::TowerCount() const
{
    int count = 0;
    for (const CityBlock& b : Blocks)
        for (const CityPart& part : b.Parts)
            count += part.IsTower ? 1 : 0;
    return count;
}

// A world height, kerb included, over solid parts of any kind, monument and roof units too; 0
// without any.
double CityLayout::TallestBuilding() const
{
    double top = 0.0;
    for (const CityBlock& b : Blocks)
        for (const CityPart& part : b.Parts)
            if (part.Solid)
                top = std::max(top, part.Shape.Top);
    return top;
}
} // namespace Tools::CityGen
