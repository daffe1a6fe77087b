#pragma once

#include "tools/citygen/Geometry.h"
#include "tools/common/JsonWriter.h"
#include "tools/common/SceneNode.h"

#include <nlohmann/json.hpp>

namespace Tools::CityGen
{
using SceneNode = Tools::SceneNode;

// A number for the file: rounded to 0.1 mm, whole numbers written without a fraction.
nlohmann::ordered_json SceneNumber(double value);
nlohmann::ordered_json SceneVector(const Vec3d& v);

// The city's objects write their position even at the origin.
inline constexpr SceneStyle CitySceneStyle{&SceneNumber, true};
// One key a line down to the objects; short leaves (vectors, components, empty markers) on one line.
inline constexpr JsonLayout CitySceneLayout{.LineWidth = 120, .MaxOneLineDepth = 2, .ShortestFloats = true};
} // namespace Tools::CityGen
