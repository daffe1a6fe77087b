#pragma once

#include "engine/core/Object.h"
#include "framework/procedure/ProcedureBase.h"
#include "game/entry/Enums.h"
#include "game/entry/IMainProcedure.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Framework
{
class OpenUIFormSuccessEventArgs;
class UIFormLogic;
} // namespace Framework

namespace Quorvane
{
class AttackFreeManEventArgs;
class GameOverEventArgs;
class GameSuccessEventArgs;
class RestartGameEventArgs;
class ReturnToMenuEventArgs;
class GameBase;
class IGameForm;
class IResultForm;

// The procedure of a run, current while the main scene is loaded: owns the game modes, starts the
// mode stored in the data node "GameMode", ticks it every frame with the countdown text of the game
// form, and handles the end of a run (game over, success with the next level's unlock), a restart
// 0.2 s after the request, going on to the next level and returning to the menu scene. Owned by the
// procedure manager; it passes itself as user data to the game and result forms it opens, which
// reach its public fields through it.
//
// Per update, in this order: the procedure base; the tick of the running mode (only while it has
// neither ended and the game form is open); the return to the menu; the next level; the restart.
// Handlers, subscribed on enter in this order for the visit: form opened, game over, game success,
// restart, return to menu, civilian killed.
//
// Every end of a run (game over of either mode, success, restart, return to the menu, leaving the
// procedure) saves what the settings store holds unsaved, so a run's coins and unlocks never wait
// for the store's auto-save.
class ProcedureMain final : public Framework::ProcedureBase, public IMainProcedure
{
  public:
    using GameFactory = std::function<std::unique_ptr<GameBase>()>;

    struct Desc
    {
        // The modes, made in this order when the procedure is created (the game registers the
        // survival game, then the level game).
        std::vector<std::pair<GameMode, GameFactory>> Games;
        // The procedure that changes scenes, entered to return to the menu.
        std::type_index ChangeSceneProcedure = std::type_index(typeid(void));
    };

    static constexpr float RestartDelay = 0.2f;
    static constexpr int LastLevel = 9010;

    explicit ProcedureMain(Desc desc);
    ~ProcedureMain() override;

    // Minutes and seconds, truncated: 125.7 gives "2:05", 600 "10:00", 59.99 "0:59".
    static std::string GetTimeString(float gameTime);

    // (Re)starts a run in the mode of the data node "GameMode".
    void StartGame();
    // Closes form only while a form of the layout named formName ("GameForm", "ResultForm") is open.
    void CloseFormSafe(std::string_view formName, Framework::UIFormLogic* form, bool closeRightnow);
    // Back to game speed 1 when the game is paused.
    void KeepNormalGame();

    GameBase* CurrentGame() const { return m_CurrentGame; }
    GameBase* GetGame(GameMode mode) const;
    GameMode CurrentGameMode() const { return m_CurrentGameMode; }
    // The open game and result forms, or null.
    Framework::UIFormLogic* GameFormLogic() const;
    Framework::UIFormLogic* ResultFormLogic() const;
    bool IsGameFailer() const { return m_IsGameFailer; }
    bool IsRestartGame() const { return m_IsRestartGame; }
    float RestartGameTimer() const { return m_RestartGameTimer; }

    // Set by the result form's return button: leave for the menu scene on the next update.
    bool IsReturnToMenu = false;
    // Set by the result form when the player goes on: start the next run on the next update.
    bool IsGoOnGame = false;
    // Set by the game form's pause button, cleared by the result form and every run start.
    bool IsGamePause = false;

    bool IsGamePaused() const override { return IsGamePause; }
    void SetGamePaused(bool paused) override { IsGamePause = paused; }
    void ReturnToMenu() override { IsReturnToMenu = true; }
    void GoOnGame() override { IsGoOnGame = true; }

  protected:
    void OnInit() override;
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;
    void OnDestroy() override;

  private:
    void OnOpenUiFormSuccess(Engine::Object* sender, const Framework::OpenUIFormSuccessEventArgs& e);
    void OnGameOver(Engine::Object* sender, const GameOverEventArgs& e);
    void OnGameSuccess(Engine::Object* sender, const GameSuccessEventArgs& e);
    void OnGameRestart(Engine::Object* sender, const RestartGameEventArgs& e);
    void OnGameReturnToMenu(Engine::Object* sender, const ReturnToMenuEventArgs& e);
    void OnAttackFreeMan(Engine::Object* sender, const AttackFreeManEventArgs& e);

    // The form of that row of the form table, with this procedure as user data; none when the row is
    // missing or a single-instance form of that layout is open or loading already.
    std::optional<int> OpenForm(UIFormId formId);
    IGameForm* LiveGameForm() const;
    void ForgetForms();

    Desc m_Desc;
    std::map<GameMode, std::unique_ptr<GameBase>> m_Games;
    GameBase* m_CurrentGame = nullptr;
    GameMode m_CurrentGameMode = GameMode::Simple;
    Engine::Ref<Framework::UIFormLogic> m_GameForm;
    IGameForm* m_GameFormView = nullptr; // the same object as m_GameForm, valid while it lives
    Engine::Ref<Framework::UIFormLogic> m_ResultForm;
    IResultForm* m_ResultFormView = nullptr;
    bool m_IsGameFailer = false;
    bool m_IsRestartGame = false;
    float m_RestartGameTimer = 0.0f;
};
} // namespace Quorvane
