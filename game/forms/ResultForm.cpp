/*
 * Drives one panel through three states: lost, won and paused. OnGameOver and OnGameSucceed set
 * the first two when called, while the pause is found by polling the procedure in OnUpdate, which
 * stops the game after a delay. The continue button therefore has two paths: leaving a pause acts
 * at once, whereas the next level waits for an ad reward that comes back as an event to
 * OnGOTONextLevel. The procedure is held only from OnOpen to OnClose, so handlers use it before
 * they call Close.
 */
#include "game/forms/ResultForm.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIText.h"
#include "framework/base/BaseService.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventManager.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/IMainProcedure.h"
#include "game/forms/LevelForm.h"
#include "game/forms/UIExtension.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/NativeMsgReceiver.h"
#include "game/modes/EventGotoNextLevelArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "game/modes/ReturnToMenuEventArgs.h"

namespace Quorvane
{
namespace
{
constexpr std::string_view LostText = "游戏失败！";
constexpr std::string_view WonText = "游戏成功啦！";
constexpr std::string_view NextLevelText = "继续下一关";
constexpr std::string_view PausedText = "游戏暂停中...";
constexpr std::string_view ResumeText = "继续游戏";

void SetText(const Engine::Ref<Engine::UIText>& text, std::string_view value)
{
    if (Engine::UIText* widget = text.Get())
    {
        widget->SetText(value);
    }
}

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active)
{
    if (Engine::GameObject* object = go.Get())
    {
        object->SetActive(active);
    }
}
bool IsLastLevel(int level)
{
    return level >= LevelForm::LastLevel;
}
} // namespace

// Null once OnClose has emptied the user data, which is why callers test the result.
IMainProcedure* ResultForm::Procedure() const
{
    return m_ProcedureMain.As<IMainProcedure>();
}

void ResultForm::OnInit(const Engine::UserData& userData)
{
    UGuiForm::OnInit(userData);
    m_TooltipText = FindWidget<Engine::UIText>("Panel/TooltipText");
    m_GoOnBtn = FindObject("Panel/GoOnBtn");
    m_GoOnBtnText = FindWidget<Engine::UIText>("Panel/GoOnBtn/Text");
    m_UnlockLevelForm = FindObject("UnlockLevelForm");
    m_OptionsBtn = FindObject("Panel/OptionsBtn");
}

void ResultForm::OnOpen(const Engine::UserData& userData)
{
    UGuiForm::OnOpen(userData);
    m_ProcedureMain = userData;
    m_IsGamePause = false;
    m_GamePauseTimer = 0.0f;
    // A reused instance may still show this button from an earlier pause: OnUpdate turns it on and
    // OnClose leaves it as it is.
    SetActive(m_OptionsBtn, false);
    GameEntry::Ad().ShowNativeAd({});
    Corvath::NativeMsgReceiver::SetResultForm(this);
    Subscribe();
}

void ResultForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    UGuiForm::OnClose(isShutdown, userData);
    m_ProcedureMain = Engine::UserData();
    Corvath::NativeMsgReceiver::RemoveResultForm(this);
}

void ResultForm::Subscribe()
{
    Framework::EventManager& events = GameEntry::Event();
    Subscriptions().Bind<&ResultForm::OnGOTONextLevel>(events, this);
    // Named with its signature: a button handler shares the name.
    Subscriptions()
        .Bind<static_cast<void (ResultForm::*)(Engine::Object*, const RestartGameEventArgs&)>(
            &ResultForm::OnRestartBtnClick)>(events, this);
}

void ResultForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    IMainProcedure* procedure = Procedure();
    // Returning here while the procedure is not paused leaves the win or loss headline alone.
    // m_IsGamePause makes the stop below happen once per pause.
    if (procedure == nullptr || !procedure->IsGamePaused() || m_IsGamePause)
    {
        return;
    }
    m_GamePauseTimer += elapseSeconds;
    SetText(m_TooltipText, PausedText);
    SetText(m_GoOnBtnText, ResumeText);
    SetActive(m_OptionsBtn, true); // the pause offers the options; the end of a run does not
    // The test is strict: a total of 0.98 s plus a 0.05 s frame gives 1.03 and stops the game,
    // while a total of exactly 1.0 waits for another frame.
    if (m_GamePauseTimer > PauseDelay)
    {
        m_IsGamePause = true;
        // The game form is open and single-instance: this opens nothing while it is there.
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameForm, m_ProcedureMain);
        GameEntry::Base().SetGameSpeed(0.0f);
    }
}

void ResultForm::OnOptionsBtnClick()
{
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::OptionsForm, this);
}

void ResultForm::OnGameOver()
{
    SetActive(m_GoOnBtn, false);
    SetText(m_TooltipText, LostText);
}

void ResultForm::OnGameSucceed()
{
    SetText(m_GoOnBtnText, NextLevelText);
    // Past the last level there is no row to play: a video for it would start a run that never begins.
    SetActive(m_GoOnBtn,
              !IsLastLevel(GameEntry::DataNode().GetInt(Constant::DataNode::CurrentLevel).value_or(0)));
    SetText(m_TooltipText, WonText);
}

void ResultForm::OnGoBtnClick()
{
    IMainProcedure* procedure = Procedure();
    // The procedure's flag decides, not m_IsGamePause, so a press before the delay has run out
    // resumes as well. The flag is cleared before Close, so a later update cannot count towards
    // the pause again.
    if (procedure != nullptr && procedure->IsGamePaused())
    {
        GameEntry::Base().SetGameSpeed(1.0f);
        procedure->SetGamePaused(false);
        m_IsGamePause = false;
        Close(true);
        return;
    }
    // The next level comes with the host's reward (OnGOTONextLevel).
    GameEntry::Ad().ShowRewardedVideoAd({std::string(GoToNextLevelRewardKey)});
}

void ResultForm::OnRestartBtnClick()
{
    GameEntry::Ad().ShowNativeAd({});
    auto* e = Framework::ReferencePool::Acquire<RestartGameEventArgs>();
    e->Fill(false);
    // The form also listens for this event: the overload at the end closes it when a restart is
    // fired from elsewhere.
    GameEntry::Event().Fire(this, e);
    Close(true);
}

void ResultForm::OnReturnBtnClick()
{
    GameEntry::Event().Fire(this, Framework::ReferencePool::Acquire<ReturnToMenuEventArgs>());
    // OnClose empties m_ProcedureMain, so the procedure has to be told before Close.
    if (IMainProcedure* procedure = Procedure())
    {
        procedure->ReturnToMenu();
    }
    Close(true);
}

void ResultForm::OnGOTONextLevel(Engine::Object* /*sender*/, const EventGotoNextLevelArgs& /*e*/)
{
    Framework::DataNodeManager& dataNode = GameEntry::DataNode();
    const std::optional<int> targetLevel = dataNode.GetInt(Constant::DataNode::CurrentLevel);
    // A missing level only warns and then counts as 0, so the run goes on at 0 + 1 = 1; a stored 3
    // becomes 4. On the last level the handler returns with the node unchanged and the form still
    // open.
    if (!targetLevel)
    {
        Engine::Log::Warning("Data node '{0}' holds no level; the next level starts from 1.",
                             Constant::DataNode::CurrentLevel);
    }
    else if (IsLastLevel(*targetLevel))
    {
        Engine::Log::Warning("Level {0} is the last level; there is no next level to go on to.",
                             *targetLevel);
        return;
    }
    // Stored before GoOnGame, so that whatever it starts already finds the new level in the node.
    dataNode.SetInt(Constant::DataNode::CurrentLevel, targetLevel.value_or(0) + 1);
    if (IMainProcedure* procedure = Procedure())
    {
        procedure->GoOnGame();
    }
    Close(true);
}

void ResultForm::OnRestartBtnClick(Engine::Object* /*sender*/, const RestartGameEventArgs& /*e*/)
{
    Close(true);
}
} // namespace Quorvane
