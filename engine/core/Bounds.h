#pragma once

#include "engine/core/Math.h"

namespace Engine
{
// An axis-aligned box in world or local space, kept as its corners.
struct Bounds
{
    Vec3 Min{0.0f};
    Vec3 Max{0.0f};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return Bounds{min, max}; }
    static Bounds FromCenterExtents(const Vec3& center, const Vec3& extents)
    {
        return Bounds{center - extents, center + extents};
    }

    Vec3 Center() const { return (Min + Max) * 0.5f; }
    Vec3 Size() const { return Max - Min; }
    // Half the size.
    Vec3 Extents() const { return (Max - Min) * 0.5f; }
    bool Contains(const Vec3& p) const;
    bool Intersects(const Bounds& other) const;
    // The box around this box after a transform (8 corners).
    Bounds Transformed(const Mat4& matrix) const;
};
} // namespace Engine
