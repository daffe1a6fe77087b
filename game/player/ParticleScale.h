#pragma once

#include "engine/scene/Component.h"

namespace Quorvane
{
// Marks the fighter's weapon effect: the object of the first one below the fighter's root is the effect
// that the aircraft clips turn off while the model hides behind an aircraft and on again when it comes
// back. The engine's particles already follow their object's scale, so it carries no data or behaviour
// of its own. Owned by its object.
class ParticleScale final : public Engine::Component
{
};
} // namespace Quorvane
