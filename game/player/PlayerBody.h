#pragma once

#include "engine/scene/Component.h"

namespace Quorvane
{
// A body mesh part of the fighter. The fighter collects the mesh renderer on the same object into
// BodyMeshRenderers at every show; the wardrobe retextures them. A marker without data or behaviour of its
// own, owned by its object.
class PlayerBody final : public Engine::Component
{
};
} // namespace Quorvane
