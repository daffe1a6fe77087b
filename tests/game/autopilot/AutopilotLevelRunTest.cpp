/*
 * Plays whole levels headlessly with the autopilot pressing the HUD and checks how the runs end.
 * LevelRun builds the application, the framework root and the game in that order; a test then
 * attaches the autopilot and ticks fixed 1/60 s frames until a result or a frame limit. Outcomes
 * are read from the autopilot's statistics and press records, the settings and the scene, so they
 * must be read while the LevelRun is alive. The last test flies by hand first and then hands over
 * the controls.
 */
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotHud.h"
#include "game/enemies/Aircraft.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMenu.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace Quorvane;

constexpr float Frame = 1.0f / 60.0f;

// The real game from its launch procedure on the content, straight into a level run as the app's
// "--mode level" starts it, with the autopilot at the controls.
struct LevelRun
{
    // The seed goes in with the application, before any game object exists. CreateGame needs both
    // the application and the root, and its result is kept in Started because a constructor cannot
    // run an ASSERT; tests check it before relying on the level.
    explicit LevelRun(int level, std::uint64_t seed)
        : App(std::make_unique<Engine::Application>(
              Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), seed}))
    {
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = Folder;
        // Answers null for every name, so variables set on the machine running the test do not
        // reach the root through this hook.
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        Root = &App->AddSubsystem<Framework::FrameworkRoot>(*App, desc);
        GameLaunchDesc launch;
        launch.StartMode = GameMode::Simple;
        launch.StartLevel = level;
        Started = GameSetup::CreateGame(*App, *Root, launch);
    }
    ~LevelRun()
    {
        // Destroyed by hand while its settings folder still exists. Left to the member
        // destructors, the application would go after this body, when the folder has already been
        // removed.
        App.reset();
        // The error_code overload reports a failed delete here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    static std::filesystem::path MakeFolder()
    {
        static int s_Next = 0;
        // The process id keeps test processes running side by side apart, and the counter keeps
        // runs within one process apart, so a second run never starts from the settings the first
        // one saved.
        return std::filesystem::path(::testing::TempDir()) /
               ("quorvane-autopilot-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Next));
    }

    std::filesystem::path Folder = MakeFolder();
    std::unique_ptr<Engine::Application> App;
    // Points into App, so it dangles once App is reset.
    Framework::FrameworkRoot* Root = nullptr;
    bool Started = false;
};

// Seeds pick where the fighter and the monsters appear; these include the run that took longest of
// the thirty tried.
TEST(AutopilotLevelRun, WinsTheFirstLevelWithinItsTimeLimit)
{
    for (const std::uint64_t seed : {1u, 7u, 20u})
    {
        SCOPED_TRACE(seed);
        LevelRun run(9001, seed);
        ASSERT_TRUE(run.Started);
        AutopilotOptions options;
        options.OnWin = ResultChoice::Wait; // stay on the result form to read it
        Autopilot& pilot = Autopilot::Attach(*run.App, options);

        // The level gives 180 s; a little more lets a late loss show as one.
        const int frames = static_cast<int>(185.0f / Frame);
        // Stops at the first win or loss; otherwise it gives up after about 11100 frames (185 s at
        // 60 a second) and the ASSERT below fails with both counts at 0.
        for (int frame = 0; frame < frames && pilot.Stats().Wins + pilot.Stats().Losses == 0; ++frame)
        {
            run.App->Tick(Frame);
        }
        ASSERT_EQ(pilot.Stats().Wins, 1)
            << "losses " << pilot.Stats().Losses << ", " << pilot.Stats().RunSeconds << " s played";
        EXPECT_EQ(pilot.Stats().LastHeadline, Autopilot::WonHeadline);
        // Winning 9001 is what opens 9002, and the opening is stored as a setting.
        EXPECT_TRUE(run.Root->Setting().GetBool(Constant::Setting::LevelKey(9002)));
        EXPECT_EQ(pilot.CurrentMode(), Autopilot::Mode::Result);
        // Everything it did, it did through the controls.
        EXPECT_GT(pilot.Hud().Record(HudControl::Attack1).Delivered, 0);
        std::printf("seed %llu: level 9001 won after %.1f s of play, %.0f s left on the timer\n",
                    static_cast<unsigned long long>(seed), static_cast<double>(pilot.Stats().RunSecondsAtEnd),
                    static_cast<double>(pilot.Stats().TimeLeftAtEnd));
    }
}

TEST(AutopilotLevelRun, AfterTheWinItReturnsToTheMenuWhenAskedTo)
{
    LevelRun run(9001, 1);
    AutopilotOptions options;
    options.OnWin = ResultChoice::Return;
    Autopilot& pilot = Autopilot::Attach(*run.App, options);
    const auto inMenu = [&]
    { return dynamic_cast<ProcedureMenu*>(run.Root->Procedure().CurrentProcedure()) != nullptr; };
    bool returned = false;
    for (int frame = 0; frame < static_cast<int>(185.0f / Frame) && !returned; ++frame)
    {
        run.App->Tick(Frame);
        // The win alone comes too early, while the result form is still up; the run counts as
        // returned once the menu procedure is current as well.
        returned = pilot.Stats().Wins == 1 && inMenu();
    }
    EXPECT_TRUE(returned);
    EXPECT_EQ(pilot.Hud().Record(HudControl::ResultReturn).Delivered, 1);
    EXPECT_EQ(pilot.Hud().Record(HudControl::ResultRestart).Pressed, 0);
    EXPECT_EQ(pilot.CurrentMode(), Autopilot::Mode::Idle); // no HUD in the menu
}

TEST(AutopilotLevelRun, TheSameSeedPlaysTheSameRun)
{
    struct Outcome
    {
        int Presses = 0;
        Engine::Vec3 Fighter{0.0f};
        float TimeLeft = 0.0f;
    };
    // Builds a whole new game per call and returns plain values, since the fighter and the
    // autopilot are gone when run leaves scope.
    const auto play = []
    {
        LevelRun run(9001, 5);
        Autopilot& pilot = Autopilot::Attach(*run.App);
        for (int frame = 0; frame < static_cast<int>(40.0f / Frame); ++frame)
        {
            run.App->Tick(Frame);
        }
        Outcome outcome;
        outcome.Presses = pilot.Hud().TotalPresses();
        const Engine::GameObject* fighter = run.App->FindWithTag(Constant::Tag::Player);
        outcome.Fighter = fighter ? fighter->GetTransform().Position() : Engine::Vec3(0.0f);
        outcome.TimeLeft = pilot.Stats().TimeLeft;
        return outcome;
    };
    const Outcome first = play();
    const Outcome second = play();
    // Two runs in which nothing was pressed would also be equal, so this shows that the autopilot
    // really played.
    EXPECT_GT(first.Presses, 0);
    EXPECT_EQ(first.Presses, second.Presses);
    // Compared exactly, without a tolerance: a run with the same seed and frame length has to
    // repeat to the last bit.
    EXPECT_EQ(first.Fighter, second.Fighter);
    EXPECT_EQ(first.TimeLeft, second.TimeLeft);
}
// A player (a finger of its own on the HUD) jumps into transformation 2, unlocked in the settings,
// and flies up until a sky monster put beside the fighter hunts it; then the autopilot takes over.
TEST(AutopilotLevelRun, HighInFlightWithASkyMonsterHuntingItComesDownOutOfItsNotice)
{
    LevelRun run(9007, 1);
    ASSERT_TRUE(run.Started);
    run.Root->Setting().SetBool(Constant::Setting::Deformation, true);
    Autopilot& pilot = Autopilot::Attach(*run.App);
    pilot.SetEnabled(false);
    // Keeps press records of its own, apart from pilot.Hud(). That is why the checks at the end
    // can expect 0 presses of FlyUp and Fly2 from the autopilot although this finger pressed both.
    AutopilotHud finger(*run.App);
    float now = 0.0f;
    const auto tick = [&](float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame)
        {
            run.App->Tick(Frame);
            now += Frame;
            // The finger is not part of the application's tick, so it is refreshed by hand after
            // each frame with the time played so far.
            finger.Refresh(now);
        }
    };
    tick(3.0f);
    ASSERT_TRUE(finger.ShowsGroundSet());
    finger.Press(HudControl::Jump);
    tick(0.2f);
    finger.Press(HudControl::Fly2);
    tick(1.0f);
    ASSERT_TRUE(finger.ShowsFlyingFormSet());
    const Engine::GameObject* fighter = run.App->FindWithTag(Constant::Tag::Player);
    ASSERT_NE(fighter, nullptr);
    // At most 20 taps, 0.2 s apart, so about 4 s of climbing; the ASSERT after the loop catches a
    // climb that fell short.
    for (int tap = 0; tap < 20 && fighter->GetTransform().Position().y < Aircraft::NoticeHeight + 5.0f; ++tap)
    {
        finger.Press(HudControl::FlyUp);
        tick(0.2f);
    }
    ASSERT_GT(fighter->GetTransform().Position().y, Aircraft::NoticeHeight + 5.0f);

    std::vector<Aircraft*> aircraft;
    run.App->FindObjectsOfType(aircraft);
    ASSERT_FALSE(aircraft.empty());
    Aircraft& hunter = *aircraft.front();
    // The fighter is more than 5 above NoticeHeight and the monster goes 5 higher still, about 17
    // away on the ground plane. Half a second later it must be hunting, or there would be nothing
    // to shake off.
    hunter.GetGameObject().GetTransform().SetPosition(fighter->GetTransform().Position() +
                                                      Engine::Vec3(12.0f, 5.0f, 12.0f));
    tick(0.5f);
    ASSERT_TRUE(hunter.IsInBattleState());

    pilot.SetEnabled(true);
    tick(4.0f);
    EXPECT_EQ(pilot.Stats().SkyShakeOffs, 1);
    EXPECT_GT(pilot.Hud().Record(HudControl::FlyDown).Delivered, 0);
    EXPECT_EQ(pilot.Hud().Record(HudControl::FlyUp).Pressed, 0);
    EXPECT_EQ(pilot.Hud().Record(HudControl::Fly2).Pressed, 0);
    // The fighter began more than 5 above this height, so passing the check takes a real descent.
    EXPECT_LT(fighter->GetTransform().Position().y, Aircraft::NoticeHeight);
    EXPECT_FALSE(hunter.IsInBattleState());
}

} // namespace
