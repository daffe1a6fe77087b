#pragma once

namespace App
{
// What a phone (or a desktop window) does to a run when the game leaves the screen: focus lost,
// minimised, or SDL's will-enter-background. The run in progress is paused the way the HUD's pause
// button pauses it (the pause form comes up and the game stops once it is shown), and the settings
// are saved, since a backgrounded app may be killed without another word. Coming back changes
// nothing: the player finds the pause form and chooses to go on. Menus, results and a run already
// paused are left as they are.
class AppLifecycle
{
  public:
    // One SDL_Event; true when it sent the game to the background.
    bool Handle(const void* sdlEvent);
    // Pauses the run (when one is on) and saves the settings.
    void EnterBackground();
    // How many times the game went to the background.
    int BackgroundCount() const { return m_BackgroundCount; }

    // True when a run was on and is now being paused.
    static bool PauseRun();

  private:
    int m_BackgroundCount = 0;
};
} // namespace App
