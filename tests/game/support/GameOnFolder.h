#pragma once

#include "engine/app/Application.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/enemies/Monster.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMain.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace GameTests
{
// The real game, headless, on a data folder that outlives it: started from the menu, or straight
// into a run as the app's --mode starts it, and closed as the app closes (the Application goes and
// the framework shuts down).
struct GameOnFolder
{
    static constexpr float Dt = 1.0f / 60.0f;

    GameOnFolder(const std::filesystem::path& folder, std::optional<Quorvane::GameMode> mode,
                 int level = 9001)
        : App(std::make_unique<Engine::Application>(
              Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), 3}))
    {
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = folder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Root = &App->AddSubsystem<Framework::FrameworkRoot>(*App, desc);
        Quorvane::GameLaunchDesc launch;
        launch.StartMode = mode;
        launch.StartLevel = level;
        Started = Quorvane::GameSetup::CreateGame(*App, *Root, launch);
    }

    bool RunUntil(const std::function<bool()>& done, float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / Dt); ++frame)
        {
            if (done())
            {
                return true;
            }
            App->Tick(Dt);
        }
        return done();
    }
    Quorvane::ProcedureMain* Main() const
    {
        return dynamic_cast<Quorvane::ProcedureMain*>(Root->Procedure().CurrentProcedure());
    }
    std::vector<Quorvane::Monster*> LiveMonsters() const
    {
        std::vector<Quorvane::Monster*> monsters;
        App->FindObjectsOfType<Quorvane::Monster>(monsters);
        std::erase_if(monsters, [](const Quorvane::Monster* m) { return m->IsDead(); });
        return monsters;
    }

    std::unique_ptr<Engine::Application> App;
    Framework::FrameworkRoot* Root = nullptr;
    bool Started = false;
};
} // namespace GameTests
