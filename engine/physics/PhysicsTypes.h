#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace Engine
{
class Collider;

// How Rigidbody::AddForce changes a body's motion.
enum class ForceMode
{
    Force,          // newtons, spread over the next physics step (mass matters)
    Acceleration,   // units/s², spread over the next physics step (mass ignored)
    Impulse,        // newton-seconds, applied at once (mass matters)
    VelocityChange, // units/s, applied at once (mass ignored)
};

// Axis locks of a rigid body, in world axes. Combine with |.
enum class RigidbodyConstraints : std::uint32_t
{
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// Whether a query reports trigger colliders. The game's queries look for colliders on layers,
// triggers included, so that is the default.
enum class QueryTriggers
{
    Collide,
    Ignore,
};

// What a ray hit. Collider is valid until the collider goes away; do not keep it across frames.
struct RaycastHit
{
    Engine::Collider* Collider = nullptr;
    Vec3 Point{0.0f};
    Vec3 Normal{0.0f};
    float Distance = 0.0f;
};

enum class ShapeKind : std::uint8_t
{
    Box,
    Sphere,
    Capsule,
};

// A collider's shape placed in the world with its object's scale applied. A capsule lies along the
// local y axis of Rotation; HalfHeight is half the length of the segment between its cap centres.
struct WorldShape
{
    ShapeKind Kind = ShapeKind::Box;
    Vec3 Position{0.0f};
    Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 HalfExtents{0.0f};  // box
    float Radius = 0.0f;     // sphere, capsule
    float HalfHeight = 0.0f; // capsule

    Bounds ComputeBounds() const;
    // Same kind and size (the pose may differ).
    bool SameSize(const WorldShape& other) const;
};

// One line of the physics debug view, in world space.
struct DebugLine
{
    Vec3 From{0.0f};
    Vec3 To{0.0f};
    Color LineColor{1.0f};
};
} // namespace Engine
