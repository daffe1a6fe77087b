#pragma once

#include "engine/scene/Component.h"

namespace Quorvane
{
// A hand weapon-effect object of the fighter, switched on and off, inactive ones included, by
// PlayerAnimation's ShowHandEffect and HideHandEffect. A marker without data or behaviour of its own, owned
// by its object.
class WeaponEffectPoint final : public Engine::Component
{
};
} // namespace Quorvane
