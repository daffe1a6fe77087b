/*
 * Builds 2D shapes as closures that turn a point into a signed distance in pixels, and combines
 * such closures into new ones. Building is cheap apart from Baked: the work happens for each
 * sampled point and grows with the nesting. The closures keep copies of their inputs, so a caller
 * may drop the originals. Moving, turning, scaling, mirroring and slanting run backwards: they map
 * the sampled point into the space of the inner shape and leave the shape alone.
 */
#include "tools/texgen/Shapes.h"

#include "tools/common/StableMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

namespace Tools::TexGen
{
namespace
{
float Radians(float degrees)
{
    return static_cast<float>(degrees * StableMath::Pi / 180.0);
}

// Projects p onto the line and clamps h to the ends, which gives lines their round caps. For a =
// (0, 0), b = (10, 0), p = (13, 4), h is cut from 1.3 to 1 and the distance is 5. A segment of
// zero length keeps h = 0 and measures to the point a.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}
} // namespace

glm::vec2 Shapes::RotatePoint(glm::vec2 p, glm::vec2 pivot, float degrees)
{
    const float r = Radians(degrees);
    const auto c = static_cast<float>(StableMath::Cos(r));
    const auto s = static_cast<float>(StableMath::Sin(r));
    const glm::vec2 d = p - pivot;
    return pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

Sdf Shapes::Circle(glm::vec2 centre, float radius)
{
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Sdf Shapes::Ring(glm::vec2 centre, float radius, float thickness)
{
    return [=](glm::vec2 p) { return std::fabs(glm::length(p - centre) - radius) - thickness * 0.5f; };
}

Sdf Shapes::Arc(glm::vec2 centre, float radius, float thickness, float from, float to)
{
    const glm::vec2 start = RotatePoint(centre + glm::vec2(radius, 0.0f), centre, from);
    const glm::vec2 end = RotatePoint(centre + glm::vec2(radius, 0.0f), centre, to);
    return [=](glm::vec2 p)
    {
        const glm::vec2 d = p - centre;
        double angle = StableMath::Atan2(d.y, d.x) * 180.0 / StableMath::Pi; // -180..180
        // Measured from the start angle and wrapped to 0..360, so a sweep may cross 0 if `to` is
        // larger than `from`: with 300 to 420, a point at 30 gives -270, then 90, which lies
        // within the sweep of 120.
        double rel = angle - from;
        while (rel < 0.0)
        {
            rel += 360.0;
        }
        while (rel >= 360.0)
        {
            rel -= 360.0;
        }
        if (rel <= to - from)
        {
            return std::fabs(glm::length(d) - radius) - thickness * 0.5f;
        }
        return std::min(glm::length(p - start), glm::length(p - end)) - thickness * 0.5f;
    };
}

Sdf Shapes::Box(glm::vec2 centre, glm::vec2 halfSize, float cornerRadius)
{
    return [=](glm::vec2 p)
    {
        // The box is shrunk by the corner radius and the distance grown back by it. For half size
        // 10, radius 4 and a point 10 right and 10 down of the centre, q is (4, 4) and the result
        // 5.66 - 4 = 1.66: the sharp corner is outside.
        const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(cornerRadius);
        const glm::vec2 outside = glm::max(q, glm::vec2(0.0f));
        return glm::length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    };
}

Sdf Shapes::Segment(glm::vec2 a, glm::vec2 b, float thickness)
{
    return [=](glm::vec2 p) { return SegmentDistance(p, a, b) - thickness * 0.5f; };
}

Sdf Shapes::Polyline(const std::vector<glm::vec2>& points, float thickness)
{
    return [=](glm::vec2 p)
    {
        float best = 1e9f;
        for (std::size_t i = 1; i < points.size(); ++i)
        {
            best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
        }
        return best - thickness * 0.5f;
    };
}

Sdf Shapes::Polygon(std::vector<glm::vec2> points)
{
    return [points = std::move(points)](glm::vec2 p)
    {
        // Exact distance to the edges; the sign from the crossing count.
        float best = 1e18f;
        bool inside = false;
        const std::size_t n = points.size();
        // j starts at the last point, so the closing edge is included. With no points the loop
        // does not run and the result is far outside.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const glm::vec2 a = points[i];
            const glm::vec2 b = points[j];
            const glm::vec2 e = b - a;
            const glm::vec2 w = p - a;
            const float len2 = glm::dot(e, e);
            const float h = len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
            const glm::vec2 d = w - e * h;
            best = std::min(best, glm::dot(d, d));
            // Counts edges that cross the horizontal through p to its right; an odd count means
            // inside. The uneven comparison counts a shared corner once and skips level edges, so
            // the division never meets a zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            {
                inside = !inside;
            }
        }
        const float dist = std::sqrt(best);
        return inside ? -dist : dist;
    };
}

Sdf Shapes::Ellipse(glm::vec2 centre, glm::vec2 radii)
{
    // Scaled circle with the gradient correction; close enough to exact for anti-aliasing.
    return [=](glm::vec2 p)
    {
        const glm::vec2 q = (p - centre) / radii;
        const float k0 = glm::length(q);
        const float k1 = glm::length(q / radii);
        // At the centre both lengths are 0 and the quotient would be 0 / 0; the smaller radius is
        // the depth there.
        if (k1 <= 0.0f)
        {
            return -std::min(radii.x, radii.y);
        }
        return k0 * (k0 - 1.0f) / k1;
    };
}

Sdf Shapes::Union(std::vector<Sdf> shapes)
{
    return [shapes = std::move(shapes)](glm::vec2 p)
    {
        float best = 1e9f;
        for (const Sdf& s : shapes)
        {
            best = std::min(best, s(p));
        }
        return best;
    };
}

Sdf Shapes::Subtract(Sdf shape, Sdf cut)
{
    // Negating the cut swaps its inside and outside: a point at -5 in the shape and -2 in the cut
    // gives max(-5, 2) = 2, outside.
    return [=](glm::vec2 p) { return std::max(shape(p), -cut(p)); };
}

Sdf Shapes::Intersect(Sdf a, Sdf b)
{
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Sdf Shapes::Offset(Sdf shape, float amount)
{
    return [=](glm::vec2 p) { return shape(p) - amount; };
}

Sdf Shapes::Translate(Sdf shape, glm::vec2 by)
{
    return [=](glm::vec2 p) { return shape(p - by); };
}

Sdf Shapes::Rotate(Sdf shape, glm::vec2 pivot, float degrees)
{
    return [=](glm::vec2 p) { return shape(RotatePoint(p, pivot, -degrees)); };
}

Sdf Shapes::Scale(Sdf shape, glm::vec2 pivot, float factor)
{
    return [=](glm::vec2 p) { return shape(pivot + (p - pivot) / factor) * factor; };
}

Sdf Shapes::MirrorX(Sdf shape, float axisX)
{
    return [=](glm::vec2 p) { return shape(glm::vec2(axisX + std::fabs(p.x - axisX), p.y)); };
}

Sdf Shapes::Baked(Sdf shape, int width, int height)
{
    // Shared, so copies of the returned function use one table; it is only read after this loop.
    auto table = std::make_shared<std::vector<float>>(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            (*table)[static_cast<std::size_t>(y) * width + x] =
                shape(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
    return [shape = std::move(shape), table, width, height](glm::vec2 p)
    {
        const float fx = p.x - 0.5f;
        const float fy = p.y - 0.5f;
        const auto x = static_cast<int>(std::floor(fx));
        const auto y = static_cast<int>(std::floor(fy));
        // A pixel centre minus 0.5 is a whole number, so (3.5, 7.5) reads column 3, row 7, while
        // (3.5, 7.2) goes to the shape. Moving a baked shape by whole pixels therefore still hits
        // the table.
        if (static_cast<float>(x) == fx && static_cast<float>(y) == fy && x >= 0 && y >= 0 && x < width &&
            y < height)
        {
            return (*table)[static_cast<std::size_t>(y) * width + x];
        }
        return shape(p);
    };
}

Sdf Shapes::Slant(Sdf shape, float pivotY, float amount)
{
    // The row at pivotY stays in place. The distance is not corrected for the lean, so it is
    // approximate.
    return [=](glm::vec2 p) { return shape(glm::vec2(p.x + amount * (p.y - pivotY), p.y)); };
}
} // namespace Tools::TexGen
