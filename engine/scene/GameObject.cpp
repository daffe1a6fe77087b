/*
 * Keeps an object's component list and its effective activity, and carries the object between
 * scenes. SetActive, scene creation and re-parenting all end in UpdateActiveInHierarchy, which
 * recomputes the flag, tells the components through ApplyActivity and then goes down to the
 * children. Component callbacks run in the middle of these walks and may change the object, so
 * loops that make callbacks go by index and reread the state.
 */
#include "engine/scene/GameObject.h"

#include "engine/app/Application.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine
{
GameObject::GameObject(Scene& scene, std::string name) : m_Scene(&scene), m_Name(std::move(name))
{
    // The Transform is wired by hand, not through AttachComponent, so it gets no OnAddedToObject.
    // It must take slot 0, because the destructor clears that slot last.
    auto transform = std::make_unique<Transform>();
    transform->m_GameObject = this;
    m_Transform = transform.get();
    m_Components.push_back(std::move(transform));
}

GameObject::~GameObject()
{
    // Newest first, while the object and its Transform still exist.
    while (m_Components.size() > 1)
    {
        m_Components.pop_back();
    }
    m_Components.clear();
}

Application& GameObject::GetApplication() const
{
    return m_Scene->GetApplication();
}

void GameObject::SetLayer(int layer)
{
    // An out-of-range layer leaves the old one in place: 31 is accepted, 32 and -1 are ignored.
    if (layer >= 0 && layer < LayerTable::Count)
    {
        m_Layer = layer;
    }
}

void GameObject::SetLayerRecursively(int layer)
{
    SetLayer(layer);
    for (Transform* child : m_Transform->Children())
    {
        child->GetGameObject().SetLayerRecursively(layer);
    }
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active)
    {
        return;
    }
    m_ActiveSelf = active;
    Transform* parent = m_Transform->Parent();
    // A root has no parent to hold it back, so its parent counts as active.
    UpdateActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive)
{
    bool now = m_Activated && !m_Destroying && parentActive && m_ActiveSelf;
    if (now != m_ActiveInHierarchy)
    {
        // Stored before the callbacks run, so that ApplyActivity can notice when one of them flips
        // it again.
        m_ActiveInHierarchy = now;
        ApplyActivity(now);
    }
    // Index loop: callbacks may re-parent children.
    for (std::size_t i = 0; i < m_Transform->Children().size(); ++i)
    {
        // Children are visited even if this object's flag did not change, and get the flag as it
        // stands now, after any callbacks.
        m_Transform->Children()[i]->GetGameObject().UpdateActiveInHierarchy(m_ActiveInHierarchy);
    }
}

void GameObject::ApplyActivity(bool active)
{
    for (std::size_t i = 0; i < m_Components.size(); ++i)
    {
        if (m_ActiveInHierarchy != active)
        {
            return; // a callback flipped the activity again; that change has done its own pass
        }
        m_Components[i]->OnActiveInHierarchyChanged(active);
    }
}

// Only lifts the block for the whole subtree; no callback runs until UpdateActiveInHierarchy is
// called.
void GameObject::MarkActivated()
{
    m_Activated = true;
    for (Transform* child : m_Transform->Children())
    {
        child->GetGameObject().MarkActivated();
    }
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    ref.m_GameObject = this;
    m_Components.push_back(std::move(component));
    // By now the component has its owner and is in the list, so the hook can already reach its
    // siblings.
    ref.OnAddedToObject();
    if (m_ActiveInHierarchy)
    {
        ref.OnActiveInHierarchyChanged(true);
    }
    return ref;
}

void GameObject::RemoveComponent(Component& component)
{
    if (&component == m_Transform)
    {
        return;
    }
    auto it = std::find_if(m_Components.begin(), m_Components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it == m_Components.end())
    {
        return;
    }
    component.OnRemovedFromObject();
    // Find again: the callback may have changed the list.
    it = std::find_if(m_Components.begin(), m_Components.end(),
                      [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it != m_Components.end())
    {
        m_Components.erase(it);
    }
}

GameObject* GameObject::Find(std::string_view path) const
{
    Transform* t = m_Transform->Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

void GameObject::MoveToScene(Scene& scene)
{
    if (m_Scene == &scene)
    {
        return;
    }
    Scene& old = *m_Scene;
    // Holding the released pointer here keeps the object alive while neither scene's list owns it.
    std::unique_ptr<GameObject> self = old.Release(*this);
    m_Scene = &scene;
    scene.Adopt(std::move(self));
    for (Transform* child : m_Transform->Children())
    {
        child->GetGameObject().MoveToScene(scene);
    }
}
} // namespace Engine
