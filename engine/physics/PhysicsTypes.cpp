#include "engine/physics/PhysicsTypes.h"

#include <cmath>

namespace Engine
{
bool Bounds::Contains(const Vec3& p) const
{
    Vec3 d = glm::abs(p - Center);
    return d.x <= Extents.x && d.y <= Extents.y && d.z <= Extents.z;
}

bool Bounds::Intersects(const Bounds& other) const
{
    Vec3 d = glm::abs(other.Center - Center);
    Vec3 e = Extents + other.Extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max)
{
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

Bounds WorldShape::ComputeBounds() const
{
    switch (Kind)
    {
    case ShapeKind::Box:
    {
        glm::mat3 r = glm::mat3_cast(Rotation);
        Vec3 e{0.0f};
        for (int axis = 0; axis < 3; ++axis)
        {
            e += glm::abs(r[axis]) * HalfExtents[axis];
        }
        return Bounds{Position, e};
    }
    case ShapeKind::Sphere:
        return Bounds{Position, Vec3(Radius)};
    case ShapeKind::Capsule:
    {
        Vec3 axis = glm::abs(Rotation * Math::Up) * HalfHeight;
        return Bounds{Position, axis + Vec3(Radius)};
    }
    }
    return Bounds{Position, Vec3(0.0f)};
}

bool WorldShape::SameSize(const WorldShape& other) const
{
    return Kind == other.Kind && HalfExtents == other.HalfExtents && Radius == other.Radius &&
           HalfHeight == other.HalfHeight;
}
} // namespace Engine
