#pragma once

#include "engine/scene/Component.h"

namespace Quorvane
{
// A weapon mount point. The fighter collects its active ones at show; monsters fire their bullets from
// theirs. A marker without data or behaviour of its own, owned by its object.
class WeaponPoint final : public Engine::Component
{
};
} // namespace Quorvane
