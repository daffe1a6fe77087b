#pragma once

#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Framework
{
class IUIGroupHelper;
class UIForm;
class UIManager;

// A named layer of forms ("Default", "HUD", ...) with a depth, a pause flag and its open forms,
// top first. Owned by the form manager for its whole life; its root object lives below the
// framework's root in the don't-destroy scene.
//
// Refresh walks the forms from the top down. For each form: OnDepthChanged when its depth changed;
// then, when a form above it pauses covered forms (or the group is paused), OnCover (if not yet
// covered) and OnPause (if not yet paused); otherwise OnResume (if paused), then OnCover when a form
// is above it or OnReveal when it is the top one and was covered. A form opened or closed by one of
// these callbacks makes the walk start again once it ends.
class UIGroup final : public Engine::Object
{
  public:
    UIGroup(std::string name, int depth, IUIGroupHelper& helper, Engine::GameObject& root);

    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    // Tells the helper, then every form OnDepthChanged (top first).
    void SetDepth(int depth);
    bool Pause() const { return m_Pause; }
    // A paused group pauses (and covers) all its forms.
    void SetPause(bool pause);
    IUIGroupHelper* Helper() const;
    Engine::GameObject* Root() const { return m_Root.Get(); }

    int UIFormCount() const { return static_cast<int>(m_Forms.size()); }
    // The top form, or null.
    UIForm* CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.front(); }
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    // The topmost open form of that asset.
    UIForm* GetUIForm(std::string_view uiFormAssetName) const;
    void GetUIForms(std::string_view uiFormAssetName, std::vector<UIForm*>& out) const;
    // Top first.
    const std::vector<UIForm*>& UIForms() const { return m_Forms; }

  private:
    friend class UIManager;
    void AddUIForm(UIForm& form);
    void RemoveUIForm(UIForm& form);
    void MoveToTop(UIForm& form);
    void Refresh();
    bool RefreshOnce();

    std::string m_Name;
    int m_Depth;
    bool m_Pause = false;
    Engine::Ref<IUIGroupHelper> m_Helper;
    Engine::Ref<Engine::GameObject> m_Root;
    std::vector<UIForm*> m_Forms; // top first
    std::vector<UIForm*> m_Walk;  // the forms of a refresh walk, kept for its capacity
    unsigned m_Version = 0;
    bool m_Refreshing = false;
    bool m_RefreshAgain = false;
};
} // namespace Framework
