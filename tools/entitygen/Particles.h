#pragma once

#include "tools/entitygen/JsonText.h"

#include <string>
#include <utility>
#include <vector>

namespace Tools::EntityGen
{
// A value drawn between two bounds for each particle.
struct Range
{
    double Min = 0.0;
    double Max = 0.0;

    Range(double value = 0.0) : Min(value), Max(value) {}
    Range(double min, double max) : Min(min), Max(max) {}
};

// A particle system as the templates write it. The defaults make a one-shot burst of sparks
// that stay where they were emitted; each effect changes what it needs.
struct Particles
{
    double Duration = 1.0;
    bool Looping = false;
    bool PlayOnAwake = true;
    double StartDelay = 0.0;
    Range Lifetime{0.5};
    Range Speed{2.0};
    Range Size{0.2};
    Rgba StartColor;
    Rgba EndTint{1.0, 1.0, 1.0, 0.0};
    double EndSizeScale = 1.0;
    double Gravity = 0.0;
    double Rate = 0.0;
    std::vector<std::pair<double, int>> Bursts; // time, count
    std::string Shape = "sphere";               // "cone" spreads around the object's +z
    double Angle = 25.0;
    double Radius = 0.1;
    bool WorldSpace = true;
    bool Additive = true; // glowing; otherwise see-through smoke

    // The most particles alive at once, with a little room, so a running system never drops any.
    int Capacity() const;
    Json ToJson() const;
};
} // namespace Tools::EntityGen
