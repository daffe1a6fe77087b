#pragma once

#include "engine/scene/Behaviour.h"

namespace Quorvane
{
// Turns its object slowly about its own up axis (DegreesPerSecond of game time, clockwise seen from
// above): the sky object of the city. Scene data, owned by its object.
class Galaxy_Rotation_01 final : public Engine::Behaviour
{
  public:
    static constexpr float DegreesPerSecond = -10.0f;

    void Update() override;
};
} // namespace Quorvane
