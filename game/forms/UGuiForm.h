#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/UIFormLogic.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Canvas;
class CanvasGroup;
class Scene;
} // namespace Engine

namespace Framework
{
class UIManager;
}

namespace Quorvane
{
// Base of every form of the game: a full-screen form with its own canvas (sort-order override on),
// an opacity group that fades in on open and on resume and out on a fading close, and a sort order
// of 10000 × group depth + 100 × place in the group + the authored sort order. The logic lives on
// the root of the form's layout and is owned and pooled with it by the form manager.
//
// Derived forms override OnInit, OnOpen, OnClose and OnUpdate and call the UGuiForm version first.
// Every fade uses scaled time, so nothing fades while the game speed is 0.
class UGuiForm : public Framework::UIFormLogic
{
  public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0.3f;
    static constexpr int ClickUISoundId = 1;

    ~UGuiForm() override = default;

    // The canvas sort order as authored in the layout, read at init.
    int OriginalDepth() const { return m_OriginalDepth; }
    // The canvas's current sort order.
    int Depth() const;

    // Closes after a fade-out; does nothing while the form's object is inactive (it stays open).
    void Close() { Close(false); }
    // With ignoreFade the form closes at once.
    void Close(bool ignoreFade);

    // Plays a row of the UISound table (1: the click); layouts bind it to clicks with the int 1.
    void PlayUISound(int uiSoundId);

    // The font every form shares; an empty name logs "Main font is invalid." and changes nothing.
    // With a scene, a throwaway text with the font is made and destroyed there at once.
    static void SetMainFont(std::string_view mainFont, Engine::Scene* warmUpScene = nullptr);
    static const std::string& MainFont() { return s_MainFont; }

  protected:
    UGuiForm() = default;

    void OnInit(const Engine::UserData& userData) override;
    void OnOpen(const Engine::UserData& userData) override;
    void OnClose(bool isShutdown, const Engine::UserData& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnCover() override;
    void OnReveal() override;
    void OnRefocus(const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    Engine::Canvas* CachedCanvas() const { return m_CachedCanvas.Get(); }
    Engine::CanvasGroup* FormCanvasGroup() const { return m_CanvasGroup.Get(); }
    // The form manager this form belongs to; null when the framework is gone.
    Framework::UIManager* FormManager() const;

    // The component T on the object at `path` below the form's root, inactive objects included; a
    // missing one is a layout fault, logged as an error naming the form's asset and the path.
    template <typename T> T* FindWidget(std::string_view path) const
    {
        Engine::GameObject* go = GetGameObject().Find(path);
        T* widget = go != nullptr ? go->GetComponent<T>() : nullptr;
        if (widget == nullptr)
        {
            ReportMissingWidget(path);
        }
        return widget;
    }
    Engine::GameObject* FindObject(std::string_view path) const;

  private:
    void ReportMissingWidget(std::string_view path) const;
    Engine::Routine CloseCo(float duration);
    void StartFadeIn();

    static inline std::string s_MainFont;

    Engine::Ref<Engine::Canvas> m_CachedCanvas;
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
    int m_OriginalDepth = 0;
    std::vector<Engine::Canvas*> m_Canvases; // kept for its capacity
};
} // namespace Quorvane
