#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace Tools::TexGen
{
// A shape as a signed distance in pixels: negative inside, positive outside, 0 on the edge.
using Sdf = std::function<float(glm::vec2)>;

// Builders and combinators of shapes. Angles in degrees, clockwise on screen (y points down).
struct Shapes
{
    static Sdf Circle(glm::vec2 centre, float radius);
    static Sdf Ring(glm::vec2 centre, float radius, float thickness);
    // Part of a ring from angle `from` to `to` (0 = right, 90 = down), with round ends.
    static Sdf Arc(glm::vec2 centre, float radius, float thickness, float from, float to);
    // Axis-aligned box with rounded corners.
    static Sdf Box(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius = 0.0f);
    // A thick line with round ends.
    static Sdf Segment(glm::vec2 a, glm::vec2 b, float thickness);
    // A line through several points.
    static Sdf Polyline(const std::vector<glm::vec2>& points, float thickness);
    static Sdf Polygon(std::vector<glm::vec2> points);
    static Sdf Ellipse(glm::vec2 centre, glm::vec2 radii);
    // A triangle from three corners.
    static Sdf Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return Polygon({a, b, c}); }

    static Sdf Union(std::vector<Sdf> shapes);
    static Sdf Subtract(Sdf shape, Sdf cut);
    static Sdf Intersect(Sdf a, Sdf b);
    // Grows (positive) or shrinks the shape by `amount` pixels.
    static Sdf Offset(Sdf shape, float amount);
    static Sdf Translate(Sdf shape, glm::vec2 by);
    // Rotates the shape around `pivot`.
    static Sdf Rotate(Sdf shape, glm::vec2 pivot, float degrees);
    // Scales the shape around `pivot` (distances scale too).
    static Sdf Scale(Sdf shape, glm::vec2 pivot, float factor);
    // Mirrors the shape's right half onto its left around the vertical line x = `axisX`.
    static Sdf MirrorX(Sdf shape, float axisX);
    // Leans the shape sideways: x shifts by -`amount` * (y - pivotY) (an italic slant).
    static Sdf Slant(Sdf shape, float pivotY, float amount);

    // The same shape, evaluated once at every pixel centre of a width x height canvas and looked
    // up from then on: the same values, far faster for a costly shape drawn many times. Points
    // off the pixel centres or outside the canvas fall back to the shape itself.
    static Sdf Baked(Sdf shape, int width, int height);

    // Rotates a point around a pivot.
    static glm::vec2 RotatePoint(glm::vec2 p, glm::vec2 pivot, float degrees);
};
} // namespace Tools::TexGen
