#pragma once

#include "engine/scene/Component.h"

namespace Quorvane
{
// An engine-flame object of the fighter's flying form (ring 2). The fighter switches these objects on
// while the model hides behind that aircraft and off when the model comes back. A marker without data or
// behaviour of its own, owned by its object.
class PlayerEngine final : public Engine::Component
{
};
} // namespace Quorvane
