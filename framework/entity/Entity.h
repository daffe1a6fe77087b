#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "framework/entity/LogicType.h"

#include <string>
#include <vector>

namespace Framework
{
class EntityGroup;
class EntityLogic;
class EntityManager;

// The framework's record of one entity instance: a component the entity manager adds to the
// instance root, next to the logic. It lives as long as the instance (shown or pooled) and is reused
// with it, so Id and the logic's user data change from show to show. Keep an Engine::Ref to it
// across frames; the instance dies when its group's pool releases it or when its scene unloads.
class Entity final : public Engine::Component
{
  public:
    // The id of the current (or, while pooled, the last) show.
    int Id() const { return m_Id; }
    const std::string& EntityAssetName() const { return m_AssetName; }
    // The group whose pool the instance belongs to; null only once the entity manager is gone.
    Framework::EntityGroup* EntityGroup() const { return m_Group; }
    const Framework::LogicType& EntityLogicType() const { return m_LogicType; }
    EntityLogic* Logic() const { return m_Logic.Get(); }
    Engine::GameObject& Root() const { return GetGameObject(); }
    bool IsShown() const { return m_State == State::Shown; }

  protected:
    void OnRemovedFromObject() override;

  private:
    friend class EntityManager;
    enum class State
    {
        Hidden, // in its group's pool
        Shown,
        Released, // left the pool; destroyed at the end of the frame
    };

    Engine::Ref<EntityManager> m_Manager;
    int m_Id = 0;
    std::string m_AssetName;
    Framework::EntityGroup* m_Group = nullptr;
    Framework::LogicType m_LogicType;
    Engine::Ref<EntityLogic> m_Logic;
    Engine::Ref<Engine::Transform> m_GroupRoot; // where the instance goes back to when detached
    State m_State = State::Hidden;
    bool m_Initialized = false;
    int m_ShownIndex = -1;
    double m_HiddenAt = 0.0;
    Entity* m_Parent = nullptr;
    std::vector<Entity*> m_Children;
};
} // namespace Framework
