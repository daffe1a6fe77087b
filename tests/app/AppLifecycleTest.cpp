/*
 * Plays a real game through the loss and return of its window and checks that the run pauses, that
 * the settings reach the disk and that nothing resumes by itself. The fixture builds the whole
 * application and ticks it until a run is on; a test then makes SDL events by hand, gives them
 * straight to the lifecycle handler and ticks again so that forms can open. Flags are read right
 * after an event, forms only after some frames. The game is reached through the static GameEntry,
 * so the checks need the application to be alive.
 */
#include "app/AppLifecycle.h"

#include "app/SandboxScene.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "framework/base/BaseService.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMain.h"
#include "game/forms/ResultForm.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The real game from its launch scene, straight into a run of level 9001, with its settings in a
// fresh folder.
struct AppLifecycleTest : ::testing::Test
{
    fs::path folder;
    std::unique_ptr<Engine::Application> app;
    App::AppLifecycle lifecycle;

    void SetUp() override
    {
        // The process id keeps test programs that run at the same time apart. All tests of this
        // fixture share the path, so it is emptied first to drop the settings of the one before.
        folder =
            fs::temp_directory_path() / ("quorvane-app-tests-" + std::to_string(::getpid())) / "lifecycle";
        fs::remove_all(folder);
        fs::create_directories(folder);
        app = std::make_unique<Engine::Application>(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR});
        Framework::FrameworkRootDesc rootDesc;
        rootDesc.UseAssetStore = true;
        rootDesc.SettingsFolder = folder;
        auto& root = app->AddSubsystem<Framework::FrameworkRoot>(*app, rootDesc);
        Quorvane::GameLaunchDesc launch;
        launch.StartMode = Quorvane::GameMode::Simple;
        launch.StartLevel = 9001;
        ASSERT_TRUE(Quorvane::GameSetup::CreateGame(*app, root, launch));
        App::SandboxScene::InstallSpriteResolver(*app);
        // The number of frames to reach the fight is not fixed, so this waits for its form, but
        // for no more than 600 frames (10 seconds at 1/60). A start that hangs then fails below
        // instead of looping for ever.
        for (int i = 0; i < 600 && !(Procedure() && Procedure()->GameFormLogic()); ++i)
        {
            app->Tick(1.0f / 60.0f);
        }
        ASSERT_NE(Procedure(), nullptr) << "the run did not start";
        ASSERT_NE(Procedure()->GameFormLogic(), nullptr);
        Frames(30);
    }

    void TearDown() override { app.reset(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            app->Tick(1.0f / 60.0f);
        }
    }

    // Gives null before the game is ready and also while another procedure is current, as the cast
    // fails then. SetUp has ruled out both by the time a test body starts.
    static Quorvane::ProcedureMain* Procedure()
    {
        if (!Quorvane::GameEntry::IsReady())
        {
            return nullptr;
        }
        return dynamic_cast<Quorvane::ProcedureMain*>(Quorvane::GameEntry::Procedure().CurrentProcedure());
    }

    static bool PauseFormOpen()
    {
        return Procedure() && dynamic_cast<Quorvane::ResultForm*>(Procedure()->ResultFormLogic()) != nullptr;
    }

    void Send(Uint32 type, Uint8 windowEvent = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        lifecycle.Handle(&e);
    }
};

TEST_F(AppLifecycleTest, AFocusLossDuringARunOpensThePauseFormAndWritesTheSettings)
{
    const fs::path settings = Quorvane::GameEntry::Setting().FilePath();
    // With the old file gone, finding one after the event proves that the event wrote it.
    fs::remove(settings);
    Quorvane::GameEntry::Setting().SetInt("Lifecycle.Probe", 7);
    ASSERT_FALSE(PauseFormOpen());

    Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    // No frame has run since the event: the pause flag and the file must both be there when Handle
    // returns, because a system may stop an app in the background without giving it another frame.
    EXPECT_TRUE(Procedure()->IsGamePause);
    ASSERT_TRUE(fs::exists(settings)) << settings;
    {
        // What a killed app leaves behind holds the probe.
        Framework::SettingManager reread(folder);
        ASSERT_TRUE(reread.Load());
        EXPECT_EQ(reread.GetInt("Lifecycle.Probe"), 7);
    }
    Frames(5);
    EXPECT_TRUE(PauseFormOpen());
    // Once the pause form is shown the fight stands still.
    Frames(90);
    EXPECT_TRUE(Quorvane::GameEntry::Base().IsGamePaused());

    // Back in focus: still the pause form, the fight does not go on by itself.
    Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    Send(SDL_APP_DIDENTERFOREGROUND);
    // Taken after the return to the foreground, so the 120 frames that follow must add exactly
    // nothing to the game time.
    const double gameTime = app->Time().GameTime();
    Frames(120);
    EXPECT_TRUE(PauseFormOpen());
    EXPECT_TRUE(Quorvane::GameEntry::Base().IsGamePaused());
    EXPECT_DOUBLE_EQ(app->Time().GameTime(), gameTime);
}

TEST_F(AppLifecycleTest, WillEnterBackgroundPausesTooAndASecondLossOpensNoSecondForm)
{
    Send(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(Procedure()->IsGamePause);
    Frames(5);
    // Kept to compare by address later: a second form opened in its place would be another object.
    Framework::UIFormLogic* pauseForm = Procedure()->ResultFormLogic();
    ASSERT_NE(pauseForm, nullptr);
    Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(90);
    EXPECT_EQ(Procedure()->ResultFormLogic(), pauseForm);
    // Each of the three events is counted, also the two that find the run already paused.
    EXPECT_EQ(lifecycle.BackgroundCount(), 3);
}

TEST_F(AppLifecycleTest, OtherWindowEventsLeaveTheRunAlone)
{
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_EXPOSED})
    {
        Send(SDL_WINDOWEVENT, event);
    }
    Send(SDL_APP_DIDENTERFOREGROUND);
    // Long enough for a pause form to show up if one of these events had asked for it.
    Frames(90);
    EXPECT_FALSE(Procedure()->IsGamePause);
    EXPECT_FALSE(PauseFormOpen());
    EXPECT_FALSE(Quorvane::GameEntry::Base().IsGamePaused());
}
} // namespace
