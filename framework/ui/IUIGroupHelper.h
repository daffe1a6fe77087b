#pragma once

#include "engine/scene/Behaviour.h"

namespace Framework
{
// The per-group hook of a form group: a behaviour on the group's root object, made by the factory
// given to UIManager::AddUIGroup. It applies the group's depth to whatever draws the group (the
// game's helper sets the canvas sort order).
class IUIGroupHelper : public Engine::Behaviour
{
  public:
    ~IUIGroupHelper() override = default;
    virtual void SetDepth(int depth) = 0;
};
} // namespace Framework
