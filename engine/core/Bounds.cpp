/*
 * Tests and transforms axis-aligned boxes; comparisons are inclusive, so a point on a face is
 * contained and boxes that merely touch intersect.
 */
#include "engine/core/Bounds.h"

namespace Engine
{
bool Bounds::Contains(const Vec3& p) const
{
    return p.x >= Min.x && p.y >= Min.y && p.z >= Min.z && p.x <= Max.x && p.y <= Max.y && p.z <= Max.z;
}

bool Bounds::Intersects(const Bounds& other) const
{
    return Min.x <= other.Max.x && Max.x >= other.Min.x && Min.y <= other.Max.y && Max.y >= other.Min.y &&
           Min.z <= other.Max.z && Max.z >= other.Min.z;
}

Bounds Bounds::Transformed(const Mat4& matrix) const
{
    Bounds out;
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i pick the side per axis: i = 5 (binary 101) gives Max.x, Min.y, Max.z.
        const Vec3 corner((i & 1) ? Max.x : Min.x, (i & 2) ? Max.y : Min.y, (i & 4) ? Max.z : Min.z);
        const Vec3 p = Vec3(matrix * Vec4(corner, 1.0f));
        // The first corner seeds the box; growing from the default zero box would pull the origin
        // into the result.
        out.Min = i == 0 ? p : glm::min(out.Min, p);
        out.Max = i == 0 ? p : glm::max(out.Max, p);
    }
    return out;
}
} // namespace Engine
