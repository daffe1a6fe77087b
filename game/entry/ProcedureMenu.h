#pragma once

#include "framework/procedure/ProcedureBase.h"
#include "game/entry/Enums.h"
#include "game/entry/IMenuProcedure.h"

#include <optional>

namespace Quorvane
{
// The procedure of the menu scene: makes sure the game runs at normal speed, sets the music volume
// to 0.6, opens the menu form (form 1) with itself as user data and waits for the menu to start a
// game; then it stores the config's "Scene.Main" as the procedure data "NextSceneId", writes the
// chosen mode to the data node "GameMode" and changes to the scene change. Owned by the procedure
// manager; the menu and level select forms reach it through their user data.
class ProcedureMenu final : public Framework::ProcedureBase, public IMenuProcedure
{
  public:
    static constexpr float MenuMusicVolume = 0.6f;

    // Called by the level select (after it stored the level in "Level.TargetLevel") and by the
    // menu form when survival is entered: the game starts on the next update.
    void StartGame() override { m_IsStartGame = true; }
    void SetCurrentGameMode(GameMode gameMode) override { m_CurrentGameMode = gameMode; }
    GameMode CurrentGameMode() const { return m_CurrentGameMode; }
    bool IsStartGame() const { return m_IsStartGame; }

    // For runs that skip the menu (the command line's --mode): the next time the menu is entered it
    // starts a game of that mode at once and opens no menu form. Once only.
    void StartAtOnce(GameMode gameMode) { m_StartAtOnce = gameMode; }

  protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    bool m_IsStartGame = false;
    GameMode m_CurrentGameMode = GameMode::Simple;
    std::optional<GameMode> m_StartAtOnce;
};
} // namespace Quorvane
