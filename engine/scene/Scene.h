#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;

// A set of GameObjects loaded and unloaded together. Owned by the Application. The scene owns every
// object in it (roots and their descendants); objects keep their creation order, so searches give
// the same order on every run.
class Scene final : public Object
{
  public:
    Scene(Application& app, std::string name, std::string assetPath);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    // The asset the scene came from ("Assets/GameMain/Scenes/Main.scene.json"), empty if made in code.
    const std::string& AssetPath() const { return m_AssetPath; }
    Application& GetApplication() const { return *m_App; }
    bool IsUnloading() const { return m_Unloading; }

    // Gravity of this scene's physics world.
    const Vec3& Gravity() const { return m_Gravity; }
    void SetGravity(const Vec3& g) { m_Gravity = g; }

    // Creates an active object at the root (or under parent, which must be of this scene).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    const std::vector<GameObject*>& RootObjects() const { return m_Roots; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_Objects; }
    std::size_t ObjectCount() const { return m_Objects.size(); }

    // Active objects only, like a game search.
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // A root by name, or a path from a root ("Rig/Main Camera"); inactive objects included.
    GameObject* Find(std::string_view path) const;
    template <typename T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (const auto& go : m_Objects)
        {
            if (includeInactive || go->ActiveInHierarchy())
            {
                go->GetComponents<T>(out);
            }
        }
    }

  private:
    friend class Application;
    friend class GameObject;
    friend class Transform;
    friend class TemplateInstantiator;
    GameObject& NewObject(std::string name);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);

    Application* m_App;
    std::string m_Name;
    std::string m_AssetPath;
    Vec3 m_Gravity{0.0f, -9.81f, 0.0f};
    bool m_Unloading = false;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<GameObject*> m_Roots;
};
} // namespace Engine
