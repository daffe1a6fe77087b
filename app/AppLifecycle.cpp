/*
 * Turns SDL's focus-lost, minimised and will-enter-background events into a pause of the run and a
 * save of the settings. Handle picks out those events, EnterBackground counts them and does the
 * work, and PauseRun goes through the HUD form so the pause takes the same path as its button.
 */
#include "app/AppLifecycle.h"

#include "engine/core/Log.h"
#include "framework/base/BaseService.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureMain.h"
#include "game/hud/GameForm.h"

#include <SDL.h>

namespace App
{
bool AppLifecycle::Handle(const void* sdlEvent)
{
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    const bool away = e.type == SDL_APP_WILLENTERBACKGROUND ||
                      (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                     e.window.event == SDL_WINDOWEVENT_MINIMIZED));
    if (!away)
    {
        return false;
    }
    EnterBackground();
    return true;
}

void AppLifecycle::EnterBackground()
{
    ++m_BackgroundCount;
    if (!Quorvane::GameEntry::IsReady())
    {
        return; // the sandbox, or a game that has not started
    }
    if (PauseRun())
    {
        Engine::Log::Info("The game went to the background: the run is paused");
    }
    // Saved whether or not a run was paused, so a player leaving from a menu keeps the settings
    // too; a failure is only logged.
    if (!Quorvane::GameEntry::Setting().Save())
    {
        Engine::Log::Warning("The settings could not be saved on the way to the background");
    }
}

bool AppLifecycle::PauseRun()
{
    auto* procedure =
        dynamic_cast<Quorvane::ProcedureMain*>(Quorvane::GameEntry::Procedure().CurrentProcedure());
    // The null test comes first because the tests after it read the procedure.
    if (!procedure || procedure->IsGamePause || procedure->ResultFormLogic() ||
        Quorvane::GameEntry::Base().IsGamePaused())
    {
        return false;
    }
    auto* form = dynamic_cast<GameForm*>(procedure->GameFormLogic());
    if (!form)
    {
        return false;
    }
    form->OnPauseBgnClick();
    // Read back after the click, so the answer tells whether the pause took hold.
    return procedure->IsGamePause;
}
} // namespace App
