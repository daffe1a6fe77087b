#pragma once

#include "tools/common/Vec3d.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Tools::EntityGen
{
// Keys keep the order they were written in, so files read top-down like hand-written ones.
using Json = nlohmann::ordered_json;

// A point, direction, Euler rotation or scale in content units (metres, degrees).
using V3 = Tools::Vec3d;

// Linear RGBA, 0..1.
struct Rgba
{
    double R = 1.0;
    double G = 1.0;
    double B = 1.0;
    double A = 1.0;

    Rgba WithAlpha(double a) const { return {R, G, B, a}; }
    Rgba Scaled(double k) const { return {R * k, G * k, B * k, A}; }
};

// A number rounded to 1/10000, written as an integer when it is one, so that the files stay
// short and every build prints the same digits.
Json Num(double value);
Json Vec(const V3& v);
Json Col(const Rgba& c);

// Prints JSON for people: an array or object that fits on one line stays on one line; longer ones
// get one entry per line, indented by two spaces. Ends with a newline.
std::string PrettyText(const Json& value);
} // namespace Tools::EntityGen
