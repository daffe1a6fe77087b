#pragma once

#include "game/entry/Enums.h"

namespace Quorvane
{
// What the menu and level select forms ask of the menu procedure that opened them (their user
// data): the mode to play and the start. The procedure acts on its next update.
class IMenuProcedure
{
  public:
    virtual void SetCurrentGameMode(GameMode gameMode) = 0;
    virtual void StartGame() = 0;

  protected:
    ~IMenuProcedure() = default;
};
} // namespace Quorvane
