#pragma once

#include "engine/core/Object.h"
#include "game/entry/IResultForm.h"
#include "game/forms/UGuiForm.h"

#include <string_view>

namespace Engine
{
class GameObject;
class UIText;
} // namespace Engine

namespace Quorvane
{
class EventGotoNextLevelArgs;
class RestartGameEventArgs;
class IMainProcedure;

// The screen over a run that ended (lost or won) or that the player paused: continue (the next
// level after a rewarded video, or back from the pause), restart and return to the menu. Opened by
// the main procedure and by the game form's pause button, with the main procedure as user data,
// whose flags IsGamePause, IsGoOnGame and IsReturnToMenu it reads and writes. A pause stops the game
// (speed 0) once the form has been up for 1 s. Pooled by the form manager; its two subscriptions
// live from OnOpen to OnClose.
//
// Layout paths (from the form's root): "Panel/TooltipText" (headline), "Panel/GoOnBtn" and
// "Panel/GoOnBtn/Text" (continue), "UnlockLevelForm" (laid out, unused); the buttons call
// OnGoBtnClick, OnRestartBtnClick and OnReturnBtnClick.
class ResultForm final : public UGuiForm, public IResultForm
{
  public:
    static constexpr float PauseDelay = 1.0f;
    static constexpr std::string_view GoToNextLevelRewardKey = "GoToNextLevel";

    // From the main procedure once the form is open.
    void OnGameOver() override;
    void OnGameSucceed() override;
    void Close(bool ignoreFade) override { UGuiForm::Close(ignoreFade); }
    using UGuiForm::Close;

    // Buttons.
    void OnGoBtnClick();
    void OnRestartBtnClick();
    void OnReturnBtnClick();
    // In the pause: opens the options over this form (the game stays paused).
    void OnOptionsBtnClick();
    void OpenUnlockLevelForm() {}
    void OnOpenGiftPackageBtnClick() {}
    void OnCloseGiftBtnClick() {}

    float GamePauseTimer() const { return m_GamePauseTimer; }
    bool IsGamePause() const { return m_IsGamePause; }
    // The main procedure that opened the form; null while closed.
    IMainProcedure* Procedure() const;

  protected:
    void OnInit(const Engine::UserData& userData) override;
    void OnOpen(const Engine::UserData& userData) override;
    void OnClose(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    void OnGOTONextLevel(Engine::Object* sender, const EventGotoNextLevelArgs& e);
    void OnRestartBtnClick(Engine::Object* sender, const RestartGameEventArgs& e);
    void Subscribe();

    Engine::Ref<Engine::GameObject> m_GoOnBtn;
    Engine::Ref<Engine::UIText> m_GoOnBtnText;
    Engine::Ref<Engine::UIText> m_TooltipText;
    Engine::Ref<Engine::GameObject> m_UnlockLevelForm;
    Engine::Ref<Engine::GameObject> m_OptionsBtn;
    Engine::UserData m_ProcedureMain;
    float m_GamePauseTimer = 0.0f;
    bool m_IsGamePause = false;
};
} // namespace Quorvane
