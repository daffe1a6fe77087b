#pragma once

#include "engine/core/Math.h"

namespace Quorvane
{
// The geometry of driving the fighter with the joystick. The touch-control kit turns the fighter
// about the world's up axis by the stick's x (positive turns it to its right, clockwise seen from
// above) and moves it along its facing by the stick's y; the stick reads at most 1 in length.
// Stateless.
class AutopilotSteering
{
  public:
    // Degrees to turn on the ground plane from `facing` to `heading`, in (-180, 180]; positive turns
    // right. 0 when either has no ground component.
    static float SignedAngle(const Engine::Vec3& facing, const Engine::Vec3& heading);
    // `direction` flattened onto the ground plane and turned by `degrees` (positive right); unit
    // length, or zero when it has no ground component.
    static Engine::Vec3 Turned(const Engine::Vec3& direction, float degrees);
    // The ground component of `v`, unit length (zero stays zero).
    static Engine::Vec3 Flat(const Engine::Vec3& v);

    // Off by this much or more, a heading lies behind the fighter.
    static constexpr float BehindAngle = 170.0f;
    // `angle` (SignedAngle), except that a heading behind the fighter is turned to the side the
    // fighter was already turning (the sign of `previousTurn`, the stick's last x), the long way
    // round if need be: the angle is then outside (-180, 180]. The stick is read a frame after it is
    // set, so choosing the shorter side afresh every frame makes a fighter facing straight away from
    // its goal turn left and right by turns, on the spot, for ever.
    static float HoldTurn(float angle, float previousTurn);

    struct Shape
    {
        float FullTurnAngle = 40.0f; // off by this much or more: turn at full rate
        float StraightAngle = 10.0f; // off by less: drive at the full `forward`
        float DriveAngle = 60.0f;    // off by this much or more: turn on the spot
    };

    // The deflection that turns towards a heading `angle` degrees off (SignedAngle) and drives
    // forward at up to `forward` (0..1) as the fighter comes round to it. The turn is never cut
    // short to make room for driving.
    static Engine::Vec2 Deflection(float angle, float forward, const Shape& shape);
    static Engine::Vec2 Deflection(float angle, float forward) { return Deflection(angle, forward, Shape{}); }
};
} // namespace Quorvane
