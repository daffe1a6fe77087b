#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <vector>

namespace Engine
{
// Exact geometry on collider shapes, for the queries: rays, sphere overlaps, inside tests, and the
// line drawings of the debug view. Directions passed in are unit length.
namespace ShapeMath
{
// A ray that starts inside a shape does not hit it (a body looking out from inside itself sees
// what is around it, not itself).
// On a hit: the distance along the ray and the outward surface normal there.
bool Raycast(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
             float& distance, Vec3& normal);
bool ContainsPoint(const WorldShape& shape, const Vec3& point);
// Sphere against a box or a sphere or a capsule (touching counts).
bool OverlapsSphere(const WorldShape& shape, const Vec3& centre, float radius);
// Capsule between two points against a sphere or a capsule (touching counts). Boxes are left to
// the physics library's convex tests.
bool CapsuleOverlapsRound(const WorldShape& shape, const Vec3& p0, const Vec3& p1, float radius);

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);
// Closest points of the segment a–b and a box centred at the origin (box space): returns their
// distance, 0 when the segment touches or enters the box (then both points are a point of the
// segment inside the box).
float SegmentBoxClosest(const Vec3& a, const Vec3& b, const Vec3& halfExtents, Vec3& onSegment, Vec3& onBox);
float SegmentSegmentDistanceSquared(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);

// Line drawings: 12 edges for a box, three circles for a sphere, rings and side lines for a capsule.
void AppendLines(const WorldShape& shape, const Color& color, std::vector<DebugLine>& out);
} // namespace ShapeMath
} // namespace Engine
