/*
 * Runs the life of entity instances: a show reuses a matching pooled instance or loads a template
 * and builds one, a hide puts it back, and surplus or expired instances are destroyed. ShowEntity
 * reaches ShowInstance at once or through OnLoadSuccess, and hides end in HideInstance. The
 * loading records, the id map, the shown list and the groups' lists are shared by these paths and
 * have to agree with the state kept in the entity. Logic callbacks can call back into the manager,
 * so shared state is updated before them and Engine::Ref is used to notice objects that died
 * meanwhile.
 */
#include "framework/entity/EntityManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/entity/HideEntityCompleteEventArgs.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "framework/resource/IAssetLoader.h"

#include <algorithm>

namespace Framework
{
EntityManager::EntityManager(Engine::Application& app, EventManager& events, IAssetLoader& loader)
    : m_App(app), m_Events(events), m_Loader(loader)
{
    // CreateInstance hands this to Template::Instantiate, so asset paths met there are looked up
    // through the loader. It captures this, so no copy may be called after the manager is gone.
    m_Resolver = [this](const std::string& assetPath) { return m_Loader.FindLoaded(assetPath); };
}

EntityManager::~EntityManager()
{
    // Instances outlive the manager only when it dies before their scene; they must not call back.
    auto forget = [](Entity* entity)
    {
        // With m_Manager empty, OnRemovedFromObject no longer calls in here. The group pointer has
        // to go too, because the groups die with m_Groups.
        entity->m_Manager.Reset();
        entity->m_Group = nullptr;
        entity->m_Parent = nullptr;
        entity->m_Children.clear();
    };
    for (const auto& group : m_Groups)
    {
        std::for_each(group->m_Shown.begin(), group->m_Shown.end(), forget);
        std::for_each(group->m_Pool.begin(), group->m_Pool.end(), forget);
    }
}

double EntityManager::Now() const
{
    return m_App.Time().RealTimeSinceStartup();
}

template <typename Predicate>
void EntityManager::HideWhere(bool isShutdown, const Engine::UserData& userData, bool fireEvents,
                              Predicate&& which)
{
    // Holes stay until the end, so hides done by OnHide callbacks can not shift the entries still to
    // visit; entities shown meanwhile sit beyond the start and stay shown.
    ++m_Iterating;
    // Counts from size - 1 down to 0 and does nothing for an empty list. With [A, B, C], if hiding
    // C makes its OnHide hide A, slots 2 and 0 become null and B is still found at 1.
    for (std::size_t i = m_Shown.size(); i-- > 0;)
    {
        if (m_Shown[i] != nullptr && which(*m_Shown[i]))
        {
            HideInstance(*m_Shown[i], isShutdown, userData, fireEvents);
        }
    }
    --m_Iterating;
    // Only the outermost loop compacts; a pass started from a callback still sees a count above 0
    // and leaves the holes to the loop that is running.
    if (m_Iterating == 0 && m_HasHoles)
    {
        CompactShown();
    }
}

// ---- groups ----------------------------------------------------------------------------------

bool EntityManager::AddEntityGroup(std::string_view entityGroupName, float instanceAutoReleaseInterval,
                                   int instanceCapacity, float instanceExpireTime, int instancePriority)
{
    if (entityGroupName.empty())
    {
        Engine::Log::Warning("Entity group name is invalid.");
        return false;
    }
    if (HasEntityGroup(entityGroupName))
    {
        Engine::Log::Warning("Entity group '{0}' already exists.", entityGroupName);
        return false;
    }
    // Each group is allocated on its own, so the pointers held by entities and loading records
    // stay valid when the vector grows.
    m_Groups.push_back(std::make_unique<EntityGroup>(std::string(entityGroupName),
                                                     instanceAutoReleaseInterval, instanceCapacity,
                                                     instanceExpireTime, instancePriority));
    return true;
}

EntityGroup* EntityManager::GetEntityGroup(std::string_view entityGroupName) const
{
    for (const auto& group : m_Groups)
    {
        if (group->Name() == entityGroupName)
        {
            return group.get();
        }
    }
    return nullptr;
}

void EntityManager::GetAllEntityGroups(std::vector<EntityGroup*>& out) const
{
    for (const auto& group : m_Groups)
    {
        out.push_back(group.get());
    }
}

// ---- queries ---------------------------------------------------------------------------------

bool EntityManager::IsLoadingEntity(int entityId) const
{
    // A cancelled record stays in m_Loading until its load ends but does not count here, so the
    // same id can be requested again in the meantime.
    return std::any_of(m_Loading.begin(), m_Loading.end(),
                       [&](const LoadingEntity& l) { return !l.Cancelled && l.EntityId == entityId; });
}

int EntityManager::LoadingEntityCount() const
{
    return static_cast<int>(std::count_if(m_Loading.begin(), m_Loading.end(),
                                          [](const LoadingEntity& l) { return !l.Cancelled; }));
}

Entity* EntityManager::GetEntity(int entityId) const
{
    auto it = m_Entities.find(entityId);
    return it == m_Entities.end() ? nullptr : it->second;
}

void EntityManager::GetEntities(std::string_view entityAssetName, std::vector<Entity*>& out) const
{
    // Slots are null while a loop such as Update is running and entities have been hidden, so a
    // query made from a callback has to skip them.
    for (Entity* entity : m_Shown)
    {
        if (entity != nullptr && entity->m_AssetName == entityAssetName)
        {
            out.push_back(entity);
        }
    }
}

void EntityManager::GetAllLoadedEntities(std::vector<Entity*>& out) const
{
    for (Entity* entity : m_Shown)
    {
        if (entity != nullptr)
        {
            out.push_back(entity);
        }
    }
}

void EntityManager::GetAllLoadingEntityIds(std::vector<int>& out) const
{
    for (const LoadingEntity& loading : m_Loading)
    {
        if (!loading.Cancelled)
        {
            out.push_back(loading.EntityId);
        }
    }
}

// ---- show ------------------------------------------------------------------------------------

bool EntityManager::ShowEntity(int entityId, const LogicType& logicType, std::string_view entityAssetName,
                               std::string_view entityGroupName, int priority, Engine::UserData userData)
{
    if (m_ShutDown)
    {
        Engine::Log::Error("Can not show entity '{0}': the entity manager is shut down.", entityId);
        return false;
    }
    if (!logicType.IsValid())
    {
        Engine::Log::Error("Can not show entity '{0}': the entity logic type is invalid.", entityId);
        return false;
    }
    if (HasEntity(entityId))
    {
        Engine::Log::Error("Can not show entity '{0}' from '{1}': an entity with that id is already shown.",
                           entityId, entityAssetName);
        return false;
    }
    if (IsLoadingEntity(entityId))
    {
        Engine::Log::Error("Can not show entity '{0}' from '{1}': an entity with that id is already loading.",
                           entityId, entityAssetName);
        return false;
    }
    // The refusals above only write to the log; from here on, a bad asset name or group also fires
    // a failure event carrying the caller's user data.
    if (entityAssetName.empty())
    {
        FireFailure(entityId, logicType, entityAssetName, entityGroupName, "Entity asset name is invalid.",
                    std::move(userData));
        return false;
    }
    EntityGroup* group = GetEntityGroup(entityGroupName);
    if (group == nullptr)
    {
        Engine::Log::Error("Can not show entity '{0}' from '{1}': entity group '{2}' does not exist.",
                           entityId, entityAssetName, entityGroupName);
        FireFailure(entityId, logicType, entityAssetName, entityGroupName,
                    fmt::format("Entity group '{0}' does not exist.", entityGroupName), std::move(userData));
        return false;
    }

    // A pooled instance is shown inside this call, so its callbacks run before ShowEntity returns.
    // Its start time is taken now, so the reported duration covers little more than those
    // callbacks.
    if (Entity* pooled = TakeFromPool(*group, entityAssetName, logicType))
    {
        ShowInstance(*pooled, entityId, userData, Now());
        return true;
    }

    // Loads are told apart by serial id because an entity id can repeat. Show 7 gets serial 1,
    // hide 7 cancels it, and a new show 7 gets serial 2; when serial 1 finishes, it finds its own
    // cancelled record and not the new one.
    const int serialId = ++m_Serial;
    LoadingEntity loading;
    loading.SerialId = serialId;
    loading.EntityId = entityId;
    loading.AssetName = std::string(entityAssetName);
    loading.Group = group;
    loading.Logic = logicType;
    loading.UserData = std::move(userData);
    loading.StartTime = Now();
    // The record must be in the list before LoadTemplate is called, or a loader that answers at
    // once would find nothing and the result would be dropped.
    m_Loading.push_back(std::move(loading));

    // The callbacks hold a Ref instead of a plain this, so an answer that comes after the manager
    // is destroyed is ignored.
    Engine::Ref<EntityManager> self(this);
    m_Loader.LoadTemplate(
        std::string(entityAssetName), priority,
        [self, serialId](std::shared_ptr<const Engine::Template> asset)
        {
            if (EntityManager* manager = self.Get())
            {
                manager->OnLoadSuccess(serialId, asset);
            }
        },
        [self, serialId](std::string_view errorMessage)
        {
            if (EntityManager* manager = self.Get())
            {
                manager->OnLoadFailure(serialId, errorMessage);
            }
        });
    // True means that the request was accepted; a load that fails later is reported by a failure
    // event.
    return true;
}

EntityManager::LoadingEntity* EntityManager::FindLoading(int serialId)
{
    auto it = std::find_if(m_Loading.begin(), m_Loading.end(),
                           [&](const LoadingEntity& l) { return l.SerialId == serialId; });
    // Points into m_Loading, so it is good only until the next push or erase; callers move the
    // record out straight away.
    return it == m_Loading.end() ? nullptr : &*it;
}

void EntityManager::RemoveLoading(int serialId)
{
    m_Loading.erase(std::remove_if(m_Loading.begin(), m_Loading.end(),
                                   [&](const LoadingEntity& l) { return l.SerialId == serialId; }),
                    m_Loading.end());
}

void EntityManager::OnLoadSuccess(int serialId, const std::shared_ptr<const Engine::Template>& asset)
{
    LoadingEntity* found = FindLoading(serialId);
    if (found == nullptr)
    {
        return; // the manager shut down meanwhile
    }
    // Taken out of the list before any callback can run, so the id no longer counts as loading and
    // a new request that grows m_Loading can not disturb this record.
    LoadingEntity loading = std::move(*found);
    RemoveLoading(serialId);

    Engine::Scene* scene = m_App.ActiveScene();
    if (!asset || scene == nullptr)
    {
        // The caller has already given up a cancelled request, so its failure is neither logged
        // nor fired.
        if (!loading.Cancelled)
        {
            const std::string message = !asset
                                            ? fmt::format("Entity asset '{0}' is empty.", loading.AssetName)
                                            : std::string("There is no active scene to show the entity in.");
            Engine::Log::Warning("Can not show entity '{0}' from '{1}': {2}", loading.EntityId,
                                 loading.AssetName, message);
            FireFailure(loading.EntityId, loading.Logic, loading.AssetName, loading.Group->Name(), message,
                        std::move(loading.UserData));
        }
        return;
    }

    Entity* entity = CreateInstance(*asset, loading.AssetName, *loading.Group, loading.Logic, *scene);
    // ShutDown is tested besides Cancelled because an OnHide run by Shutdown can still request a
    // load after the records were cancelled. A taken id must not be shown again, as that would
    // overwrite its entry in m_Entities.
    if (loading.Cancelled || m_ShutDown || HasEntity(loading.EntityId))
    {
        ReturnToPool(*entity); // nobody waits for it any more: keep the work for a later show
        return;
    }
    ShowInstance(*entity, loading.EntityId, loading.UserData, loading.StartTime);
}

void EntityManager::OnLoadFailure(int serialId, std::string_view errorMessage)
{
    LoadingEntity* found = FindLoading(serialId);
    if (found == nullptr)
    {
        return;
    }
    LoadingEntity loading = std::move(*found);
    RemoveLoading(serialId);
    if (loading.Cancelled)
    {
        return;
    }
    Engine::Log::Warning("Can not show entity '{0}' from '{1}': {2}", loading.EntityId, loading.AssetName,
                         errorMessage);
    FireFailure(loading.EntityId, loading.Logic, loading.AssetName, loading.Group->Name(), errorMessage,
                std::move(loading.UserData));
}

void EntityManager::FireFailure(int entityId, const LogicType& logicType, std::string_view assetName,
                                std::string_view groupName, std::string_view errorMessage,
                                Engine::UserData userData)
{
    m_Events.Fire(this, ShowEntityFailureEventArgs::Create(entityId, logicType, assetName, groupName,
                                                           errorMessage, std::move(userData)));
}

Entity* EntityManager::TakeFromPool(EntityGroup& group, std::string_view assetName,
                                    const LogicType& logicType)
{
    Engine::Scene* scene = m_App.ActiveScene();
    if (scene == nullptr)
    {
        return nullptr;
    }
    // Newest first: the instances touched least often are the ones left to expire.
    for (std::size_t i = group.m_Pool.size(); i-- > 0;)
    {
        Entity* entity = group.m_Pool[i];
        // The asset, the logic type and the scene belong to the instance for life, so all three
        // must match. An instance already being destroyed stays in the pool until
        // OnEntityDestroyed removes it, so it is passed over.
        if (entity->m_AssetName == assetName && entity->m_LogicType == logicType &&
            &entity->GetGameObject().GetScene() == scene && !entity->GetGameObject().IsDestroying())
        {
            group.m_Pool.erase(group.m_Pool.begin() + static_cast<std::ptrdiff_t>(i));
            return entity;
        }
    }
    return nullptr;
}

Engine::Transform& EntityManager::GroupRootIn(EntityGroup& group, Engine::Scene& scene)
{
    Engine::GameObject* root = group.m_Root.Get();
    // A group remembers one root only. When the scene differs a new root replaces it here, while
    // older instances still find theirs through m_GroupRoot.
    if (root == nullptr || &root->GetScene() != &scene || root->IsDestroying())
    {
        root = &scene.CreateGameObject(fmt::format("Entity Group - {0}", group.Name()));
        group.m_Root = root;
    }
    return root->GetTransform();
}

Engine::Transform& EntityManager::StagingIn(Engine::Scene& scene)
{
    Engine::GameObject* staging = m_Staging.Get();
    if (staging == nullptr || &staging->GetScene() != &scene || staging->IsDestroying())
    {
        staging = &scene.CreateGameObject("Entity Staging");
        staging->SetActive(false);
        m_Staging = staging;
    }
    return staging->GetTransform();
}

Entity* EntityManager::CreateInstance(const Engine::Template& asset, const std::string& assetName,
                                      EntityGroup& group, const LogicType& logicType, Engine::Scene& scene)
{
    // Built under an inactive holder, so nothing on it wakes before the logic's OnInit; it is then
    // switched off itself and moved below its group, where OnShow switches it on.
    Engine::GameObject& root = asset.Instantiate(m_App, scene, &StagingIn(scene), m_Resolver);
    root.SetActive(false);
    Engine::Transform& groupRoot = GroupRootIn(group, scene);
    // The root has to be switched off before this move, because the group's root may be active and
    // would wake it.
    root.GetTransform().SetParent(&groupRoot, false);

    Entity& entity = root.AddComponent<Entity>();
    entity.m_Manager = this;
    entity.m_AssetName = assetName;
    entity.m_Group = &group;
    entity.m_LogicType = logicType;
    entity.m_GroupRoot = &groupRoot;
    // Hidden but not yet in the pool: the caller must pass the entity on to ShowInstance or
    // ReturnToPool.
    entity.m_State = Entity::State::Hidden;
    return &entity;
}

void EntityManager::ShowInstance(Entity& entity, int entityId, const Engine::UserData& userData,
                                 double startTime)
{
    Engine::GameObject& root = entity.GetGameObject();
    // The id, the state, the id map and both shown lists are set before any callback, so OnInit
    // and OnShow can already find, attach or hide this entity by its id.
    entity.m_Id = entityId;
    entity.m_State = Entity::State::Shown;
    m_Entities[entityId] = &entity;
    entity.m_Group->m_Shown.push_back(&entity);
    // Read before the push, so with three entries the new one gets index 3. RemoveFromShown uses
    // it to clear the slot without a search.
    entity.m_ShownIndex = static_cast<int>(m_Shown.size());
    m_Shown.push_back(&entity);

    // A reused instance, or a template that brings its own logic, already has one; creating
    // another would leave two on the root.
    EntityLogic* logic = entity.m_LogicType.Find(root);
    if (logic == nullptr)
    {
        logic = &entity.m_LogicType.Create(root);
    }
    entity.m_Logic = logic;
    logic->m_Entity = &entity;

    const Engine::Ref<Entity> alive(&entity);
    if (!entity.m_Initialized)
    {
        // Set before the call, so if OnInit hides the entity and the instance is shown again from
        // the pool, OnInit does not run twice.
        entity.m_Initialized = true;
        logic->OnInit(userData);
        // The id is compared because the instance can be reused within OnInit. If the OnInit of 5
        // hides it and shows it again as 6, the inner call has already run OnShow and this one,
        // still for 5, must stop.
        if (!alive || entity.m_State != Entity::State::Shown || entity.m_Id != entityId)
        {
            return; // OnInit hid or destroyed it
        }
    }
    // Must come before OnShow, or a SetVisible call made there would be refused with a warning.
    logic->m_Available = true;
    logic->OnShow(userData);
    if (!alive)
    {
        return;
    }
    // For a loaded entity this runs from the request to the end of OnShow: asked for at 10.0 s and
    // shown at 12.5 s gives 2.5. The subtraction is done in double and narrowed afterwards, which
    // keeps short times exact late in a long run.
    const float duration = static_cast<float>(Now() - startTime);
    m_Events.Fire(
        this, ShowEntitySuccessEventArgs::Create(entityId, entity.m_LogicType, entity, duration, userData));
}

// ---- hide ------------------------------------------------------------------------------------

bool EntityManager::HideEntity(int entityId, const Engine::UserData& userData)
{
    if (Entity* entity = GetEntity(entityId))
    {
        HideInstance(*entity, false, userData, true);
        return true;
    }
    // An entity that is still loading is only marked: the loader is not told, no hide event is
    // fired, and OnLoadSuccess later puts the finished instance in the pool.
    for (LoadingEntity& loading : m_Loading)
    {
        if (!loading.Cancelled && loading.EntityId == entityId)
        {
            loading.Cancelled = true;
            loading.UserData = Engine::UserData();
            return true;
        }
    }
    Engine::Log::Warning("Can not find entity '{0}'.", entityId);
    return false;
}

bool EntityManager::HideEntity(Entity& entity, const Engine::UserData& userData)
{
    // The map lookup also refuses an entity that is shown by another manager, whose id may be free
    // or taken here.
    if (!entity.IsShown() || GetEntity(entity.Id()) != &entity)
    {
        Engine::Log::Warning("Can not hide entity '{0}': it is not shown.", entity.Id());
        return false;
    }
    HideInstance(entity, false, userData, true);
    return true;
}

bool EntityManager::HideEntity(EntityLogic& entity, const Engine::UserData& userData)
{
    Entity* record = entity.m_Entity.Get();
    // The link is set at the first show and kept while pooled, so a pooled logic passes this test
    // and is refused by the overload it is handed to.
    if (record == nullptr)
    {
        Engine::Log::Warning("Can not hide entity logic on '{0}': it belongs to no entity.", entity.Name());
        return false;
    }
    return HideEntity(*record, userData);
}

void EntityManager::HideAllLoadedEntities(const Engine::UserData& userData)
{
    HideWhere(false, userData, true, [](const Entity&) { return true; });
}

void EntityManager::HideAllLoadingEntities()
{
    for (LoadingEntity& loading : m_Loading)
    {
        loading.Cancelled = true;
        loading.UserData = Engine::UserData();
    }
}

void EntityManager::HideInstance(Entity& entity, bool isShutdown, const Engine::UserData& userData,
                                 bool fireEvent)
{
    const Engine::Ref<Entity> alive(&entity);
    // Detach removes the child from m_Children, so the last one is read afresh each time instead
    // of iterating over the list. This happens while the entity is still registered, so detach
    // callbacks can look it up.
    while (!entity.m_Children.empty())
    {
        Detach(*entity.m_Children.back(), userData);
    }
    if (entity.m_Parent != nullptr)
    {
        Detach(entity, userData);
    }
    if (!alive || entity.m_State != Entity::State::Shown)
    {
        return; // a detach callback hid or destroyed it
    }

    const int entityId = entity.m_Id;
    // Unregistered before OnHide, so a hide of the same id from that callback finds nothing to do
    // twice, and the callback may already show another entity under this id.
    m_Entities.erase(entityId);
    RemoveFromShown(entity);
    entity.m_State = Entity::State::Hidden;

    if (EntityLogic* logic = entity.m_Logic.Get())
    {
        const Engine::Ref<EntityLogic> logicAlive(logic);
        logic->OnHide(isShutdown, userData);
        if (logicAlive)
        {
            logic->m_Subscriptions.Release();
            logic->m_Available = false;
        }
    }
    if (!alive)
    {
        return;
    }
    // A pooled instance must be asleep whatever the logic's OnHide did.
    entity.GetGameObject().SetActive(false);
    if (fireEvent)
    {
        m_Events.Fire(this, HideEntityCompleteEventArgs::Create(entityId, entity.m_AssetName, entity.m_Group,
                                                                userData));
    }
    // The state differs when the instance was destroyed since it was set to Hidden, as
    // OnEntityDestroyed makes it Released; pooling it then would leave a dangling pointer in the
    // pool.
    if (entity.m_State == Entity::State::Hidden)
    {
        ReturnToPool(entity);
    }
}

void EntityManager::RemoveFromShown(Entity& entity)
{
    auto& groupShown = entity.m_Group->m_Shown;
    groupShown.erase(std::remove(groupShown.begin(), groupShown.end(), &entity), groupShown.end());
    // An index of -1 means the entity is not in m_Shown, so a second removal changes nothing.
    if (entity.m_ShownIndex >= 0)
    {
        // While a loop runs the slot stays as a hole, which keeps the indices of the loop and of
        // other entities right; otherwise the list is closed up at once.
        m_Shown[static_cast<std::size_t>(entity.m_ShownIndex)] = nullptr;
        entity.m_ShownIndex = -1;
        m_HasHoles = true;
        if (m_Iterating == 0)
        {
            CompactShown();
        }
    }
}

// Moves the remaining entities down in show order and renumbers them: [A, null, C] becomes [A, C],
// and C's index goes from 2 to 1. Writing during the loop works because kept is at most the
// position being read. It must not run while another loop walks m_Shown by index.
void EntityManager::CompactShown()
{
    m_HasHoles = false;
    std::size_t kept = 0;
    for (Entity* entity : m_Shown)
    {
        if (entity != nullptr)
        {
            entity->m_ShownIndex = static_cast<int>(kept);
            m_Shown[kept++] = entity;
        }
    }
    m_Shown.resize(kept);
}

void EntityManager::ReturnToPool(Entity& entity)
{
    EntityGroup& group = *entity.m_Group;
    entity.m_State = Entity::State::Hidden;
    entity.m_HiddenAt = Now();
    group.m_Pool.push_back(&entity);
    // With capacity 2, a third instance pushes out the first. With capacity 0 the entity just
    // added is released at once, so callers must not count on it being pooled. The loop also
    // catches up after the capacity was lowered by more than one.
    while (static_cast<int>(group.m_Pool.size()) > group.m_InstanceCapacity)
    {
        Entity* oldest = group.m_Pool.front();
        group.m_Pool.erase(group.m_Pool.begin());
        Release(*oldest);
    }
}

void EntityManager::Release(Entity& entity)
{
    // Set before Destroy, so that OnEntityDestroyed takes its Released branch. Callers have
    // already removed the entity from the pool, which that branch does not do.
    entity.m_State = Entity::State::Released;
    // Deferred: the instance's own code may be on the stack (a logic that hid itself).
    m_App.Destroy(entity.GetGameObject());
}

void EntityManager::ReleaseExpired(EntityGroup& group, double now)
{
    // The index stays put after an erase because the next entry moves into the slot. The limit
    // itself counts: hidden at 100 with an expire time of 60, an instance goes at the first check
    // from 160 on. An expire time of 0 empties the pool at each check.
    for (std::size_t i = 0; i < group.m_Pool.size();)
    {
        Entity* entity = group.m_Pool[i];
        if (now - entity->m_HiddenAt >= static_cast<double>(group.m_InstanceExpireTime))
        {
            group.m_Pool.erase(group.m_Pool.begin() + static_cast<std::ptrdiff_t>(i));
            Release(*entity);
        }
        else
        {
            ++i;
        }
    }
}

// ---- attach ----------------------------------------------------------------------------------

bool EntityManager::AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                                 const Engine::UserData& userData)
{
    Entity* child = GetEntity(childEntityId);
    Entity* parent = GetEntity(parentEntityId);
    if (child == nullptr || parent == nullptr)
    {
        Engine::Log::Error("Can not attach entity '{0}' to entity '{1}': entity '{2}' is not shown.",
                           childEntityId, parentEntityId, child == nullptr ? childEntityId : parentEntityId);
        return false;
    }
    if (child == parent)
    {
        Engine::Log::Error("Can not attach entity '{0}' to itself.", childEntityId);
        return false;
    }
    // Walks from the new parent up to the top. With C below B and B below A, attaching A to C
    // visits C, B and then A, and is refused; a ring would make this very walk endless.
    for (Entity* above = parent; above != nullptr; above = above->m_Parent)
    {
        if (above == child)
        {
            Engine::Log::Error("Can not attach entity '{0}' to entity '{1}', which is attached below it.",
                               childEntityId, parentEntityId);
            return false;
        }
    }
    Engine::Transform* parentTransform = &parent->GetGameObject().GetTransform();
    if (!parentTransformPath.empty())
    {
        parentTransform = parentTransform->Find(parentTransformPath);
        if (parentTransform == nullptr)
        {
            Engine::Log::Error(
                "Can not attach entity '{0}' to entity '{1}': there is no transform '{2}' below it.",
                childEntityId, parentEntityId, parentTransformPath);
            return false;
        }
    }
    // Done after the other checks, so a wrong id or path leaves the old attachment alone. Once
    // Detach has run, a return of false leaves the child without its old parent.
    if (child->m_Parent != nullptr)
    {
        const Engine::Ref<Entity> childAlive(child);
        const Engine::Ref<Entity> parentAlive(parent);
        const Engine::Ref<Engine::Transform> transformAlive(parentTransform);
        Detach(*child, userData);
        if (!childAlive || !parentAlive || !transformAlive || !child->IsShown() || !parent->IsShown())
        {
            return false; // a detach callback hid one of them
        }
    }
    Attach(*child, *parent, *parentTransform, userData);
    return true;
}

bool EntityManager::AttachEntity(EntityLogic& childEntity, int parentEntityId,
                                 std::string_view parentTransformPath, const Engine::UserData& userData)
{
    Entity* child = childEntity.m_Entity.Get();
    if (child == nullptr || !child->IsShown())
    {
        Engine::Log::Error("Can not attach entity logic on '{0}': it is not shown.", childEntity.Name());
        return false;
    }
    return AttachEntity(child->Id(), parentEntityId, parentTransformPath, userData);
}

void EntityManager::Attach(Entity& child, Entity& parent, Engine::Transform& parentTransform,
                           const Engine::UserData& userData)
{
    // Expects a child without a parent and no ring, as AttachEntity ensures. Links and transform
    // are changed before the callbacks, so both logics see the finished attachment.
    child.m_Parent = &parent;
    parent.m_Children.push_back(&child);
    child.GetGameObject().GetTransform().SetParent(&parentTransform, true);
    EntityLogic* childLogic = child.m_Logic.Get();
    EntityLogic* parentLogic = parent.m_Logic.Get();
    if (childLogic == nullptr || parentLogic == nullptr)
    {
        return;
    }
    const Engine::Ref<EntityLogic> parentAlive(parentLogic);
    const Engine::Ref<Engine::Transform> transformAlive(&parentTransform);
    childLogic->OnAttachTo(*parentLogic, parentTransform, userData);
    // OnAttachTo may already have detached the child or hidden the parent; the parent's logic is
    // told only if the attachment still stands.
    if (parentAlive && transformAlive && child.m_Parent == &parent)
    {
        parentLogic->OnAttached(*childLogic, parentTransform, userData);
    }
}

bool EntityManager::DetachEntity(int childEntityId, const Engine::UserData& userData)
{
    Entity* child = GetEntity(childEntityId);
    if (child == nullptr)
    {
        Engine::Log::Warning("Can not detach entity '{0}': it is not shown.", childEntityId);
        return false;
    }
    // Having no parent is no error, so this returns false without a log entry.
    if (child->m_Parent == nullptr)
    {
        return false;
    }
    Detach(*child, userData);
    return true;
}

bool EntityManager::DetachChildEntities(int parentEntityId, const Engine::UserData& userData)
{
    Entity* parent = GetEntity(parentEntityId);
    if (parent == nullptr)
    {
        Engine::Log::Warning("Can not detach the children of entity '{0}': it is not shown.", parentEntityId);
        return false;
    }
    const Engine::Ref<Entity> alive(parent);
    // The parent is tested first because a detach callback may destroy it, and its child list with
    // it.
    while (alive && !parent->m_Children.empty())
    {
        Detach(*parent->m_Children.back(), userData);
    }
    return true;
}

void EntityManager::Detach(Entity& child, const Engine::UserData& userData)
{
    Entity* parent = child.m_Parent;
    if (parent == nullptr)
    {
        return;
    }
    auto& siblings = parent->m_Children;
    // The link is cut on both sides before the callbacks. This lets the loops in HideInstance and
    // DetachChildEntities move on, and GetParentEntity already returns null inside OnDetachFrom.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &child), siblings.end());
    child.m_Parent = nullptr;
    child.GetGameObject().GetTransform().SetParent(child.m_GroupRoot.Get(), true);

    EntityLogic* childLogic = child.m_Logic.Get();
    EntityLogic* parentLogic = parent->m_Logic.Get();
    if (childLogic == nullptr || parentLogic == nullptr)
    {
        return;
    }
    const Engine::Ref<EntityLogic> parentAlive(parentLogic);
    const Engine::Ref<EntityLogic> childAlive(childLogic);
    childLogic->OnDetachFrom(*parentLogic, userData);
    if (parentAlive && childAlive)
    {
        parentLogic->OnDetached(*childLogic, userData);
    }
}

Entity* EntityManager::GetParentEntity(int childEntityId) const
{
    Entity* child = GetEntity(childEntityId);
    return child != nullptr ? child->m_Parent : nullptr;
}

void EntityManager::GetChildEntities(int parentEntityId, std::vector<Entity*>& out) const
{
    if (Entity* parent = GetEntity(parentEntityId))
    {
        out.insert(out.end(), parent->m_Children.begin(), parent->m_Children.end());
    }
}

// ---- frame, scenes, shutdown -----------------------------------------------------------------

void EntityManager::Update(float elapseSeconds, float realElapseSeconds)
{
    // Keeps the slots in place while logics run. With [A, B, C], if A's OnUpdate hides B, slot 1
    // becomes null and is skipped, and C is still updated at 2. Access is by index because a show
    // during the loop may reallocate the vector.
    ++m_Iterating;
    const std::size_t count = m_Shown.size(); // entities shown during the loop wait for the next one
    for (std::size_t i = 0; i < count; ++i)
    {
        Entity* entity = m_Shown[i];
        if (entity == nullptr)
        {
            continue;
        }
        if (EntityLogic* logic = entity->m_Logic.Get())
        {
            logic->OnUpdate(elapseSeconds, realElapseSeconds);
        }
    }
    --m_Iterating;
    if (m_Iterating == 0 && m_HasHoles)
    {
        CompactShown();
    }

    const double now = Now();
    for (const auto& group : m_Groups)
    {
        // Unscaled time is used, so pools are cleared while the game is paused too. With an
        // interval of 60, the frame that brings the sum to 60.02 runs the check and the timer
        // restarts at 0. An interval of 0 checks at each update.
        group->m_AutoReleaseTime += realElapseSeconds;
        if (group->m_AutoReleaseTime >= group->m_InstanceAutoReleaseInterval)
        {
            group->m_AutoReleaseTime = 0.0f;
            ReleaseExpired(*group, now);
        }
    }
}

void EntityManager::OnSceneUnloading(Engine::Scene& scene)
{
    // Has to run while the scene's objects still exist; an entity destroyed while shown misses its
    // OnHide. Only shown entities are hidden here, and pooled ones leave the pool through
    // OnEntityDestroyed when their objects go.
    HideWhere(true, Engine::UserData(), false,
              [&](const Entity& entity) { return &entity.GetGameObject().GetScene() == &scene; });
}

void EntityManager::Shutdown()
{
    if (m_ShutDown)
    {
        return;
    }
    // Loads are cancelled first, so one that finishes later shows nothing. The flag is set after
    // the OnHide callbacks have run, and from then on ShowEntity refuses; a second Shutdown
    // returns at once.
    HideAllLoadingEntities();
    HideWhere(true, Engine::UserData(), false, [](const Entity&) { return true; });
    m_ShutDown = true;
}

void EntityManager::OnEntityDestroyed(Entity& entity)
{
    // The state tells which lists may still point to the dying entity, and those pointers must go
    // before its memory does.
    switch (entity.m_State)
    {
    case Entity::State::Shown:
    {
        Engine::Log::Warning("Entity '{0}' ({1}) was destroyed while shown; the entity manager forgets it.",
                             entity.m_Id, entity.m_AssetName);
        if (entity.m_Parent != nullptr)
        {
            auto& siblings = entity.m_Parent->m_Children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &entity), siblings.end());
            entity.m_Parent = nullptr;
        }
        // Only the back pointers are cleared. Detach is not used because it would move transforms
        // and call logics while the object is being taken down; the children stay registered as
        // shown.
        for (Entity* child : entity.m_Children)
        {
            child->m_Parent = nullptr;
        }
        entity.m_Children.clear();
        m_Entities.erase(entity.m_Id);
        RemoveFromShown(entity);
        break;
    }
    case Entity::State::Hidden:
    {
        // An entity destroyed during its own OnHide is Hidden but not pooled yet; the removal then
        // finds nothing and does no harm.
        auto& pool = entity.m_Group->m_Pool;
        pool.erase(std::remove(pool.begin(), pool.end(), &entity), pool.end());
        break;
    }
    case Entity::State::Released:
        break;
    }
    // Released keeps a HideInstance still on the stack from pooling the entity, and the empty
    // manager reference makes a second removal notice do nothing.
    entity.m_State = Entity::State::Released;
    entity.m_Manager.Reset();
}
} // namespace Framework
