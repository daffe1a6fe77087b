#pragma once

#include "engine/core/Math.h"

namespace Engine
{
class Transform;

// What the touch-control kit needs of a character: move with collision, and know whether it stands
// on something. The physics character controller implements it; tests may use a simple mover.
class ICharacterMover
{
  public:
    virtual ~ICharacterMover() = default;

    // Moves by a world-space delta, colliding and sliding; returns the distance actually moved.
    virtual Vec3 Move(const Vec3& delta) = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool MoverEnabled() const = 0;
};
} // namespace Engine
