#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Framework
{
class UIFormLogic;
class UIGroup;
class UIManager;

// The form manager's record of one form instance: a component it adds to the form's root, next to
// the logic. It lives as long as the instance (open or pooled) and is reused with it, so SerialId
// changes from open to open. Keep an Engine::Ref to it across frames.
class UIForm final : public Engine::Component
{
  public:
    // The serial id of the current (or, while pooled, the last) open.
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_AssetName; }
    // The group it is open in; null while closed.
    Framework::UIGroup* UIGroup() const { return m_Group; }
    // 1 for the bottom form of its group, counting up to the top.
    int DepthInUIGroup() const { return m_DepthInUIGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
    UIFormLogic* Logic() const { return m_Logic.Get(); }
    Engine::GameObject& Root() const { return GetGameObject(); }
    bool IsOpen() const { return m_State == State::Open; }
    bool IsPaused() const { return m_Paused; }
    bool IsCovered() const { return m_Covered; }

  protected:
    void OnRemovedFromObject() override;

  private:
    friend class UIGroup;
    friend class UIManager;
    enum class State
    {
        Closed, // in the instance pool
        Open,
        Released, // left the pool; destroyed at the end of the frame
    };

    Engine::Ref<UIManager> m_Manager;
    int m_SerialId = 0;
    std::string m_AssetName;
    Framework::UIGroup* m_Group = nullptr;
    int m_DepthInUIGroup = 0;
    bool m_PauseCoveredUIForm = false;
    bool m_Paused = false;
    bool m_Covered = false;
    bool m_Initialized = false;
    State m_State = State::Closed;
    int m_UpdateIndex = -1;
    double m_ClosedAt = 0.0;
    Engine::Ref<UIFormLogic> m_Logic;
};
} // namespace Framework
