/*
 * Takes each form from request to screen to pool and back. A request becomes a LoadingForm until
 * the loader answers, or skips loading when a pooled instance fits; both routes meet in
 * OpenInstance, and every close goes through CloseInstance into the pool. Logic callbacks may
 * open, close or destroy forms at any step, so the code re-checks its form after them and takes
 * records out of the shared lists before calling out. m_Open is walked by index while m_Iterating
 * is above zero, and closes then leave null holes that are compacted when the outermost walk ends.
 */
#include "framework/ui/UIManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/event/EventManager.h"
#include "framework/resource/IAssetLoader.h"
#include "framework/ui/CloseUIFormCompleteEventArgs.h"
#include "framework/ui/DefaultUIGroupHelper.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"

#include <algorithm>

namespace Framework
{
UIManager::UIManager(Engine::Application& app, EventManager& events, IAssetLoader& loader,
                     Engine::GameObject& parent)
    : m_App(app), m_Events(events), m_Loader(loader)
{
    // Captures this, so the resolver must not outlive the manager. It answers from what the loader
    // already holds and starts no load of its own.
    m_Resolver = [this](const std::string& assetPath) { return m_Loader.FindLoaded(assetPath); };
    Engine::Scene& scene = parent.GetScene();
    Engine::GameObject& instances = scene.CreateGameObject("UI Form Instances", &parent.GetTransform());
    m_InstanceRoot = &instances;
    Engine::GameObject& staging = scene.CreateGameObject("UI Form Staging", &instances.GetTransform());
    staging.SetActive(false);
    m_Staging = &staging;
}

// The form objects belong to the scene and can outlive the manager. Their links are cut here
// because the groups die with m_Groups, which would leave m_Group dangling.
UIManager::~UIManager()
{
    auto forget = [](UIForm* form)
    {
        form->m_Manager.Reset();
        form->m_Group = nullptr;
    };
    std::for_each(m_Open.begin(), m_Open.end(),
                  [&](UIForm* form)
                  {
                      if (form != nullptr)
                      {
                          forget(form);
                      }
                  });
    std::for_each(m_Pool.begin(), m_Pool.end(), forget);
}

// Real time, used both for the reported open duration and for the age of pooled instances.
double UIManager::Now() const
{
    return m_App.Time().RealTimeSinceStartup();
}

// ---- groups ----------------------------------------------------------------------------------

bool UIManager::AddUIGroup(std::string_view uiGroupName, int uiGroupDepth, HelperFactory helperFactory)
{
    if (uiGroupName.empty())
    {
        Engine::Log::Warning("UI group name is invalid.");
        return false;
    }
    if (HasUIGroup(uiGroupName))
    {
        Engine::Log::Warning("UI group '{0}' already exists.", uiGroupName);
        return false;
    }
    Engine::GameObject* parent = m_InstanceRoot.Get();
    if (parent == nullptr)
    {
        Engine::Log::Error("Can not add UI group '{0}': the form manager's root object is gone.",
                           uiGroupName);
        return false;
    }
    Engine::GameObject& root = parent->GetScene().CreateGameObject(fmt::format("UI Group - {0}", uiGroupName),
                                                                   &parent->GetTransform());
    IUIGroupHelper& helper = helperFactory ? helperFactory(root) : root.AddComponent<DefaultUIGroupHelper>();
    // The unique_ptr keeps a group's address fixed when the vector grows; pending loads and forms
    // hold raw UIGroup pointers.
    m_Groups.push_back(std::make_unique<UIGroup>(std::string(uiGroupName), uiGroupDepth, helper, root));
    return true;
}

UIGroup* UIManager::GetUIGroup(std::string_view uiGroupName) const
{
    for (const auto& group : m_Groups)
    {
        if (group->Name() == uiGroupName)
        {
            return group.get();
        }
    }
    return nullptr;
}

// Appends to out without clearing it, as the other list queries here do.
void UIManager::GetAllUIGroups(std::vector<UIGroup*>& out) const
{
    for (const auto& group : m_Groups)
    {
        out.push_back(group.get());
    }
}

// ---- queries ---------------------------------------------------------------------------------

UIForm* UIManager::GetUIForm(int serialId) const
{
    // Holes must be skipped, since this can be called from a callback in the middle of a walk. A
    // form that is closing is already out of m_Open, so its id is not found even from its own
    // OnClose.
    for (UIForm* form : m_Open)
    {
        if (form != nullptr && form->m_SerialId == serialId)
        {
            return form;
        }
    }
    return nullptr;
}

UIForm* UIManager::GetUIForm(std::string_view uiFormAssetName) const
{
    for (UIForm* form : m_Open)
    {
        if (form != nullptr && form->m_AssetName == uiFormAssetName)
        {
            return form;
        }
    }
    return nullptr;
}

void UIManager::GetUIForms(std::string_view uiFormAssetName, std::vector<UIForm*>& out) const
{
    for (UIForm* form : m_Open)
    {
        if (form != nullptr && form->m_AssetName == uiFormAssetName)
        {
            out.push_back(form);
        }
    }
}

void UIManager::GetAllLoadedUIForms(std::vector<UIForm*>& out) const
{
    for (UIForm* form : m_Open)
    {
        if (form != nullptr)
        {
            out.push_back(form);
        }
    }
}

int UIManager::UIFormCount() const
{
    return static_cast<int>(
        std::count_if(m_Open.begin(), m_Open.end(), [](UIForm* f) { return f != nullptr; }));
}

bool UIManager::IsLoadingUIForm(int serialId) const
{
    return std::any_of(m_Loading.begin(), m_Loading.end(),
                       [&](const LoadingForm& l) { return !l.Cancelled && l.SerialId == serialId; });
}

bool UIManager::IsLoadingUIForm(std::string_view uiFormAssetName) const
{
    return std::any_of(m_Loading.begin(), m_Loading.end(),
                       [&](const LoadingForm& l) { return !l.Cancelled && l.AssetName == uiFormAssetName; });
}

void UIManager::GetAllLoadingUIFormSerialIds(std::vector<int>& out) const
{
    for (const LoadingForm& loading : m_Loading)
    {
        if (!loading.Cancelled)
        {
            out.push_back(loading.SerialId);
        }
    }
}

// Compares addresses without dereferencing, so a pointer to a form that no longer exists may be
// passed. Null is ruled out first because it would match a hole in m_Open.
bool UIManager::IsValidUIForm(const UIForm* uiForm) const
{
    return uiForm != nullptr && std::find(m_Open.begin(), m_Open.end(), uiForm) != m_Open.end();
}

// ---- open ------------------------------------------------------------------------------------

int UIManager::OpenUIForm(std::string_view uiFormAssetName, std::string_view uiGroupName, int priority,
                          bool pauseCoveredUIForm, Engine::UserData userData)
{
    // The id is taken before any check, so a refused request uses one up too. After shutdown the
    // refusal is only logged, while the two checks below also fire the failure event.
    const int serialId = ++m_Serial;
    if (m_ShutDown)
    {
        Engine::Log::Error("Can not open UI form '{0}': the form manager is shut down.", uiFormAssetName);
        return serialId;
    }
    if (uiFormAssetName.empty())
    {
        FireFailure(serialId, uiFormAssetName, uiGroupName, pauseCoveredUIForm,
                    "UI form asset name is invalid.", std::move(userData));
        return serialId;
    }
    UIGroup* group = GetUIGroup(uiGroupName);
    if (group == nullptr)
    {
        Engine::Log::Error("Can not open UI form '{0}': UI group '{1}' does not exist.", uiFormAssetName,
                           uiGroupName);
        FireFailure(serialId, uiFormAssetName, uiGroupName, pauseCoveredUIForm,
                    fmt::format("UI group '{0}' does not exist.", uiGroupName), std::move(userData));
        return serialId;
    }

    // With a pooled instance, OnOpen and the group refresh run inside this call, before the caller
    // has received the serial id.
    if (UIForm* pooled = TakeFromPool(uiFormAssetName))
    {
        OpenInstance(*pooled, serialId, *group, pauseCoveredUIForm, userData, Now());
        return serialId;
    }

    LoadingForm loading;
    loading.SerialId = serialId;
    loading.AssetName = std::string(uiFormAssetName);
    loading.Group = group;
    loading.PauseCoveredUIForm = pauseCoveredUIForm;
    loading.UserData = std::move(userData);
    loading.StartTime = Now();
    // Stored before the loader is called, so an answer that arrives within LoadTemplate still
    // finds its record.
    m_Loading.push_back(std::move(loading));

    // The callbacks carry a Ref and the serial id rather than pointers: the manager may be gone
    // when the loader answers, and entries of m_Loading move as it changes.
    Engine::Ref<UIManager> self(this);
    m_Loader.LoadTemplate(
        std::string(uiFormAssetName), priority,
        [self, serialId](std::shared_ptr<const Engine::Template> asset)
        {
            if (UIManager* manager = self.Get())
            {
                manager->OnLoadSuccess(serialId, asset);
            }
        },
        [self, serialId](std::string_view errorMessage)
        {
            if (UIManager* manager = self.Get())
            {
                manager->OnLoadFailure(serialId, errorMessage);
            }
        });
    return serialId;
}

// Finds cancelled entries as well, since the loader still answers for them and the answer has to
// remove the record. The pointer holds only until m_Loading changes.
UIManager::LoadingForm* UIManager::FindLoading(int serialId)
{
    auto it = std::find_if(m_Loading.begin(), m_Loading.end(),
                           [&](const LoadingForm& l) { return l.SerialId == serialId; });
    return it == m_Loading.end() ? nullptr : &*it;
}

void UIManager::RemoveLoading(int serialId)
{
    m_Loading.erase(std::remove_if(m_Loading.begin(), m_Loading.end(),
                                   [&](const LoadingForm& l) { return l.SerialId == serialId; }),
                    m_Loading.end());
}

void UIManager::OnLoadSuccess(int serialId, const std::shared_ptr<const Engine::Template>& asset)
{
    LoadingForm* found = FindLoading(serialId);
    if (found == nullptr)
    {
        return;
    }
    // The record is moved out and erased before anything else runs, because an open made from a
    // callback can grow m_Loading and invalidate found.
    LoadingForm loading = std::move(*found);
    RemoveLoading(serialId);

    std::string error;
    // An instance is built even for a cancelled request, so the finished load can serve a later
    // open of the same asset.
    UIForm* form = asset ? CreateInstance(*asset, loading.AssetName, error) : nullptr;
    if (!asset)
    {
        error = fmt::format("UI form asset '{0}' is empty.", loading.AssetName);
    }
    if (form == nullptr)
    {
        if (!loading.Cancelled)
        {
            Engine::Log::Warning("Can not open UI form '{0}': {1}", loading.AssetName, error);
            FireFailure(serialId, loading.AssetName, loading.Group->Name(), loading.PauseCoveredUIForm, error,
                        std::move(loading.UserData));
        }
        return;
    }
    // Such an instance goes to the pool with m_Initialized untouched, so its first real opening
    // still runs OnInit.
    if (loading.Cancelled || m_ShutDown)
    {
        ReturnToPool(*form); // closed while loading: it never opens
        return;
    }
    OpenInstance(*form, serialId, *loading.Group, loading.PauseCoveredUIForm, loading.UserData,
                 loading.StartTime);
}

void UIManager::OnLoadFailure(int serialId, std::string_view errorMessage)
{
    LoadingForm* found = FindLoading(serialId);
    if (found == nullptr)
    {
        return;
    }
    LoadingForm loading = std::move(*found);
    RemoveLoading(serialId);
    // Whoever cancelled was already told so by CloseUIForm, so a late failure is dropped with
    // neither a warning nor an event.
    if (loading.Cancelled)
    {
        return;
    }
    Engine::Log::Warning("Can not open UI form '{0}': {1}", loading.AssetName, errorMessage);
    FireFailure(serialId, loading.AssetName, loading.Group->Name(), loading.PauseCoveredUIForm, errorMessage,
                std::move(loading.UserData));
}

void UIManager::FireFailure(int serialId, std::string_view assetName, std::string_view groupName,
                            bool pauseCoveredUIForm, std::string_view errorMessage, Engine::UserData userData)
{
    m_Events.Fire(this, OpenUIFormFailureEventArgs::Create(serialId, assetName, groupName, pauseCoveredUIForm,
                                                           errorMessage, std::move(userData)));
}

// Searches from the back, so the most recently closed match is reused and older ones go on ageing.
// With a pool of A1, B, A2, asking for A returns A2 and leaves A1, B. An object already marked for
// destruction can still be listed and is passed over.
UIForm* UIManager::TakeFromPool(std::string_view assetName)
{
    for (std::size_t i = m_Pool.size(); i-- > 0;)
    {
        UIForm* form = m_Pool[i];
        if (form->m_AssetName == assetName && !form->GetGameObject().IsDestroying())
        {
            m_Pool.erase(m_Pool.begin() + static_cast<std::ptrdiff_t>(i));
            return form;
        }
    }
    return nullptr;
}

// On success the form is Closed and in neither m_Open nor m_Pool, so the caller must open it or
// pool it. On failure the result is null and error holds the reason.
UIForm* UIManager::CreateInstance(const Engine::Template& asset, const std::string& assetName,
                                  std::string& error)
{
    Engine::GameObject* staging = m_Staging.Get();
    if (staging == nullptr)
    {
        error = "The form manager's root object is gone.";
        return nullptr;
    }
    // Built under an inactive holder: nothing on the layout wakes before the logic's OnInit.
    Engine::GameObject& root =
        asset.Instantiate(m_App, staging->GetScene(), &staging->GetTransform(), m_Resolver);
    UIFormLogic* logic = root.GetComponent<UIFormLogic>();
    if (logic == nullptr)
    {
        error =
            fmt::format("UI form '{0}' has no form logic on its root object '{1}'.", assetName, root.Name());
        m_App.Destroy(root);
        return nullptr;
    }
    // Must come before the move out of the staging object: once below an active parent, a root
    // that is still active would wake before OnInit.
    root.SetActive(false);
    if (Engine::GameObject* instances = m_InstanceRoot.Get())
    {
        root.GetTransform().SetParent(&instances->GetTransform(), false);
    }
    UIForm& form = root.AddComponent<UIForm>();
    form.m_Manager = this;
    form.m_AssetName = assetName;
    form.m_Logic = logic;
    // The logic needs this link before OnInit, where UIForm() may already be called.
    logic->m_UIForm = &form;
    form.m_State = UIForm::State::Closed;
    return &form;
}

// Lists the form as open, moves it below the group's root, then runs OnInit (first time only),
// OnOpen and the group refresh, and fires the success event last. If a callback closes the form,
// the remaining steps are skipped and no success event follows.
void UIManager::OpenInstance(UIForm& form, int serialId, UIGroup& group, bool pauseCoveredUIForm,
                             const Engine::UserData& userData, double startTime)
{
    UIFormLogic* logic = form.Logic();
    form.m_SerialId = serialId;
    form.m_PauseCoveredUIForm = pauseCoveredUIForm;
    form.m_State = UIForm::State::Open;
    // Must equal the slot that push_back fills next. With three entries in m_Open, holes included,
    // the new form gets index 3.
    form.m_UpdateIndex = static_cast<int>(m_Open.size());
    m_Open.push_back(&form);
    if (Engine::GameObject* groupRoot = group.Root())
    {
        form.GetGameObject().GetTransform().SetParent(&groupRoot->GetTransform(), false);
    }

    // State alone is not enough: a callback can close the form and open the same pooled instance
    // again. If it was opened as 7 and OnOpen reopens it as 8, it is Open once more, but the id no
    // longer matches and the outer call for 7 stops.
    const Engine::Ref<UIForm> alive(&form);
    auto stillOpen = [&]
    { return alive && form.m_State == UIForm::State::Open && form.m_SerialId == serialId; };
    if (!form.m_Initialized)
    {
        // Set before the call, so reopening the instance from within its own OnInit does not run
        // OnInit a second time.
        form.m_Initialized = true;
        logic->OnInit(userData);
        if (!stillOpen())
        {
            return;
        }
    }
    group.AddUIForm(form);
    // Set before OnOpen so that SetVisible already works inside it.
    logic->m_Available = true;
    logic->OnOpen(userData);
    if (!stillOpen())
    {
        return;
    }
    group.Refresh();
    if (!stillOpen())
    {
        return; // a refresh callback closed it again
    }
    // For a loaded form this includes the loading time: requested at 12.0 and opened at 12.5 gives
    // 0.5. For a pooled one it covers just the opening callbacks.
    const float duration = static_cast<float>(Now() - startTime);
    m_Events.Fire(this, OpenUIFormSuccessEventArgs::Create(form, duration, userData));
}

// ---- close -----------------------------------------------------------------------------------

bool UIManager::CloseUIForm(int serialId, const Engine::UserData& userData)
{
    if (UIForm* form = GetUIForm(serialId))
    {
        CloseInstance(*form, false, userData, true);
        return true;
    }
    for (LoadingForm& loading : m_Loading)
    {
        if (!loading.Cancelled && loading.SerialId == serialId)
        {
            // The record stays until the loader answers; only its user data is dropped now.
            // Cancelling the same id again finds no live entry and returns false.
            loading.Cancelled = true;
            loading.UserData = Engine::UserData();
            return true;
        }
    }
    Engine::Log::Warning("Can not find UI form '{0}'.", serialId);
    return false;
}

bool UIManager::CloseUIForm(UIForm& uiForm, const Engine::UserData& userData)
{
    if (!uiForm.IsOpen() || uiForm.m_Manager.Get() != this)
    {
        Engine::Log::Warning("Can not close UI form '{0}': it is not open.", uiForm.m_SerialId);
        return false;
    }
    CloseInstance(uiForm, false, userData, true);
    return true;
}

bool UIManager::CloseUIForm(UIFormLogic& uiForm, const Engine::UserData& userData)
{
    UIForm* record = uiForm.m_UIForm.Get();
    if (record == nullptr)
    {
        Engine::Log::Warning("Can not close UI form logic on '{0}': it belongs to no form.", uiForm.Name());
        return false;
    }
    return CloseUIForm(*record, userData);
}

void UIManager::CloseAllLoadedUIForms(const Engine::UserData& userData)
{
    CloseAll(false, userData, true);
}

void UIManager::CloseAll(bool isShutdown, const Engine::UserData& userData, bool fireEvents)
{
    // Holes stay until the end, so closes done by OnClose callbacks can not shift the entries still
    // to visit; forms opened meanwhile sit beyond the start and stay open.
    ++m_Iterating;
    // Runs backwards, so the newest form closes first.
    for (std::size_t i = m_Open.size(); i-- > 0;)
    {
        if (m_Open[i] != nullptr)
        {
            CloseInstance(*m_Open[i], isShutdown, userData, fireEvents);
        }
    }
    --m_Iterating;
    // Walks can nest. If OnUpdate closes all forms, Update has raised the counter to 1 and this
    // walk to 2; back at 1 the holes stay, and Update compacts them when it reaches 0.
    if (m_Iterating == 0 && m_HasHoles)
    {
        CompactUpdate();
    }
}

void UIManager::CloseAllLoadingUIForms()
{
    for (LoadingForm& loading : m_Loading)
    {
        // Entries are marked rather than erased, because the loader's answers are still to come.
        loading.Cancelled = true;
        loading.UserData = Engine::UserData();
    }
}

// Takes the form out of m_Open and its group before OnClose, so a nested close by id from that
// callback can not find it again. It enters the pool as the last step, so a callback that opens
// the same asset meanwhile gets another instance and never this half-closed one.
void UIManager::CloseInstance(UIForm& form, bool isShutdown, const Engine::UserData& userData, bool fireEvent)
{
    UIGroup* group = form.m_Group;
    const int serialId = form.m_SerialId;
    RemoveFromUpdate(form);
    form.m_State = UIForm::State::Closed;
    if (group != nullptr)
    {
        group->RemoveUIForm(form);
    }

    const Engine::Ref<UIForm> alive(&form);
    const Engine::Ref<UIGroup> groupRef(group);
    if (UIFormLogic* logic = form.Logic())
    {
        const Engine::Ref<UIFormLogic> logicAlive(logic);
        logic->OnClose(isShutdown, userData);
        // OnClose may have destroyed the logic. Availability ends only after the callback, so
        // SetVisible still works within it.
        if (logicAlive)
        {
            logic->m_Subscriptions.Release();
            logic->m_Available = false;
        }
    }
    if (group != nullptr && !isShutdown)
    {
        group->Refresh(); // at shutdown nobody is revealed: every form is about to close
    }
    if (!alive)
    {
        return;
    }
    form.GetGameObject().SetActive(false); // a pooled form sleeps whatever OnClose did
    if (fireEvent)
    {
        m_Events.Fire(this,
                      CloseUIFormCompleteEventArgs::Create(serialId, form.m_AssetName, group, userData));
    }
    ReturnToPool(form);
}

bool UIManager::RefocusUIForm(UIForm& uiForm, const Engine::UserData& userData)
{
    UIGroup* group = uiForm.m_Group;
    if (!uiForm.IsOpen() || group == nullptr)
    {
        Engine::Log::Warning("Can not refocus UI form '{0}': it is not open.", uiForm.m_SerialId);
        return false;
    }
    group->MoveToTop(uiForm);
    group->Refresh();
    // The refresh callbacks may have closed the form, in which case OnRefocus is skipped; the
    // result is true all the same.
    if (uiForm.IsOpen())
    {
        if (UIFormLogic* logic = uiForm.Logic())
        {
            logic->OnRefocus(userData);
        }
    }
    return true;
}

// A negative index means the form is not in m_Open, which makes a second call harmless. The slot
// is nulled instead of erased so that a running walk keeps its positions.
void UIManager::RemoveFromUpdate(UIForm& form)
{
    if (form.m_UpdateIndex < 0)
    {
        return;
    }
    m_Open[static_cast<std::size_t>(form.m_UpdateIndex)] = nullptr;
    form.m_UpdateIndex = -1;
    m_HasHoles = true;
    if (m_Iterating == 0)
    {
        CompactUpdate();
    }
}

// Closes the gaps in place and renumbers the forms, keeping open order: A, null, B, null, C
// becomes A, B, C with indices 0, 1, 2. Must not run while m_Iterating is above zero, since
// entries would shift under the walk.
void UIManager::CompactUpdate()
{
    m_HasHoles = false;
    std::size_t kept = 0;
    for (UIForm* form : m_Open)
    {
        if (form != nullptr)
        {
            form->m_UpdateIndex = static_cast<int>(kept);
            m_Open[kept++] = form;
        }
    }
    m_Open.resize(kept);
}

// Appending keeps the pool ordered oldest first, which the eviction below relies on. At a capacity
// of 16, the seventeenth form pushes out the front one; at 0 the form just returned is released
// itself. A lowered capacity takes effect here, at the next return, which may evict several.
void UIManager::ReturnToPool(UIForm& form)
{
    form.m_State = UIForm::State::Closed;
    form.m_ClosedAt = Now();
    m_Pool.push_back(&form);
    while (static_cast<int>(m_Pool.size()) > m_InstanceCapacity)
    {
        UIForm* oldest = m_Pool.front();
        m_Pool.erase(m_Pool.begin());
        Release(*oldest);
    }
}

// The caller must have taken the form out of m_Pool first. The Released state tells
// OnUIFormDestroyed that no list holds it any more.
void UIManager::Release(UIForm& form)
{
    form.m_State = UIForm::State::Released;
    m_App.Destroy(form.GetGameObject()); // deferred: the form's own code may be on the stack
}

// ---- frame, shutdown -------------------------------------------------------------------------

void UIManager::Update(float elapseSeconds, float realElapseSeconds)
{
    // While this is raised, closes leave holes, so no form is skipped or called twice. The loop
    // goes by index because an open from OnUpdate can reallocate m_Open.
    ++m_Iterating;
    const std::size_t count = m_Open.size(); // forms opened during the loop wait for the next one
    for (std::size_t i = 0; i < count; ++i)
    {
        UIForm* form = m_Open[i];
        if (form == nullptr || form->m_Paused)
        {
            continue;
        }
        if (UIFormLogic* logic = form->Logic())
        {
            logic->OnUpdate(elapseSeconds, realElapseSeconds);
        }
    }
    --m_Iterating;
    if (m_Iterating == 0 && m_HasHoles)
    {
        CompactUpdate();
    }

    // The age is checked only at each sweep, so a form can outstay its expiry by almost one
    // interval. With both at 60 seconds, a form closed at 10 has age 50 at the sweep at 60 and
    // stays, then goes at 120.
    m_AutoReleaseTime += realElapseSeconds;
    if (m_AutoReleaseTime >= m_InstanceAutoReleaseInterval)
    {
        m_AutoReleaseTime = 0.0f;
        const double now = Now();
        for (std::size_t i = 0; i < m_Pool.size();)
        {
            UIForm* form = m_Pool[i];
            if (now - form->m_ClosedAt >= static_cast<double>(m_InstanceExpireTime))
            {
                // After the erase the next entry sits at i, so the index advances only when a form
                // is kept.
                m_Pool.erase(m_Pool.begin() + static_cast<std::ptrdiff_t>(i));
                Release(*form);
            }
            else
            {
                ++i;
            }
        }
    }
}

void UIManager::Shutdown()
{
    if (m_ShutDown)
    {
        return;
    }
    // Loads are cancelled first; a layout that arrives later finds its record cancelled and is
    // pooled instead of opened. The closed instances remain in the pool.
    CloseAllLoadingUIForms();
    CloseAll(true, Engine::UserData(), false);
    m_ShutDown = true;
}

// Drops the pointers the manager holds to a form whose object goes away; the state tells which
// list to clean.
void UIManager::OnUIFormDestroyed(UIForm& form)
{
    switch (form.m_State)
    {
    case UIForm::State::Open:
        Engine::Log::Warning("UI form '{0}' ({1}) was destroyed while open; the form manager forgets it.",
                             form.m_SerialId, form.m_AssetName);
        RemoveFromUpdate(form);
        if (form.m_Group != nullptr)
        {
            UIGroup* group = form.m_Group;
            group->RemoveUIForm(form);
        }
        break;
    // Also reached when a form is destroyed in the middle of closing. It is not pooled yet then,
    // and the removal finds nothing.
    case UIForm::State::Closed:
        m_Pool.erase(std::remove(m_Pool.begin(), m_Pool.end(), &form), m_Pool.end());
        break;
    case UIForm::State::Released:
        break;
    }
    form.m_State = UIForm::State::Released;
    form.m_Manager.Reset();
}
} // namespace Framework
