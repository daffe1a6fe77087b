#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/event/EventSubscriptions.h"

#include <string>

namespace Engine
{
class Transform;
}

namespace Framework
{
class UIForm;
class UIGroup;
class UIManager;

// Base of the game's form logics: a behaviour on the root object of a form layout, created with the
// layout from its template and reused with the instance from the form manager's pool.
//
// Callbacks from the form manager (UIManager's header gives the exact orders):
//   OnInit(userData)        once per instance, before its first open; the root is still inactive;
//                           the base remembers the root's layer as OriginalLayer;
//   OnOpen(userData)        at every open; the base shows the root object;
//   OnDepthChanged(groupDepth, depthInGroup)  when its place in the group or the group's depth changed;
//   OnCover / OnReveal      when a form opens above it / when it is on top again;
//   OnPause / OnResume      when a form above it pauses covered forms (or its group pauses) / when
//                           that ends; the base hides the root on pause and shows it on resume;
//   OnRefocus(userData)     when it is brought back to the top of its group;
//   OnUpdate(elapse, real)  every frame while open and not paused;
//   OnClose(isShutdown, userData) at every close; the base restores OriginalLayer on the whole form
//                           and hides the root.
// What a form subscribes through Subscriptions() lasts until it closes: the form manager releases
// the set right after OnClose, so a pooled form hears nothing.
class UIFormLogic : public Engine::Behaviour
{
  public:
    ~UIFormLogic() override = default;

    // The form record (serial id, asset, group, depth); set before OnInit.
    Framework::UIForm& UIForm() const;
    // The root object's name.
    const std::string& Name() const;
    void SetName(std::string name);
    Engine::Transform& CachedTransform() const { return GetTransform(); }
    // Open: from just before OnOpen until just after OnClose.
    bool Available() const { return m_Available; }
    bool Visible() const;
    // Shows or hides the root while open; ignored (with a warning) otherwise.
    void SetVisible(bool visible);
    // The root's layer when the instance was made.
    int OriginalLayer() const { return m_OriginalLayer; }

  protected:
    friend class UIGroup;
    friend class UIManager;

    virtual void OnInit(const Engine::UserData& userData);
    virtual void OnOpen(const Engine::UserData& userData);
    virtual void OnClose(bool isShutdown, const Engine::UserData& userData);
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnCover();
    virtual void OnReveal();
    virtual void OnRefocus(const Engine::UserData& userData);
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds);
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

    // The subscriptions of the current opening.
    EventSubscriptions& Subscriptions() { return m_Subscriptions; }

  private:
    EventSubscriptions m_Subscriptions;
    Engine::Ref<Framework::UIForm> m_UIForm;
    bool m_Available = false;
    int m_OriginalLayer = 0;
};
} // namespace Framework
