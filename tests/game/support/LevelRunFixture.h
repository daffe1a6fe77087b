#pragma once

#include "engine/app/Application.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMain.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace GameTests
{
// The real game on the content folder from its launch procedure, straight into a run of the level
// game as the app's "--mode level --level N" starts it, headless and seeded. The settings go to a
// folder of its own, removed with the fixture.
struct LevelRunFixture
{
    static constexpr float Dt = 1.0f / 60.0f;

    explicit LevelRunFixture(int level, std::uint64_t seed)
        : App(std::make_unique<Engine::Application>(
              Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), seed}))
    {
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = Folder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Root = &App->AddSubsystem<Framework::FrameworkRoot>(*App, desc);
        Quorvane::GameLaunchDesc launch;
        launch.StartMode = Quorvane::GameMode::Simple;
        launch.StartLevel = level;
        Started = Quorvane::GameSetup::CreateGame(*App, *Root, launch);
    }
    ~LevelRunFixture()
    {
        App.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    LevelRunFixture(const LevelRunFixture&) = delete;
    LevelRunFixture& operator=(const LevelRunFixture&) = delete;

    void Frame() { App->Tick(Dt); }
    // Frames until `done` holds or `seconds` of frames have passed; whether it held.
    template <typename TDone> bool RunUntil(TDone done, float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / Dt + 0.5f); ++frame)
        {
            if (done())
            {
                return true;
            }
            Frame();
        }
        return done();
    }
    // The main procedure once the run has been entered, else null.
    Quorvane::ProcedureMain* Main() const
    {
        return dynamic_cast<Quorvane::ProcedureMain*>(Root->Procedure().CurrentProcedure());
    }

    std::filesystem::path Folder = MakeFolder();
    std::unique_ptr<Engine::Application> App;
    Framework::FrameworkRoot* Root = nullptr;
    bool Started = false;

  private:
    static std::filesystem::path MakeFolder()
    {
        static std::atomic<int> s_Next{0};
        return std::filesystem::path(::testing::TempDir()) /
               ("quorvane-levelrun-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Next));
    }
};
} // namespace GameTests
