/*
 * Scalar, vector and rotation helpers over glm, with angles in degrees at the interface and
 * radians only inside. Euler angles, matrices and look rotations share one convention: +x right,
 * +y up, +z forward, with y applied last. Inputs to asin and acos are clamped, since rounding can
 * push a cosine just past 1 and give NaN, and several functions give degenerate input, such as a
 * zero-length vector, a fixed answer.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Math
{
float Clamp(float value, float min, float max)
{
    return std::min(std::max(value, min), max);
}

float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t)
{
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}

Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t)
{
    return a + (b - a) * t;
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Arriving returns the target itself, so repeated steps end exactly on it and don't swing
    // around it.
    if (std::fabs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta)
{
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistanceDelta || len == 0.0f)
    {
        return target;
    }
    return current + d / len * maxDistanceDelta;
}

float Repeat(float t, float length)
{
    // floor, unlike fmod, also wraps negatives upwards: t = -30 with length 360 gives -30 + 360 =
    // 330. The clamp catches rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// The signed shorter way round, above -180 and up to 180: from 350 to 10 gives 20, from 10 to 350
// wraps to 340 and becomes -20.
float DeltaAngle(float current, float target)
{
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f)
    {
        d -= 360.0f;
    }
    return d;
}

Quat AngleAxis(float degrees, const Vec3& axis)
{
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quat Euler(float x, float y, float z)
{
    // z first, then x, then y.
    return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward);
}

Quat Euler(const Vec3& degrees)
{
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vec3 EulerAngles(const Quat& q)
{
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sinX = -m[2][1];
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Near x = ±90 degrees cos(x) approaches zero, and with it both arguments of each atan2 below,
    // so y and z can no longer be told apart.
    if (std::fabs(sinX) < 0.9999f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Gimbal lock: put everything on y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Brings an angle into 0 to 360, so -30 reads as 330. Values within rounding of a full turn
    // become 0, which keeps a tiny negative angle from showing as 360.
    auto wrap = [](float rad)
    {
        float deg = rad * Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0.0f)
        {
            deg += 360.0f;
        }
        if (deg >= 359.9999f)
        {
            deg = 0.0f;
        }
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up)
{
    float len = glm::length(forward);
    if (len < 1e-6f)
    {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // `up` is parallel to `forward`, or zero, so the cross product gives no right axis.
    if (glm::length(r) < 1e-6f)
    {
        // Looking straight up or down: pick any right.
        r = glm::cross(Vec3(0.0f, 0.0f, 1.0f), f);
        if (glm::length(r) < 1e-6f)
        {
            r = Vec3(1.0f, 0.0f, 0.0f);
        }
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    // The columns are the images of +x, +y and +z; r, u and f are orthonormal and right-handed, as
    // quat_cast needs.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t)
{
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quat& a, const Quat& b)
{
    // q and -q are the same rotation, so the sign of the dot product is dropped; otherwise equal
    // rotations could read as 360 degrees apart.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::min(d, 1.0f)) * Rad2Deg;
}

float Angle(const Vec3& a, const Vec3& b)
{
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f)
    {
        return 0.0f;
    }
    return std::acos(Clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees)
{
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle < 1e-4f)
    {
        return to;
    }
    // The allowed share of the whole arc: 30 degrees of a 90 degree gap is t = 1/3.
    return glm::slerp(from, to, maxDegrees / angle);
}

float Distance(const Vec3& a, const Vec3& b)
{
    return glm::length(a - b);
}

float Length(const Vec3& v)
{
    return glm::length(v);
}

Vec3 Normalize(const Vec3& v)
{
    float len = glm::length(v);
    return len > 1e-8f ? v / len : Vec3(0.0f);
}

float Dot(const Vec3& a, const Vec3& b)
{
    return glm::dot(a, b);
}

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return glm::cross(a, b);
}

bool Approximately(float a, float b, float epsilon)
{
    return std::fabs(a - b) <= epsilon;
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale)
{
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    // glm::scale multiplies on the right, so a point is scaled first, then rotated, then moved.
    return glm::scale(m, scale);
}
} // namespace Engine::Math
