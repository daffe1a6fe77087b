/*
 * Turns a posed shape into an axis-aligned world box, and compares two shapes by kind and size
 * alone.
 */
#include "engine/physics/PhysicsTypes.h"

#include <cmath>

namespace Engine
{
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
            // Each local axis adds its absolute world components: a cube of half-extent 0.5 turned
            // 45 degrees about y reaches 0.707 in x and z.
            e += glm::abs(r[axis]) * HalfExtents[axis];
        }
        return Bounds::FromCenterExtents(Position, e);
    }
    case ShapeKind::Sphere:
        return Bounds::FromCenterExtents(Position, Vec3(Radius));
    case ShapeKind::Capsule:
    {
        Vec3 axis = glm::abs(Rotation * Math::Up) * HalfHeight;
        return Bounds::FromCenterExtents(Position, axis + Vec3(Radius));
    }
    }
    return Bounds::FromCenterExtents(Position, Vec3(0.0f));
}

bool WorldShape::SameSize(const WorldShape& other) const
{
    return Kind == other.Kind && HalfExtents == other.HalfExtents && Radius == other.Radius &&
           HalfHeight == other.HalfHeight;
}
} // namespace Engine
