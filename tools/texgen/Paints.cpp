/*
 * Builds the fill functions that shapes are painted with; the closures hold copies of their
 * arguments, so they stay usable after the factory returns.
 */
#include "tools/texgen/Paints.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Tools::TexGen
{
Paint Paints::Solid(glm::vec4 colour)
{
    return [colour](glm::vec2) { return colour; };
}

Paint Paints::Linear(glm::vec2 p0, glm::vec2 p1, glm::vec4 c0, glm::vec4 c1)
{
    const glm::vec2 axis = p1 - p0;
    // The floor keeps the division finite when `p0` equals `p1`; the dot product is then 0 and the
    // fill is plain `c0`.
    const float lengthSquared = std::max(glm::dot(axis, axis), 1e-6f);
    return [=](glm::vec2 p)
    {
        const float t = std::clamp(glm::dot(p - p0, axis) / lengthSquared, 0.0f, 1.0f);
        return Mix(c0, c1, t);
    };
}

Paint Paints::Linear3(glm::vec2 p0, glm::vec2 p1, glm::vec4 c0, glm::vec4 c1, glm::vec4 c2, float middle)
{
    const glm::vec2 axis = p1 - p0;
    const float lengthSquared = std::max(glm::dot(axis, axis), 1e-6f);
    return [=](glm::vec2 p)
    {
        const float t = std::clamp(glm::dot(p - p0, axis) / lengthSquared, 0.0f, 1.0f);
        // `middle` must stay below 1. With `middle` 0.4, t = 0.7 gives (0.7 - 0.4) / 0.6 = 0.5,
        // halfway from `c1` to `c2`.
        return t < middle ? Mix(c0, c1, t / middle) : Mix(c1, c2, (t - middle) / (1.0f - middle));
    };
}

Paint Paints::Radial(glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer)
{
    return [=](glm::vec2 p)
    {
        const float t = std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f);
        return Mix(inner, outer, t);
    };
}
} // namespace Tools::TexGen
