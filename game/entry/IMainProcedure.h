#pragma once

namespace Quorvane
{
// What the game and result forms ask of the main procedure that opened them (their user data):
// the pause, going on and the return to the menu. The procedure acts on its next update.
class IMainProcedure
{
  public:
    virtual bool IsGamePaused() const = 0;
    // Set by the game form's pause button, cleared by the result form.
    virtual void SetGamePaused(bool paused) = 0;
    // The result form's return button: leave for the menu scene.
    virtual void ReturnToMenu() = 0;
    // The result form's go-on: start the next run.
    virtual void GoOnGame() = 0;

  protected:
    ~IMainProcedure() = default;
};
} // namespace Quorvane
