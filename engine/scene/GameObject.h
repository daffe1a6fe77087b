#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{
class Scene;

// A node of a scene: name, tag, layer, activity, a Transform and components. Owned by its Scene
// (create with Scene::CreateGameObject or Application::Instantiate); destroy with
// Application::Destroy (deferred to the end of the frame) or DestroyImmediate.
//
// Activity: an object is active in the hierarchy when it and all its parents are active.
// Becoming active calls Awake (first time) then OnEnable on its enabled behaviours; becoming
// inactive calls OnDisable and ends the routines of its behaviours.
class GameObject final : public Object
{
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return *m_Transform; }
    const Transform& GetTransform() const { return *m_Transform; }
    Scene& GetScene() const { return *m_Scene; }
    Application& GetApplication() const;
    bool IsDestroying() const { return m_Destroying; }

    template <typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component)
    {
        return AttachComponent(std::move(component));
    }

    template <typename T> T* GetComponent() const
    {
        for (const auto& c : m_Components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()))
            {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> T& GetOrAddComponent()
    {
        if (T* t = GetComponent<T>())
        {
            return *t;
        }
        return AddComponent<T>();
    }
    template <typename T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : m_Components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()))
            {
                out.push_back(t);
            }
        }
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_ActiveInHierarchy)
        {
            return nullptr;
        }
        if (T* t = GetComponent<T>())
        {
            return t;
        }
        for (Transform* child : m_Transform->Children())
        {
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
            {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !m_ActiveInHierarchy)
        {
            return;
        }
        GetComponents<T>(out);
        for (Transform* child : m_Transform->Children())
        {
            child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then each parent up to the root.
    template <typename T> T* GetComponentInParent() const
    {
        for (const Transform* t = m_Transform; t; t = t->Parent())
        {
            if (T* c = t->GetGameObject().GetComponent<T>())
            {
                return c;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    // Destroys one component now (not the Transform).
    void RemoveComponent(Component& component);

    // Child lookup by path, inactive children included.
    GameObject* Find(std::string_view path) const;

  private:
    friend class Scene;
    friend class Application;
    friend class Transform;
    friend class TemplateInstantiator;
    Component& AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void ApplyActivity(bool active);
    void MoveToScene(Scene& scene);
    void MarkActivated();

    Scene* m_Scene;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false; // becomes true when the object is activated in its scene
    bool m_Destroying = false;
    bool m_Activated = false; // false while a template is still being built
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components; // [0] is the Transform
};

template <typename T> T* Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}
} // namespace Engine
