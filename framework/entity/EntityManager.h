#pragma once

#include "engine/core/Object.h"
#include "engine/templates/Template.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/LogicType.h"

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Application;
class Scene;
class Transform;
} // namespace Engine

namespace Framework
{
class EventManager;
class IAssetLoader;

// The entity manager (the "Entity" service): shows entities from entity templates in named groups,
// drives their logics, pools hidden instances and keeps parent-child attachments. Main thread only.
// The application, the event bus and the loader must outlive it.
//
// Show. ShowEntity(id, logic type, asset, group, priority, user data) takes a hidden instance of the
// same asset and logic type from the group's pool when one waits in the active scene and shows it at
// once; otherwise it loads the template (a later frame), builds it in the active scene under the
// group's root and shows it then. Showing calls, in order: the logic is added to the root unless it
// carries one of that type; OnInit(userData) if the instance is new; OnShow(userData); then
// ShowEntitySuccessEventArgs is fired (queued). A request for an id that is shown or loading is
// refused with an error in the log (false, no event). An unknown group, an empty asset name, a failed
// load, or no active scene when the template arrives fire ShowEntityFailureEventArgs (queued).
//
// Hide. HideEntity detaches the entity's children, detaches it from its parent, calls OnHide(false,
// userData) (the root goes inactive, its routines stop), fires HideEntityCompleteEventArgs (queued)
// and puts the instance in the pool. Hiding an id that is still loading cancels the load: when the
// template arrives its instance goes straight to the pool, never shown.
//
// Attach. AttachEntity puts the child's root below a transform of the parent (found by a path from
// the parent's root; empty: the root itself), keeping its world pose, then calls the child's
// OnAttachTo and the parent's OnAttached. DetachEntity puts it back under its group root, keeping
// its world pose, then calls the child's OnDetachFrom and the parent's OnDetached.
//
// Update. Every shown entity's OnUpdate runs once per Update, in show order. A logic may hide itself
// or any other entity and show new ones during the loop: a hidden one is not called again, a new one
// is first called on the next Update. Nothing is allocated per frame once warm.
//
// Scenes. Instances live in the active scene (physics and navigation worlds are per scene). When a
// scene unloads, its shown entities are hidden as at shutdown (OnHide(true), no event) and its
// instances die with it; the pools forget them. Shutdown hides every entity the same way and
// cancels every load.
//
// Pointers: an Entity* stays valid while its instance lives (shown or pooled); keep an
// Engine::Ref<Entity> across frames.
class EntityManager : public Engine::Object
{
  public:
    EntityManager(Engine::Application& app, EventManager& events, IAssetLoader& loader);
    ~EntityManager() override;
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // False (with a warning) when the name is empty or taken.
    bool AddEntityGroup(std::string_view entityGroupName, float instanceAutoReleaseInterval,
                        int instanceCapacity, float instanceExpireTime, int instancePriority);
    bool HasEntityGroup(std::string_view entityGroupName) const
    {
        return GetEntityGroup(entityGroupName) != nullptr;
    }
    EntityGroup* GetEntityGroup(std::string_view entityGroupName) const;
    void GetAllEntityGroups(std::vector<EntityGroup*>& out) const;
    int EntityGroupCount() const { return static_cast<int>(m_Groups.size()); }

    // True when the entity is shown now or is loading; false when the request was refused or failed
    // at once (see above).
    bool ShowEntity(int entityId, const LogicType& logicType, std::string_view entityAssetName,
                    std::string_view entityGroupName, int priority = 0, Engine::UserData userData = {});
    template <typename TLogic>
    bool ShowEntity(int entityId, std::string_view entityAssetName, std::string_view entityGroupName,
                    int priority = 0, Engine::UserData userData = {})
    {
        return ShowEntity(entityId, LogicType::Of<TLogic>(), entityAssetName, entityGroupName, priority,
                          std::move(userData));
    }

    // Shown (loading entities are not "had").
    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    bool IsLoadingEntity(int entityId) const;
    Entity* GetEntity(int entityId) const;
    // Shown entities made from that asset, in show order.
    void GetEntities(std::string_view entityAssetName, std::vector<Entity*>& out) const;
    void GetAllLoadedEntities(std::vector<Entity*>& out) const;
    void GetAllLoadingEntityIds(std::vector<int>& out) const;
    int EntityCount() const { return static_cast<int>(m_Entities.size()); }
    int LoadingEntityCount() const;

    // Hides a shown entity or cancels a loading one; false (with a warning) when the id is neither.
    bool HideEntity(int entityId, const Engine::UserData& userData = {});
    bool HideEntity(Entity& entity, const Engine::UserData& userData = {});
    bool HideEntity(EntityLogic& entity, const Engine::UserData& userData = {});
    // Entities shown by OnHide callbacks meanwhile stay shown.
    void HideAllLoadedEntities(const Engine::UserData& userData = {});
    void HideAllLoadingEntities();

    // False (with an error) when either is not shown, they are the same, the parent sits below the
    // child, or the path names no transform of the parent.
    bool AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath = {},
                      const Engine::UserData& userData = {});
    bool AttachEntity(EntityLogic& childEntity, int parentEntityId, std::string_view parentTransformPath = {},
                      const Engine::UserData& userData = {});
    // False when the child is not shown or not attached.
    bool DetachEntity(int childEntityId, const Engine::UserData& userData = {});
    bool DetachChildEntities(int parentEntityId, const Engine::UserData& userData = {});
    Entity* GetParentEntity(int childEntityId) const;
    void GetChildEntities(int parentEntityId, std::vector<Entity*>& out) const;

    void Update(float elapseSeconds, float realElapseSeconds);
    void OnSceneUnloading(Engine::Scene& scene);
    void Shutdown();

  private:
    friend class Entity;

    struct LoadingEntity
    {
        int SerialId = 0;
        int EntityId = 0;
        std::string AssetName;
        EntityGroup* Group = nullptr;
        LogicType Logic;
        Engine::UserData UserData;
        double StartTime = 0.0;
        bool Cancelled = false;
    };

    LoadingEntity* FindLoading(int serialId);
    void OnLoadSuccess(int serialId, const std::shared_ptr<const Engine::Template>& asset);
    void OnLoadFailure(int serialId, std::string_view errorMessage);
    void RemoveLoading(int serialId);
    void FireFailure(int entityId, const LogicType& logicType, std::string_view assetName,
                     std::string_view groupName, std::string_view errorMessage, Engine::UserData userData);

    Entity* TakeFromPool(EntityGroup& group, std::string_view assetName, const LogicType& logicType);
    Entity* CreateInstance(const Engine::Template& asset, const std::string& assetName, EntityGroup& group,
                           const LogicType& logicType, Engine::Scene& scene);
    void ShowInstance(Entity& entity, int entityId, const Engine::UserData& userData, double startTime);
    void HideInstance(Entity& entity, bool isShutdown, const Engine::UserData& userData, bool fireEvent);
    template <typename Predicate>
    void HideWhere(bool isShutdown, const Engine::UserData& userData, bool fireEvents, Predicate&& which);
    void ReturnToPool(Entity& entity);
    void Release(Entity& entity);
    void ReleaseExpired(EntityGroup& group, double now);
    void Attach(Entity& child, Entity& parent, Engine::Transform& parentTransform,
                const Engine::UserData& userData);
    void Detach(Entity& child, const Engine::UserData& userData);
    void RemoveFromShown(Entity& entity);
    void CompactShown();
    Engine::Transform& GroupRootIn(EntityGroup& group, Engine::Scene& scene);
    Engine::Transform& StagingIn(Engine::Scene& scene);
    // The entity instance is being destroyed (pool release, scene unload, or by someone else).
    void OnEntityDestroyed(Entity& entity);
    double Now() const;

    Engine::Application& m_App;
    EventManager& m_Events;
    IAssetLoader& m_Loader;
    Engine::TemplateResolver m_Resolver;
    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    // Nodes of the id map come back to this pool on hide, so a pooled show allocates nothing.
    std::pmr::unsynchronized_pool_resource m_EntityNodes;
    std::pmr::unordered_map<int, Entity*> m_Entities{&m_EntityNodes}; // shown, by id
    std::vector<Entity*> m_Shown;              // shown, in show order; holes while iterating
    std::vector<LoadingEntity> m_Loading;      // includes cancelled loads still on their way
    Engine::Ref<Engine::GameObject> m_Staging; // inactive holder where templates are built
    int m_Serial = 0;
    int m_Iterating = 0;
    bool m_HasHoles = false;
    bool m_ShutDown = false;
};
} // namespace Framework
