/*
 * Owns the objects of a scene in one flat list and keeps a second, non-owning list of those
 * without a parent. Creation puts an object in the owning list first, then links it under a parent
 * or adds it to the roots, and only then works out its activity. Release and Adopt are the two
 * halves of a move to another scene.
 */
#include "engine/scene/Scene.h"

#include "engine/app/Application.h"

#include <algorithm>

namespace Engine
{
Scene::Scene(Application& app, std::string name, std::string assetPath)
    : m_App(&app), m_Name(std::move(name)), m_AssetPath(std::move(assetPath))
{
}

Scene::~Scene() = default;

GameObject& Scene::NewObject(std::string name)
{
    m_Objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *m_Objects.back();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent)
{
    GameObject& go = NewObject(std::move(name));
    // Without this, UpdateActiveInHierarchy below would leave the object inactive, since activity
    // needs the activated flag.
    go.m_Activated = true;
    if (parent)
    {
        // Linked directly instead of through SetParent: the new object is in no root list yet and
        // has no world pose to keep.
        go.m_Transform->m_Parent = parent;
        parent->m_Children.push_back(go.m_Transform);
        if (&parent->GetGameObject().GetScene() != this)
        {
            go.MoveToScene(parent->GetGameObject().GetScene());
        }
        go.UpdateActiveInHierarchy(parent->GetGameObject().ActiveInHierarchy());
    }
    else
    {
        AddRoot(go);
        go.UpdateActiveInHierarchy(true);
    }
    return go;
}

void Scene::Adopt(std::unique_ptr<GameObject> object)
{
    // Appending means a moved object comes after those already here in tag searches.
    m_Objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object)
{
    auto it = std::find_if(m_Objects.begin(), m_Objects.end(),
                           [&](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
    if (it == m_Objects.end())
    {
        return nullptr;
    }
    // Ownership is moved out first, so the erase destroys an empty pointer and not the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_Objects.erase(it);
    RemoveRoot(object);
    return owned;
}

void Scene::AddRoot(GameObject& object)
{
    if (std::find(m_Roots.begin(), m_Roots.end(), &object) == m_Roots.end())
    {
        m_Roots.push_back(&object);
    }
}

void Scene::RemoveRoot(GameObject& object)
{
    m_Roots.erase(std::remove(m_Roots.begin(), m_Roots.end(), &object), m_Roots.end());
}

GameObject* Scene::FindWithTag(std::string_view tag) const
{
    for (const auto& go : m_Objects)
    {
        if (go->ActiveInHierarchy() && go->CompareTag(tag))
        {
            return go.get();
        }
    }
    return nullptr;
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const
{
    for (const auto& go : m_Objects)
    {
        if (go->ActiveInHierarchy() && go->CompareTag(tag))
        {
            out.push_back(go.get());
        }
    }
}

GameObject* Scene::Find(std::string_view path) const
{
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : m_Roots)
    {
        // Root names may repeat, so a failed path goes on to the next root of that name. "Rig/Main
        // Camera" splits at 3 into "Rig" and "Main Camera"; "Rig/" leaves an empty rest, which
        // finds nothing.
        if (root->Name() == rootName)
        {
            if (slash == std::string_view::npos)
            {
                return root;
            }
            if (GameObject* found = root->Find(path.substr(slash + 1)))
            {
                return found;
            }
        }
    }
    return nullptr;
}
} // namespace Engine
