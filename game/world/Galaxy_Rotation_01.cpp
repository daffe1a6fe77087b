/*
 * Scales the turn by each frame's duration, so a full circle takes 36 seconds of game time at any
 * frame rate.
 */
#include "game/world/Galaxy_Rotation_01.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace Quorvane
{
void Galaxy_Rotation_01::Update()
{
    GetTransform().Rotate(Engine::Math::Up, DegreesPerSecond * Time().DeltaTime(), Engine::Space::Self);
}
} // namespace Quorvane
