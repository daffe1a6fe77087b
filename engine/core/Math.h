#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colours are linear RGBA in 0..1.
using Color = glm::vec4;

// Maths with the game's conventions: y up, forward +z, right +x (left-handed), angles in degrees.
// Euler angles rotate about z, then x, then y, like the content tools expect.
namespace Math
{
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline const Vec3 Forward{0.0f, 0.0f, 1.0f};
inline const Vec3 Up{0.0f, 1.0f, 0.0f};
inline const Vec3 Right{1.0f, 0.0f, 0.0f};

float Clamp(float value, float min, float max);
float Clamp01(float value);
// Linear blend with t limited to 0..1.
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float LerpUnclamped(float a, float b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);
// Wraps an angle into (-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);

Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 EulerAngles(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// The rotation whose forward is `forward` and whose up is as near `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Turns from `from` towards `to` by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
float Angle(const Vec3& a, const Vec3& b);

float Distance(const Vec3& a, const Vec3& b);
float Length(const Vec3& v);
Vec3 Normalize(const Vec3& v); // zero stays zero
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
bool Approximately(float a, float b, float epsilon = 1e-5f);

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
} // namespace Math
} // namespace Engine
