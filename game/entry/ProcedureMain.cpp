/*
 * Runs the playing part of the game: it picks the game object for the chosen mode, updates it each
 * frame, and opens the game form and the result form around it. Forms are requested through
 * OpenForm and taken over in OnOpenUiFormSuccess, so there can be frames in which a run exists but
 * its form does not. Game events and the forms mostly set flags, and OnUpdate acts on them, which
 * keeps restarts and scene changes out of the callbacks. m_CurrentGame only points into m_Games,
 * and Initialize and Shutdown bracket each run on the same object.
 */
#include "game/entry/ProcedureMain.h"

#include "engine/core/Log.h"
#include "engine/core/SaturatingInt.h"
#include "framework/base/BaseService.h"
#include "framework/config/ConfigManager.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRUIForm.h"
#include "game/data/DataTableUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/IGameForm.h"
#include "game/entry/IResultForm.h"
#include "game/modes/AttackFreeManEventArgs.h"
#include "game/modes/BornPointUtility.h"
#include "game/modes/GameBase.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/PlayerHpChangeEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "game/modes/ReturnToMenuEventArgs.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quorvane
{
namespace
{
constexpr int RunStartHp = 500;
constexpr std::string_view InfiniteTime = "∞";
} // namespace

ProcedureMain::ProcedureMain(Desc desc) : m_Desc(std::move(desc)) {}

ProcedureMain::~ProcedureMain() = default;

std::string ProcedureMain::GetTimeString(float gameTime)
{
    // Penalties may overshoot zero; the clock never reads negative. A level time beyond the int
    // range stops at its end rather than making the conversion undefined.
    const int whole = std::max(Engine::SaturatingInt::FromReal(gameTime), 0);
    // For 125 whole seconds this gives 2 minutes and 5 seconds, shown as "2:05"; 75 gives "1:15".
    // Minutes are not padded and do not roll over into hours.
    const int minutes = whole / 60;
    const int seconds = whole - minutes * 60;
    return fmt::format("{0}{1}{2}", minutes, seconds <= 9 ? ":0" : ":", seconds);
}

void ProcedureMain::OnInit()
{
    Framework::ProcedureBase::OnInit();
    // Builds each mode's game once, for use by all its runs. A mode with an empty factory gets no
    // entry, so GetGame returns null for it and StartGame refuses to start.
    for (auto& [mode, factory] : m_Desc.Games)
    {
        if (factory)
        {
            m_Games[mode] = factory();
        }
    }
}

void ProcedureMain::OnDestroy()
{
    Framework::ProcedureBase::OnDestroy();
    // The pointer is cleared first because it refers to a game that m_Games is about to destroy.
    m_CurrentGame = nullptr;
    m_Games.clear();
}

GameBase* ProcedureMain::GetGame(GameMode mode) const
{
    auto it = m_Games.find(mode);
    return it == m_Games.end() ? nullptr : it->second.get();
}

// Null before the form has opened, after it has gone, and while its logic is not available.
// Callers need no further test of the handle.
Framework::UIFormLogic* ProcedureMain::GameFormLogic() const
{
    Framework::UIFormLogic* form = m_GameForm.Get();
    return form != nullptr && form->Available() ? form : nullptr;
}

Framework::UIFormLogic* ProcedureMain::ResultFormLogic() const
{
    Framework::UIFormLogic* form = m_ResultForm.Get();
    return form != nullptr && form->Available() ? form : nullptr;
}

// m_GameFormView is a plain pointer that can not tell whether its form still exists. It is handed
// out only while the tracked handle to the same logic is live, so use this rather than the member.
IGameForm* ProcedureMain::LiveGameForm() const
{
    return GameFormLogic() != nullptr ? m_GameFormView : nullptr;
}

void ProcedureMain::OnEnter()
{
    Framework::ProcedureBase::OnEnter();
    Framework::EventManager& events = GameEntry::Event();
    // Bound before StartGame, whose open request is answered through OnOpenUiFormSuccess; unheard,
    // the form would never be tracked and the run would not advance.
    Subscriptions().Bind<&ProcedureMain::OnOpenUiFormSuccess>(events, this);
    Subscriptions().Bind<&ProcedureMain::OnGameOver>(events, this);
    Subscriptions().Bind<&ProcedureMain::OnGameSuccess>(events, this);
    Subscriptions().Bind<&ProcedureMain::OnGameRestart>(events, this);
    Subscriptions().Bind<&ProcedureMain::OnGameReturnToMenu>(events, this);
    Subscriptions().Bind<&ProcedureMain::OnAttackFreeMan>(events, this);
    BornPointUtility::Init();
    StartGame();
}

void ProcedureMain::OnLeave(bool isShutdown)
{
    Framework::ProcedureBase::OnLeave(isShutdown);
    // On shutdown the forms close at once; on an ordinary change of procedure they may fade out.
    if (Framework::UIFormLogic* gameForm = GameFormLogic())
    {
        CloseFormSafe("GameForm", gameForm, isShutdown);
    }
    if (Framework::UIFormLogic* resultForm = ResultFormLogic())
    {
        CloseFormSafe("ResultForm", resultForm, isShutdown);
    }
    ForgetForms();
    // Deaf from here on, before the mode shuts down.
    Subscriptions().Release();

    if (m_CurrentGame != nullptr)
    {
        m_CurrentGame->Shutdown();
        m_CurrentGame = nullptr;
    }
    m_IsGameFailer = false;
    // Back to the menu or quitting: what the run earned goes to the disk now.
    GameEntry::Setting().SaveIfDirty();
}

void ProcedureMain::ForgetForms()
{
    m_GameForm.Reset();
    m_GameFormView = nullptr;
    m_ResultForm.Reset();
    m_ResultFormView = nullptr;
}

// Serves the first run, a restart and going on alike. If the mode has no game, m_CurrentGame stays
// null and OnUpdate has nothing to run.
void ProcedureMain::StartGame()
{
    if (m_CurrentGame != nullptr)
    {
        m_CurrentGame->Shutdown();
        m_CurrentGame = nullptr;
    }
    // Read afresh for each run; a missing node means mode 0. A number that matches no mode finds
    // no entry in GetGame and ends in the error below.
    const int modeValue = GameEntry::DataNode().GetInt(Constant::DataNode::GameMode).value_or(0);
    GameBase* game = GetGame(static_cast<GameMode>(modeValue));
    if (game == nullptr)
    {
        Engine::Log::Error("Can not start a game: game mode '{0}' has no game.", modeValue);
        return;
    }
    m_CurrentGameMode = static_cast<GameMode>(modeValue);
    m_CurrentGame = game;
    m_CurrentGame->Initialize();

    // Requests made during the previous run are dropped here; a leftover IsGoOnGame would start
    // yet another run on the next update.
    m_IsRestartGame = false;
    IsReturnToMenu = false;
    m_IsGameFailer = false;
    IsGoOnGame = false;
    IsGamePause = false;

    // After a restart the game form may still be open. If its row allows one instance, OpenForm
    // then does nothing and the form already tracked stays in use.
    OpenForm(UIFormId::GameForm);

    // A health bar already on screen shows full health at once.
    auto* hp = Framework::ReferencePool::Acquire<PlayerHpChangeEventArgs>();
    hp->Fill(RunStartHp, RunStartHp, 1.0f);
    GameEntry::Event().FireNow(this, hp);
}

void ProcedureMain::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Framework::ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);

    // The mode advances only while its form is live, so no level time is lost while the form is
    // loading. A finished run is left as it stands.
    if (m_CurrentGame != nullptr && !m_CurrentGame->GameOver() && !m_CurrentGame->GameSucceed())
    {
        if (IGameForm* gameForm = LiveGameForm())
        {
            m_CurrentGame->Update(elapseSeconds, realElapseSeconds);
            if (m_CurrentGameMode == GameMode::Survival)
            {
                gameForm->SetTimeText(InfiniteTime);
            }
            else
            {
                gameForm->SetTimeText(GetTimeString(m_CurrentGame->GameLevelTime));
            }
        }
    }

    // Comes before going on and restarting, and returns, so that neither can start a run once the
    // procedure has been left. The scene id must be set before the change, since the next
    // procedure reads it on entering.
    if (IsReturnToMenu)
    {
        IsReturnToMenu = false;
        CloseFormSafe("GameForm", GameFormLogic(), true);
        SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Menu"));
        FsmState::ChangeState(m_Desc.ChangeSceneProcedure);
        return;
    }

    // Cleared before the call, so a start that fails is not tried again on each update.
    if (IsGoOnGame)
    {
        IsGoOnGame = false;
        StartGame();
    }

    if (m_IsRestartGame)
    {
        // The delay counts elapseSeconds, not realElapseSeconds, and adds up over updates.
        m_RestartGameTimer += elapseSeconds;
        if (m_RestartGameTimer > RestartDelay)
        {
            StartGame();
            // StartGame clears the flag only when it succeeds; clearing it here as well stops a
            // failed restart from being repeated.
            m_IsRestartGame = false;
            m_RestartGameTimer = 0.0f;
        }
    }
}

std::optional<int> ProcedureMain::OpenForm(UIFormId formId)
{
    const DRUIForm* row = DataTableUtility::GetData<DRUIForm>(GameEntry::DataTable(), ToValue(formId));
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load UI form '{0}' from data table.", ToValue(formId));
        return std::nullopt;
    }
    Framework::UIManager& ui = GameEntry::UI();
    const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    // A form still loading counts as present; otherwise two requests in quick succession would
    // open it twice.
    if (!row->AllowMultiInstance() && (ui.IsLoadingUIForm(asset) || ui.HasUIForm(asset)))
    {
        return std::nullopt;
    }
    // The user data is how OnOpenUiFormSuccess recognises the form as its own, and how the form
    // reaches this procedure.
    return ui.OpenUIForm(asset, row->UIGroupName(), 0, row->PauseCoveredUIForm(), Engine::UserData(this));
}

// Accepts null and forms that are already gone, so callers need not test first. A form with one of
// the two interfaces closes itself and can honour closeRightnow; the UI manager's own close does
// not receive that flag.
void ProcedureMain::CloseFormSafe(std::string_view formName, Framework::UIFormLogic* form, bool closeRightnow)
{
    if (form == nullptr || !form->Available() ||
        !GameEntry::UI().HasUIForm(AssetUtility::GetUIFormAsset(formName)))
    {
        return;
    }
    if (auto* gameForm = dynamic_cast<IGameForm*>(form))
    {
        gameForm->Close(closeRightnow);
    }
    else if (auto* resultForm = dynamic_cast<IResultForm*>(form))
    {
        resultForm->Close(closeRightnow);
    }
    else
    {
        GameEntry::UI().CloseUIForm(*form);
    }
}

// Changes the speed only when the game is paused; any other speed is kept.
void ProcedureMain::KeepNormalGame()
{
    Framework::BaseService& base = GameEntry::Base();
    if (base.IsGamePaused())
    {
        base.SetGameSpeed(1.0f);
    }
}

void ProcedureMain::OnOpenUiFormSuccess(Engine::Object* /*sender*/,
                                        const Framework::OpenUIFormSuccessEventArgs& opened)
{
    if (!opened.UserData.Refers(this) || !opened.UIForm)
    {
        return;
    }
    // A missing logic needs no test: dynamic_cast on null gives null, so neither branch is taken.
    Framework::UIFormLogic* logic = opened.UIForm->Logic();
    if (auto* gameForm = dynamic_cast<IGameForm*>(logic))
    {
        m_GameForm = logic;
        m_GameFormView = gameForm;
        return;
    }
    if (auto* resultForm = dynamic_cast<IResultForm*>(logic))
    {
        m_ResultForm = logic;
        m_ResultFormView = resultForm;
        // The outcome is told only now because the form did not exist when the run ended;
        // m_IsGameFailer carries it across the loading time.
        if (m_IsGameFailer)
        {
            resultForm->OnGameOver();
        }
        else
        {
            resultForm->OnGameSucceed();
        }
    }
}

void ProcedureMain::OnGameOver(Engine::Object* /*sender*/, const GameOverEventArgs& /*e*/)
{
    // Set before the form is requested, since the flag is read when the form reports that it has
    // opened.
    m_IsGameFailer = true;
    OpenForm(UIFormId::ResultForm);
    // A lost level, a run out of time, a survival death: the run's coins are progress too.
    GameEntry::Setting().SaveIfDirty();
}

void ProcedureMain::OnGameSuccess(Engine::Object* /*sender*/, const GameSuccessEventArgs& /*e*/)
{
    OpenForm(UIFormId::ResultForm);
    // Winning level 3 when LastLevel is higher sets the key of level 4.
    if (m_CurrentGame != nullptr && m_CurrentGame->CurrentLevel() < LastLevel)
    {
        Framework::SettingManager& settings = GameEntry::Setting();
        settings.SetBool(Constant::Setting::LevelKey(m_CurrentGame->CurrentLevel() + 1), true);
        // The unlock is progress: make it durable now rather than at the next save of someone else.
        settings.Save();
    }
    else
    {
        // The last level unlocks nothing, but its coins are the run's.
        GameEntry::Setting().SaveIfDirty();
    }
}

void ProcedureMain::OnGameRestart(Engine::Object* /*sender*/, const RestartGameEventArgs& /*e*/)
{
    KeepNormalGame();
    // Only a request: OnUpdate starts the run once RestartDelay has passed.
    m_IsRestartGame = true;
    GameEntry::Setting().SaveIfDirty();
}

void ProcedureMain::OnGameReturnToMenu(Engine::Object* /*sender*/, const ReturnToMenuEventArgs& /*e*/)
{
    // Restores the speed and saves; the scene change itself waits for IsReturnToMenu, which
    // OnUpdate checks.
    KeepNormalGame();
    GameEntry::Setting().SaveIfDirty();
}

void ProcedureMain::OnAttackFreeMan(Engine::Object* /*sender*/, const AttackFreeManEventArgs& attack)
{
    if (m_CurrentGame == nullptr)
    {
        return;
    }
    // The time is taken off even when no form is live to show it. With 65 seconds left, a penalty
    // of 10 shows "0:55" at once; with 3 left the level time becomes -7 and the text "0:00".
    m_CurrentGame->GameLevelTime -= attack.ReduceTimer;
    if (IGameForm* gameForm = LiveGameForm())
    {
        gameForm->SetTimeText(GetTimeString(m_CurrentGame->GameLevelTime));
    }
}
} // namespace Quorvane
