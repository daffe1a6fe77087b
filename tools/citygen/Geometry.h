#pragma once

#include "tools/common/Vec3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tools::CityGen
{
using Vec3d = Tools::Vec3d;

// An axis-aligned rectangle of the ground plane (x right, z forward).
struct Rect
{
    double MinX = 0.0;
    double MinZ = 0.0;
    double MaxX = 0.0;
    double MaxZ = 0.0;

    static Rect FromCentre(double x, double z, double width, double depth)
    {
        return {x - width / 2.0, z - depth / 2.0, x + width / 2.0, z + depth / 2.0};
    }
    double Width() const { return MaxX - MinX; }
    double Depth() const { return MaxZ - MinZ; }
    double CentreX() const { return (MinX + MaxX) / 2.0; }
    double CentreZ() const { return (MinZ + MaxZ) / 2.0; }
    double Area() const { return Width() * Depth(); }
    bool Empty() const { return !(MaxX > MinX) || !(MaxZ > MinZ); }
    Rect Shrunk(double by) const { return {MinX + by, MinZ + by, MaxX - by, MaxZ - by}; }
    bool Contains(double x, double z) const { return x >= MinX && x <= MaxX && z >= MinZ && z <= MaxZ; }
    // Open intersection: rectangles that only touch do not overlap.
    bool Overlaps(const Rect& o) const
    {
        return MinX < o.MaxX && o.MinX < MaxX && MinZ < o.MaxZ && o.MinZ < MaxZ;
    }
    // Horizontal distance from a point to the rectangle; 0 inside.
    double DistanceTo(double x, double z) const
    {
        const double dx = std::max({MinX - x, 0.0, x - MaxX});
        const double dz = std::max({MinZ - z, 0.0, z - MaxZ});
        return std::sqrt(dx * dx + dz * dz);
    }
};

// `from` minus every rectangle of `holes`, as disjoint rectangles (strips left and right of a
// hole span its whole depth; the pieces above and below only its width).
inline std::vector<Rect> Subtract(const Rect& from, const std::vector<Rect>& holes)
{
    std::vector<Rect> pieces{from};
    for (const Rect& hole : holes)
    {
        std::vector<Rect> next;
        for (const Rect& p : pieces)
        {
            if (!p.Overlaps(hole))
            {
                next.push_back(p);
                continue;
            }
            const double x0 = std::max(p.MinX, hole.MinX);
            const double x1 = std::min(p.MaxX, hole.MaxX);
            const Rect left{p.MinX, p.MinZ, x0, p.MaxZ};
            const Rect right{x1, p.MinZ, p.MaxX, p.MaxZ};
            const Rect below{x0, p.MinZ, x1, std::max(p.MinZ, hole.MinZ)};
            const Rect above{x0, std::min(p.MaxZ, hole.MaxZ), x1, p.MaxZ};
            for (const Rect& r : {left, right, below, above})
            {
                if (!r.Empty())
                {
                    next.push_back(r);
                }
            }
        }
        pieces = std::move(next);
    }
    return pieces;
}

// An axis-aligned box: footprint and the heights of its bottom and top.
struct Box
{
    Rect Footprint;
    double Bottom = 0.0;
    double Top = 0.0;

    double Height() const { return Top - Bottom; }
    Vec3d Centre() const { return {Footprint.CentreX(), (Bottom + Top) / 2.0, Footprint.CentreZ()}; }
    Vec3d Size() const { return {Footprint.Width(), Height(), Footprint.Depth()}; }
};
} // namespace Tools::CityGen
