#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace Corvath
{
// The older host receiver: a few reward methods the host may call by name on its object. It acts
// on references of its own (weak, like the newer receiver's): a reward for an object that is gone
// is logged and dropped.
class AndroidAdHelper final : public Engine::Behaviour
{
  public:
    // "Setting.IsUnlock" stored for good; on the Oppo channel the menu's video badges refresh.
    void OnVideoSuccess();
    // Opens levels 9002 to 9010 and refreshes an open level select.
    void OnUnlockAllLevelSuccess();
    void UnActiveUnlockLevelButton();
    // The in-run key table, the three gifts included. Unknown values do nothing.
    void OnEncourageVideoSuccess(std::string_view value);

    static void SetPlayer(Engine::Object* player) { s_Player = player; }
    static void SetSimpleGame(Engine::Object* simpleGame) { s_SimpleGame = simpleGame; }
    static void SetMenuForm(Engine::Object* menuForm) { s_MenuForm = menuForm; }
    static void SetGameForm(Engine::Object* gameForm) { s_GameForm = gameForm; }
    static void RemoveMenuForm(const Engine::Object* menuForm)
    {
        if (s_MenuForm.Refers(menuForm))
        {
            s_MenuForm.Reset();
        }
    }

  private:
    static inline Engine::Ref<Engine::Object> s_Player;
    static inline Engine::Ref<Engine::Object> s_SimpleGame;
    static inline Engine::Ref<Engine::Object> s_MenuForm;
    static inline Engine::Ref<Engine::Object> s_GameForm;
};
} // namespace Corvath
