#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Tools::TexGen
{
// The colour (straight RGBA, 0..1) a shape is filled with, as a function of the pixel position.
using Paint = std::function<glm::vec4(glm::vec2)>;

// Colour helpers and the common paints. Stateless.
struct Paints
{
    // 0xRRGGBB as a colour.
    static glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f)
    {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
                alpha};
    }
    static glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }
    static glm::vec4 Shade(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
    static glm::vec4 Lighten(glm::vec4 c, float k) { return Mix(c, glm::vec4(1.0f, 1.0f, 1.0f, c.a), k); }
    static glm::vec4 WithAlpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }

    static Paint Solid(glm::vec4 colour);
    // From `c0` at `p0` to `c1` at `p1`, clamped beyond.
    static Paint Linear(glm::vec2 p0, glm::vec2 p1, glm::vec4 c0, glm::vec4 c1);
    // Three stops along p0 -> p1 at 0, `middle`, 1.
    static Paint Linear3(glm::vec2 p0, glm::vec2 p1, glm::vec4 c0, glm::vec4 c1, glm::vec4 c2,
                         float middle = 0.5f);
    // From `inner` at `centre` to `outer` at `radius`.
    static Paint Radial(glm::vec2 centre, float radius, glm::vec4 inner, glm::vec4 outer);
};
} // namespace Tools::TexGen
