#pragma once

#include "engine/core/Object.h"
#include "engine/templates/Template.h"
#include "framework/ui/IUIGroupHelper.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class GameObject;
} // namespace Engine

namespace Framework
{
class EventManager;
class IAssetLoader;

// The form manager (the "UI" service): opens form layouts into named groups, drives their logics,
// stacks them, and pools closed instances for reuse. Form instances live below the framework's root
// object, in the don't-destroy scene. Main thread only; the application, the event bus and the
// loader must outlive it. Single-instance rules are the game's business.
//
// Open. OpenUIForm(asset, group, priority, pauseCoveredUIForm, userData) hands out the next serial
// id (1, 2, 3, ...) and either reuses a closed instance of that asset at once or loads the layout (a
// later frame). The layout's root must carry a UIFormLogic (made by type name from the component
// registry when the template is built); one without it fails the open. Then, in this order:
//   1. OnInit(userData) of the new form, once per instance;
//   2. the group puts the form on top; OnOpen(userData) of the new form;
//   3. the group refreshes, top down: the new form gets OnDepthChanged(groupDepth, count); each form
//      below gets OnCover if it was not covered, and, when a form above it pauses covered forms,
//      OnCover then OnPause; forms whose depth changed get OnDepthChanged first;
//   4. OpenUIFormSuccessEventArgs (queued).
// An unknown group, an empty asset name, a failed load or a layout without a logic fire
// OpenUIFormFailureEventArgs (queued) instead; the serial id is used up all the same.
//   Two forms, B opened over A:              B.OnInit, B.OnOpen, B.OnDepthChanged(g, 2), A.OnCover
//   the same with B pausing covered forms:   ..., A.OnCover, A.OnPause
//
// Close. CloseUIForm(form, userData) is immediate: the group takes the form out, OnClose(false,
// userData) runs (the form's layer comes back and it hides), the group refreshes (forms above the
// gap get OnDepthChanged; the form that is on top again gets OnResume if it was paused, then
// OnReveal; forms that stay below a pausing form stay paused), CloseUIFormCompleteEventArgs is fired
// (queued), and the instance waits in the pool. Closing a form that is still loading cancels it: the
// layout, when it arrives, goes to the pool unopened.
//   B over A (B pausing) closed:  B.OnClose, A.OnResume, A.OnReveal
//
// Refocus. RefocusUIForm moves a form to the top of its group, refreshes the group, then calls
// OnRefocus(userData).
//
// Update. Every open form that is not paused gets OnUpdate once per Update, in the order the forms
// opened. A form may close itself or others and open new ones meanwhile: a closed one is not called
// again, a new one is first called on the next Update. Nothing is allocated per frame once warm.
//
// Pool. Closed instances wait for a later open of the same asset. Beyond InstanceCapacity the oldest
// is released at once; every InstanceAutoReleaseInterval seconds (real time) those closed for longer
// than InstanceExpireTime are released (destroyed at the end of the frame).
//
// Shutdown closes every form, newest first, with OnClose(true) and nothing else (no reveal, no
// events), and cancels every load.
class UIManager : public Engine::Object
{
  public:
    // Makes the group helper on a group's root; empty: a DefaultUIGroupHelper.
    using HelperFactory = std::function<IUIGroupHelper&(Engine::GameObject& groupRoot)>;

    // Form instances go below `parent` (the framework's root object).
    UIManager(Engine::Application& app, EventManager& events, IAssetLoader& loader,
              Engine::GameObject& parent);
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    float InstanceAutoReleaseInterval() const { return m_InstanceAutoReleaseInterval; }
    void SetInstanceAutoReleaseInterval(float seconds) { m_InstanceAutoReleaseInterval = seconds; }
    int InstanceCapacity() const { return m_InstanceCapacity; }
    void SetInstanceCapacity(int capacity) { m_InstanceCapacity = capacity < 0 ? 0 : capacity; }
    float InstanceExpireTime() const { return m_InstanceExpireTime; }
    void SetInstanceExpireTime(float seconds) { m_InstanceExpireTime = seconds; }
    int InstancePriority() const { return m_InstancePriority; }
    void SetInstancePriority(int priority) { m_InstancePriority = priority; }

    // False (with a warning) when the name is empty or taken.
    bool AddUIGroup(std::string_view uiGroupName, int uiGroupDepth = 0, HelperFactory helperFactory = {});
    bool HasUIGroup(std::string_view uiGroupName) const { return GetUIGroup(uiGroupName) != nullptr; }
    UIGroup* GetUIGroup(std::string_view uiGroupName) const;
    void GetAllUIGroups(std::vector<UIGroup*>& out) const;
    int UIGroupCount() const { return static_cast<int>(m_Groups.size()); }

    // The serial id of the request (see above).
    int OpenUIForm(std::string_view uiFormAssetName, std::string_view uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, Engine::UserData userData = {});

    // Open forms (loading ones are not "had").
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    // The first open form of that asset, in open order.
    UIForm* GetUIForm(std::string_view uiFormAssetName) const;
    void GetUIForms(std::string_view uiFormAssetName, std::vector<UIForm*>& out) const;
    void GetAllLoadedUIForms(std::vector<UIForm*>& out) const;
    int UIFormCount() const;
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(std::string_view uiFormAssetName) const;
    void GetAllLoadingUIFormSerialIds(std::vector<int>& out) const;
    // Open and known to this manager.
    bool IsValidUIForm(const UIForm* uiForm) const;

    // Closes an open form or cancels a loading one; false (with a warning) when the id is neither.
    bool CloseUIForm(int serialId, const Engine::UserData& userData = {});
    bool CloseUIForm(UIForm& uiForm, const Engine::UserData& userData = {});
    bool CloseUIForm(UIFormLogic& uiForm, const Engine::UserData& userData = {});
    // Forms opened by OnClose callbacks meanwhile stay open.
    void CloseAllLoadedUIForms(const Engine::UserData& userData = {});
    void CloseAllLoadingUIForms();
    bool RefocusUIForm(UIForm& uiForm, const Engine::UserData& userData = {});

    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

    // The object below which the group roots live.
    Engine::GameObject* InstanceRoot() const { return m_InstanceRoot.Get(); }

  private:
    friend class UIForm;

    struct LoadingForm
    {
        int SerialId = 0;
        std::string AssetName;
        UIGroup* Group = nullptr;
        bool PauseCoveredUIForm = false;
        Engine::UserData UserData;
        double StartTime = 0.0;
        bool Cancelled = false;
    };

    LoadingForm* FindLoading(int serialId);
    void RemoveLoading(int serialId);
    void OnLoadSuccess(int serialId, const std::shared_ptr<const Engine::Template>& asset);
    void OnLoadFailure(int serialId, std::string_view errorMessage);
    void FireFailure(int serialId, std::string_view assetName, std::string_view groupName,
                     bool pauseCoveredUIForm, std::string_view errorMessage, Engine::UserData userData);
    UIForm* TakeFromPool(std::string_view assetName);
    UIForm* CreateInstance(const Engine::Template& asset, const std::string& assetName, std::string& error);
    void OpenInstance(UIForm& form, int serialId, UIGroup& group, bool pauseCoveredUIForm,
                      const Engine::UserData& userData, double startTime);
    void CloseInstance(UIForm& form, bool isShutdown, const Engine::UserData& userData, bool fireEvent);
    void CloseAll(bool isShutdown, const Engine::UserData& userData, bool fireEvents);
    void RemoveFromUpdate(UIForm& form);
    void CompactUpdate();
    void ReturnToPool(UIForm& form);
    void Release(UIForm& form);
    void OnUIFormDestroyed(UIForm& form);
    double Now() const;

    Engine::Application& m_App;
    EventManager& m_Events;
    IAssetLoader& m_Loader;
    Engine::TemplateResolver m_Resolver;
    Engine::Ref<Engine::GameObject> m_InstanceRoot;
    Engine::Ref<Engine::GameObject> m_Staging;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::vector<UIForm*> m_Open; // open, in open order; holes while iterating
    std::vector<UIForm*> m_Pool; // closed, oldest first
    std::vector<LoadingForm> m_Loading;
    float m_InstanceAutoReleaseInterval = 60.0f;
    int m_InstanceCapacity = 16;
    float m_InstanceExpireTime = 60.0f;
    int m_InstancePriority = 0;
    float m_AutoReleaseTime = 0.0f;
    int m_Serial = 0;
    int m_Iterating = 0;
    bool m_HasHoles = false;
    bool m_ShutDown = false;
};
} // namespace Framework
