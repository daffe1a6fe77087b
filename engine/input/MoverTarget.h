#pragma once

#include "engine/core/Object.h"

#include <string>

namespace Engine
{
class Application;
class Component;
class GameObject;
class ICharacterMover;

// The character a touch control drives: the first active object with the tag, and the component on
// it that implements ICharacterMover. Cached by weak reference and looked up again when the object
// goes away, goes inactive or changes tag (the player is shown and hidden by the entity manager).
// The mover must be a Component so that it can be referenced weakly.
class MoverTarget
{
  public:
    std::string Tag = "Player";

    // The mover, or null when no active object has the tag or it has no mover. The pointer is valid
    // until the next frame.
    ICharacterMover* Resolve(const Application& app);
    // The object found by the last Resolve, or null.
    GameObject* Object() const { return m_Object.Get(); }
    void Reset();

  private:
    Ref<GameObject> m_Object;
    Ref<Component> m_Component;
    ICharacterMover* m_Mover = nullptr;
};
} // namespace Engine
