#pragma once

#include "engine/scene/Component.h"

namespace Quorvane
{
// A hand weapon-effect object of the fighter. PlayerAnimation's ShowHandEffect and HideHandEffect switch
// all of them, inactive ones included; the first one below the root is the weapon effect that the aircraft
// clips turn off and on. A marker without data or behaviour of its own, owned by its object.
class WeaponEffectPoint final : public Engine::Component
{
};
} // namespace Quorvane
