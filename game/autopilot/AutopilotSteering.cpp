/*
 * Works out stick values on the ground plane, with no state kept between calls. An angle from
 * SignedAngle may pass through HoldTurn, with the last stick x, before Deflection turns it into a
 * stick position. SignedAngle and Turned both flatten their input first, so height never sways a
 * heading.
 */
#include "game/autopilot/AutopilotSteering.h"

#include <algorithm>
#include <cmath>

namespace Quorvane
{
Engine::Vec3 AutopilotSteering::Flat(const Engine::Vec3& v)
{
    return Engine::Math::Normalize(Engine::Vec3(v.x, 0.0f, v.z));
}

float AutopilotSteering::SignedAngle(const Engine::Vec3& facing, const Engine::Vec3& heading)
{
    const Engine::Vec3 f = Flat(facing);
    const Engine::Vec3 h = Flat(heading);
    // Flat gives length 1 or 0, so 0.5 tells the two apart despite rounding.
    if (Engine::Math::Length(f) < 0.5f || Engine::Math::Length(h) < 0.5f)
    {
        return 0.0f;
    }
    // y of f × h: positive when h lies clockwise of f seen from above (+z towards +x).
    const float cross = f.z * h.x - f.x * h.z;
    const float dot = f.x * h.x + f.z * h.z;
    const float angle = std::atan2(cross, dot) * Engine::Math::Rad2Deg;
    // atan2 can give exactly -180; folding it keeps straight behind a single value.
    return angle <= -180.0f ? 180.0f : angle;
}

float AutopilotSteering::HoldTurn(float angle, float previousTurn)
{
    if (std::fabs(angle) < BehindAngle || previousTurn == 0.0f || angle == 0.0f ||
        (angle > 0.0f) == (previousTurn > 0.0f))
    {
        return angle;
    }
    // 175 after a left turn becomes -185, which Deflection clamps to full left.
    return angle > 0.0f ? angle - 360.0f : angle + 360.0f;
}

Engine::Vec3 AutopilotSteering::Turned(const Engine::Vec3& direction, float degrees)
{
    const Engine::Vec3 d = Flat(direction);
    const float r = degrees * Engine::Math::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // Clockwise seen from above: +z goes to +x for positive angles.
    return Engine::Vec3(d.x * c + d.z * s, 0.0f, d.z * c - d.x * s);
}

Engine::Vec2 AutopilotSteering::Deflection(float angle, float forward, const Shape& shape)
{
    const float turn = std::clamp(angle / std::max(shape.FullTurnAngle, 1e-3f), -1.0f, 1.0f);
    const float off = std::fabs(angle);
    float drive = 1.0f;
    if (off >= shape.DriveAngle)
    {
        drive = 0.0f;
    }
    else if (off > shape.StraightAngle)
    {
        drive = (shape.DriveAngle - off) / std::max(shape.DriveAngle - shape.StraightAngle, 1e-3f);
    }
    // By default, 35 degrees off gives turn 0.875 and drive 0.5, but room caps y at about 0.48.
    const float room = std::sqrt(std::max(0.0f, 1.0f - turn * turn));
    return Engine::Vec2(turn, std::min(std::clamp(forward, 0.0f, 1.0f) * drive, room));
}
} // namespace Quorvane
