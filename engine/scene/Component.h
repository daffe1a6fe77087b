#pragma once

#include "engine/core/Object.h"

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Engine
{
class Application;
class GameObject;
class Transform;
class TemplateContext;

// Base of everything attached to a GameObject. Components are owned by their object and destroyed
// with it; keep an Engine::Ref<T> to a component you do not own.
//
// Engine hooks, in order: OnAddedToObject (right after construction, before fields are read from a
// template), Deserialize (template fields), OnActiveInHierarchyChanged (each time the object's
// effective activity changes, also once at creation when active), OnRemovedFromObject (just before
// destruction, while the object still exists).
class Component : public Object
{
  public:
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    Application& GetApplication() const;
    bool IsActiveInHierarchy() const;

    template <typename T> T* GetComponent() const;

    // Reads the component's fields from a template. Unknown keys are ignored; a value of the wrong
    // type is logged (with the template's file and object path) and the default kept.
    virtual void Deserialize(const nlohmann::json& fields, TemplateContext& context);

  protected:
    friend class GameObject;
    friend class Application;
    virtual void OnAddedToObject() {}
    virtual void OnActiveInHierarchyChanged(bool /*active*/) {}
    virtual void OnRemovedFromObject() {}

  private:
    GameObject* m_GameObject = nullptr;
};
} // namespace Engine
