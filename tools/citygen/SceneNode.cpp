/*
 * Rounds the plan's doubles to the numbers a scene file holds; SceneVector applies SceneNumber to
 * each axis.
 */
#include "tools/citygen/SceneNode.h"

#include <cmath>
#include <cstdint>

namespace Tools::CityGen
{
nlohmann::ordered_json SceneNumber(double value)
{
    // Adding 0.5 before floor rounds to the nearest step: 2.00004 becomes 20000.9, then 20000,
    // then 2. A tiny negative such as -0.00003 ends as plain 0.
    const double rounded = std::floor(value * 10000.0 + 0.5) / 10000.0;
    // The bound keeps the cast inside the range of int64_t; larger whole numbers stay doubles.
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15)
    {
        return static_cast<std::int64_t>(rounded);
    }
    return rounded;
}

nlohmann::ordered_json SceneVector(const Vec3d& v)
{
    return nlohmann::ordered_json::array({SceneNumber(v.X), SceneNumber(v.Y), SceneNumber(v.Z)});
}
} // namespace Tools::CityGen
