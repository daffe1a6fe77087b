/*
 * Answers geometric questions about boxes, spheres and capsules: closest points, containment, ray
 * hits, overlaps and debug lines. Box tests turn the query into the box's own frame, where its
 * faces line up with the axes, while capsules are reduced to a core segment with a radius around
 * it. Overlap tests then compare squared distances with squared radii, which avoids a square root.
 * The functions hold no state, and contact at the surface counts as touching.
 */
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace Engine::ShapeMath
{
namespace
{
// Compared with squared lengths, so a segment shorter than about 1e-6 is handled as a point.
constexpr float kParallel = 1e-12f;

// Ray against a sphere whose surface the origin is outside of.
bool RaySphere(const Vec3& centre, float radius, const Vec3& origin, const Vec3& direction, float maxDistance,
               float& distance, Vec3& normal)
{
    // Solves t² + 2bt + c = 0 for the nearer root, which holds only for a direction of unit
    // length. From (-5, 0, 0) along +X towards a unit sphere at the origin, b is -5, c is 24 and
    // disc is 1, so t is 4.
    Vec3 m = origin - centre;
    float b = glm::dot(m, direction);
    float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f || b > 0.0f)
    {
        return false; // inside, or outside and pointing away
    }
    float disc = b * b - c;
    if (disc < 0.0f)
    {
        return false;
    }
    // The max keeps rounding from giving a slightly negative distance when the origin is almost on
    // the surface.
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance)
    {
        return false;
    }
    distance = t;
    normal = Math::Normalize(origin + direction * t - centre);
    return true;
}

// The ends are the centres of the round caps, not the tips: HalfHeight excludes the radius, so the
// capsule reaches HalfHeight + Radius from its centre. End a lies on the local -Y side and b on
// the +Y side.
void CapsuleEnds(const WorldShape& s, Vec3& a, Vec3& b)
{
    Vec3 axis = s.Rotation * Math::Up * s.HalfHeight;
    a = s.Position - axis;
    b = s.Position + axis;
}

// Draws an arc that starts on the u side and turns towards v. The two must be perpendicular unit
// vectors for the arc to be round.
void AddCircle(const Vec3& centre, const Vec3& u, const Vec3& v, float radius, float fromAngle, float toAngle,
               int segments, const Color& color, std::vector<DebugLine>& out)
{
    Vec3 prev = centre + (u * std::cos(fromAngle) + v * std::sin(fromAngle)) * radius;
    for (int i = 1; i <= segments; ++i)
    {
        float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 next = centre + (u * std::cos(a) + v * std::sin(a)) * radius;
        out.push_back(DebugLine{prev, next, color});
        prev = next;
    }
}
} // namespace

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p)
{
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment without length would make the division below 0 / 0; either end is the answer then.
    if (len2 <= kParallel)
    {
        return a;
    }
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// The box is centred on the origin with its faces along the axes, so a and b must be given in the
// box's frame, and both resulting points are in that frame too. Returns the distance, which is 0
// when the segment touches or enters the box.
float SegmentBoxClosest(const Vec3& a, const Vec3& b, const Vec3& halfExtents, Vec3& onSegment, Vec3& onBox)
{
    // Along the segment p(t) = a + d·t the squared distance to the box is a sum, over the axes on
    // which p is outside the slab, of squares linear in t: piecewise quadratic, with its pieces
    // split where p crosses a slab face. Each piece's minimum is found exactly.
    const Vec3 d = b - a;
    // Room for the two ends of the segment plus two face crossings on each of three axes.
    float breaks[8];
    int count = 0;
    breaks[count++] = 0.0f;
    for (int k = 0; k < 3; ++k)
    {
        // A segment parallel to these faces never crosses them, and dividing by d[k] would give
        // huge or undefined values.
        if (std::abs(d[k]) < 1e-12f)
        {
            continue;
        }
        for (float face : {-halfExtents[k], halfExtents[k]})
        {
            float t = (face - a[k]) / d[k];
            if (t > 0.0f && t < 1.0f)
            {
                breaks[count++] = t;
            }
        }
    }
    breaks[count++] = 1.0f;
    // Crossings were gathered axis by axis, so they must be sorted before neighbouring entries can
    // bound a piece.
    std::sort(breaks, breaks + count);

    float best = 1e30f;
    float bestT = 0.0f;
    for (int i = 0; i + 1 < count; ++i)
    {
        float t0 = breaks[i];
        float t1 = breaks[i + 1];
        // No face is crossed within a piece, so its midpoint tells which axes are outside the box
        // for the whole piece.
        Vec3 mid = a + d * (0.5f * (t0 + t1));
        float uu = 0.0f;
        float uv = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            if (std::abs(mid[k]) > halfExtents[k])
            {
                // The sign folds both faces into one case: the distance beyond the face is u·t +
                // v. The sum of these squares is smallest at t = -uv / uu.
                float s = mid[k] > 0.0f ? 1.0f : -1.0f;
                float u = s * d[k];
                float v = s * a[k] - halfExtents[k];
                uu += u * u;
                uv += u * v;
            }
        }
        // When uu is near 0 the distance is constant along the piece, so its start will do. With
        // half extents of 1 and a segment from (-3, 2, 0) to (3, 2, 0), the first piece ends at t
        // = 1/3 and has its minimum there, at (-1, 2, 0), a distance of 1 from the box.
        float t = uu > 1e-20f ? std::clamp(-uv / uu, t0, t1) : t0;
        Vec3 p = a + d * t;
        Vec3 q = glm::clamp(p, -halfExtents, halfExtents);
        float d2 = glm::dot(p - q, p - q);
        // The strict comparison keeps the earlier piece on a tie, so the point nearer to a is
        // reported.
        if (d2 < best)
        {
            best = d2;
            bestT = t;
        }
    }
    onSegment = a + d * bestT;
    onBox = glm::clamp(onSegment, -halfExtents, halfExtents);
    return std::sqrt(best);
}

// Finds the closest points p1 + d1·s and p2 + d2·t with both parameters held to 0..1. It solves
// for the infinite lines first, then corrects whichever parameter leaves its segment. Segments of
// zero length get their own branches because a or e would be a zero divisor.
float SegmentSegmentDistanceSquared(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2)
{
    Vec3 d1 = q1 - p1;
    Vec3 d2 = q2 - p2;
    Vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kParallel && e <= kParallel)
    {
        return glm::dot(r, r);
    }
    if (a <= kParallel)
    {
        t = std::clamp(f / e, 0.0f, 1.0f);
    }
    else
    {
        float c = glm::dot(d1, r);
        if (e <= kParallel)
        {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        }
        else
        {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t is worked out
            // from that.
            s = denom > kParallel ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end, the earlier s no longer fits and is solved again for
            // that end point. For (0,0,0)-(4,0,0) and (1,1,0)-(1,3,0), t comes out as -0.5, is set
            // to 0, and s becomes 4 / 16 = 0.25, giving a squared distance of 1.
            if (t < 0.0f)
            {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            }
            else if (t > 1.0f)
            {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    Vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

bool ContainsPoint(const WorldShape& shape, const Vec3& point)
{
    switch (shape.Kind)
    {
    case ShapeKind::Box:
    {
        // Taking absolute values folds the point into one corner of the box, so one comparison per
        // axis covers both faces.
        Vec3 local = glm::abs(glm::inverse(shape.Rotation) * (point - shape.Position));
        return local.x <= shape.HalfExtents.x && local.y <= shape.HalfExtents.y &&
               local.z <= shape.HalfExtents.z;
    }
    case ShapeKind::Sphere:
        return glm::length(point - shape.Position) <= shape.Radius;
    case ShapeKind::Capsule:
    {
        Vec3 a, b;
        CapsuleEnds(shape, a, b);
        return glm::length(point - ClosestPointOnSegment(a, b, point)) <= shape.Radius;
    }
    }
    return false;
}

// Gives the first point where the ray enters the shape, with the normal in world space. The
// direction must have unit length. On a miss, distance and normal are left as they were.
bool Raycast(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
             float& distance, Vec3& normal)
{
    // A ray that starts inside or on the surface does not hit the shape. The cases below rely on
    // this and look only for entry points.
    if (ContainsPoint(shape, origin))
    {
        return false;
    }
    switch (shape.Kind)
    {
    case ShapeKind::Box:
    {
        // Rotation keeps lengths, so a distance found in the box's frame is also valid in the
        // world; only the normal has to be turned back.
        Quat inv = glm::inverse(shape.Rotation);
        Vec3 o = inv * (origin - shape.Position);
        Vec3 d = inv * direction;
        // The origin is outside, so the last slab entered is the face the ray comes in through.
        float tEnter = -1e30f;
        // Starting from maxDistance lets the single tEnter > tExit test reject both a missed box
        // and a hit out of range.
        float tExit = maxDistance;
        int hitAxis = -1;
        float hitSign = 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            float h = shape.HalfExtents[i];
            if (std::abs(d[i]) < 1e-9f)
            {
                // A ray parallel to this pair of faces either stays outside them for good or is
                // not limited by them at all.
                if (std::abs(o[i]) > h)
                {
                    return false;
                }
                continue;
            }
            float t1 = (-h - o[i]) / d[i];
            float t2 = (h - o[i]) / d[i];
            float sign = -1.0f; // entering through the -h face
            if (t1 > t2)
            {
                std::swap(t1, t2);
                sign = 1.0f;
            }
            if (t1 > tEnter)
            {
                tEnter = t1;
                hitAxis = i;
                hitSign = sign;
            }
            tExit = std::min(tExit, t2);
        }
        // The ray must be inside all three slabs at once, so the last entry has to come before the
        // first exit. From (-5, 0, 0) along +X towards a box with half extents of 1, X gives 4 and
        // 6, so the hit is at 4 with normal (-1, 0, 0).
        if (hitAxis < 0 || tEnter < 0.0f || tEnter > tExit)
        {
            return false;
        }
        float tMin = tEnter;
        Vec3 n{0.0f};
        n[hitAxis] = hitSign;
        distance = tMin;
        normal = shape.Rotation * n;
        return true;
    }
    case ShapeKind::Sphere:
        return RaySphere(shape.Position, shape.Radius, origin, direction, maxDistance, distance, normal);
    case ShapeKind::Capsule:
    {
        // The capsule is tested as an open cylinder and two spheres, and the nearest hit wins.
        // Shrinking best after a hit lets later parts report only hits that are no farther away.
        float best = maxDistance;
        bool hit = false;
        Vec3 bestNormal{0.0f};
        Quat inv = glm::inverse(shape.Rotation);
        Vec3 o = inv * (origin - shape.Position);
        Vec3 d = inv * direction;
        // Squared length of the direction across the capsule's axis. For a ray along the axis it
        // is near 0, the side cannot be entered, and only the caps are tested.
        float a = d.x * d.x + d.z * d.z;
        if (a > kParallel)
        {
            float b = o.x * d.x + o.z * d.z;
            float c = o.x * o.x + o.z * o.z - shape.Radius * shape.Radius;
            float disc = b * b - a * c;
            if (disc >= 0.0f)
            {
                float t = (-b - std::sqrt(disc)) / a;
                // The quadratic describes an endless cylinder, so a hit beyond HalfHeight is
                // dropped and left to the caps.
                if (t >= 0.0f && t <= best && std::abs(o.y + d.y * t) <= shape.HalfHeight)
                {
                    best = t;
                    hit = true;
                    Vec3 p = o + d * t;
                    bestNormal = shape.Rotation * Math::Normalize(Vec3(p.x, 0.0f, p.z));
                }
            }
        }
        Vec3 ends[2];
        CapsuleEnds(shape, ends[0], ends[1]);
        for (const Vec3& centre : ends)
        {
            float t = 0.0f;
            Vec3 n{0.0f};
            // Where side and cap meet, both can give the same distance; the strict test then keeps
            // the side's normal.
            if (RaySphere(centre, shape.Radius, origin, direction, best, t, n) && (!hit || t < best))
            {
                best = t;
                bestNormal = n;
                hit = true;
            }
        }
        if (hit)
        {
            distance = best;
            normal = bestNormal;
        }
        return hit;
    }
    }
    return false;
}

// Measures from the sphere's centre to the closest point of the shape, or of its core for round
// shapes. A radius 0.5 sphere whose centre is 1.5 from that of a radius 1 sphere just touches it,
// and this returns true.
bool OverlapsSphere(const WorldShape& shape, const Vec3& centre, float radius)
{
    switch (shape.Kind)
    {
    case ShapeKind::Box:
    {
        Vec3 local = glm::inverse(shape.Rotation) * (centre - shape.Position);
        Vec3 closest = glm::clamp(local, -shape.HalfExtents, shape.HalfExtents);
        Vec3 d = local - closest;
        return glm::dot(d, d) <= radius * radius;
    }
    case ShapeKind::Sphere:
    {
        float r = radius + shape.Radius;
        Vec3 d = centre - shape.Position;
        return glm::dot(d, d) <= r * r;
    }
    case ShapeKind::Capsule:
    {
        Vec3 a, b;
        CapsuleEnds(shape, a, b);
        Vec3 d = centre - ClosestPointOnSegment(a, b, centre);
        float r = radius + shape.Radius;
        return glm::dot(d, d) <= r * r;
    }
    }
    return false;
}

// Two round shapes overlap when their cores are no farther apart than the sum of the radii. Every
// kind other than Sphere takes the capsule path, so the shape passed in must be a sphere or a
// capsule.
bool CapsuleOverlapsRound(const WorldShape& shape, const Vec3& p0, const Vec3& p1, float radius)
{
    float r = radius + shape.Radius;
    if (shape.Kind == ShapeKind::Sphere)
    {
        Vec3 d = shape.Position - ClosestPointOnSegment(p0, p1, shape.Position);
        return glm::dot(d, d) <= r * r;
    }
    Vec3 a, b;
    CapsuleEnds(shape, a, b);
    return SegmentSegmentDistanceSquared(p0, p1, a, b) <= r * r;
}

// Adds to out without clearing it, so the lines of many shapes can be gathered in one list.
void AppendLines(const WorldShape& shape, const Color& color, std::vector<DebugLine>& out)
{
    constexpr int kSegments = 16;
    Vec3 x = shape.Rotation * Math::Right;
    Vec3 y = shape.Rotation * Math::Up;
    Vec3 z = shape.Rotation * Math::Forward;
    switch (shape.Kind)
    {
    case ShapeKind::Box:
    {
        Vec3 c[8];
        for (int i = 0; i < 8; ++i)
        {
            // The three low bits of i choose the sides on X, Y and Z: corner 5 is binary 101, so
            // it lies at +X, -Y, +Z.
            Vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
            c[i] = shape.Position + x * (s.x * shape.HalfExtents.x) + y * (s.y * shape.HalfExtents.y) +
                   z * (s.z * shape.HalfExtents.z);
        }
        // Each edge joins two corners whose numbers differ in one bit, so this table depends on
        // the numbering above.
        static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        for (const auto& e : kEdges)
        {
            out.push_back(DebugLine{c[e[0]], c[e[1]], color});
        }
        break;
    }
    case ShapeKind::Sphere:
        AddCircle(shape.Position, x, y, shape.Radius, 0.0f, 2.0f * Math::Pi, kSegments, color, out);
        AddCircle(shape.Position, y, z, shape.Radius, 0.0f, 2.0f * Math::Pi, kSegments, color, out);
        AddCircle(shape.Position, z, x, shape.Radius, 0.0f, 2.0f * Math::Pi, kSegments, color, out);
        break;
    case ShapeKind::Capsule:
    {
        Vec3 a, b;
        CapsuleEnds(shape, a, b);
        float r = shape.Radius;
        AddCircle(a, x, z, r, 0.0f, 2.0f * Math::Pi, kSegments, color, out);
        AddCircle(b, x, z, r, 0.0f, 2.0f * Math::Pi, kSegments, color, out);
        for (const Vec3& side : {x, -x, z, -z})
        {
            out.push_back(DebugLine{a + side * r, b + side * r, color});
        }
        // Half circles run from one side over the tip to the other. The caps at b rise along y and
        // those at a use -y, so both bulge away from the middle. A capsule adds 68 lines in all:
        // 32 for the rings, 4 for the sides and 32 for the caps.
        AddCircle(b, x, y, r, 0.0f, Math::Pi, kSegments / 2, color, out);
        AddCircle(b, z, y, r, 0.0f, Math::Pi, kSegments / 2, color, out);
        AddCircle(a, x, -y, r, 0.0f, Math::Pi, kSegments / 2, color, out);
        AddCircle(a, z, -y, r, 0.0f, Math::Pi, kSegments / 2, color, out);
        break;
    }
    }
}
} // namespace Engine::ShapeMath
