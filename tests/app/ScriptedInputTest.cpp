/*
 * Follows scripted presses from their text to their effect in the game. Parse turns items such as
 * W@10-14.5 into presses with a down and an up time, and the command line fills its options with
 * the same kind of list. The play tests build a ScriptedInput from presses and run it against the
 * game clock in a sandbox scene, with bindings, script and tick in that order each frame.
 */
#include "app/ScriptedInput.h"

#include "app/CommandLine.h"
#include "app/ControlBindings.h"
#include "app/SandboxScene.h"
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"

#include <gtest/gtest.h>

namespace
{
using App::ScriptedInput;
using App::ScriptedPress;
using Engine::Key;

TEST(ScriptedInput, ReadsTapsAndHoldsInTheOrderWritten)
{
    std::vector<ScriptedPress> presses;
    std::string error;
    // The blank after a comma is skipped and nothing is sorted by time: Space at second 0 stays
    // third, behind W at second 10. An item without an end is a tap, let go TapSeconds after it
    // goes down.
    ASSERT_TRUE(ScriptedInput::Parse("Q@8, W@10-14.5,Space@0,1@2.25", presses, error)) << error;
    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[0].Key, Key::Q);
    EXPECT_DOUBLE_EQ(presses[0].Down, 8.0);
    EXPECT_DOUBLE_EQ(presses[0].Up, 8.0 + ScriptedInput::TapSeconds);
    EXPECT_EQ(presses[1].Key, Key::W);
    EXPECT_DOUBLE_EQ(presses[1].Down, 10.0);
    EXPECT_DOUBLE_EQ(presses[1].Up, 14.5);
    EXPECT_EQ(presses[2].Key, Key::Space);
    EXPECT_EQ(presses[3].Key, Key::Digit1);
    EXPECT_DOUBLE_EQ(presses[3].Down, 2.25);
}

TEST(ScriptedInput, BadItemsAreNamedInTheError)
{
    struct Case
    {
        const char* Script;
        const char* Expected; // a piece of the message
    };
    // Items are counted from 1, and an empty piece counts too, so a trailing comma makes an empty
    // item 2. In Q@-2 the dash is read as the one between two times, which leaves an empty first
    // number. Equal times are refused like reversed ones.
    const Case cases[] = {
        {"", "item 1 \"\" is not KEY@SECONDS"},
        {"Q8", "item 1 \"Q8\" is not KEY@SECONDS"},
        {"Q@8,", "item 2 \"\" is not KEY@SECONDS"},
        {"Q@8,Blah@3", "item 2 \"Blah@3\": no key is called \"Blah\""},
        {"q@8", "no key is called \"q\""},
        {"Q@soon", "\"soon\" is not a number of seconds"},
        {"Q@-2", "\"\" is not a number of seconds"},
        {"Q@3-", "\"\" is not a number of seconds"},
        {"Q@3-x", "\"x\" is not a number of seconds"},
        {"W@5-4", "the key is let go before it is pressed"},
        {"W@5-5", "the key is let go before it is pressed"},
    };
    for (const Case& c : cases)
    {
        std::vector<ScriptedPress> presses;
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(c.Script, presses, error)) << c.Script;
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Script << ": " << error;
    }
}

TEST(ScriptedInput, TheCommandLineTakesAScriptAndRefusesABadOne)
{
    auto good = App::ParseCommandLine({"--autoplay", "--press", "E@20,R@21-24"});
    // An empty ExitCode means the program goes on; a bad script sets a nonzero one and puts the
    // parser's message in Output.
    ASSERT_FALSE(good.ExitCode) << good.Output;
    ASSERT_EQ(good.Options.Presses.size(), 2u);
    EXPECT_EQ(good.Options.Presses[1].Key, Key::R);
    EXPECT_DOUBLE_EQ(good.Options.Presses[1].Up, 24.0);

    auto bad = App::ParseCommandLine({"--press", "E@20,Jump@3"});
    ASSERT_TRUE(bad.ExitCode);
    EXPECT_NE(*bad.ExitCode, 0);
    EXPECT_NE(bad.Output.find("no key is called \"Jump\""), std::string::npos) << bad.Output;
}

TEST(ScriptedInput, ReadsThePadsButtonsAndItsPullingOut)
{
    std::vector<ScriptedPress> presses;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse("PadA@1,PadDpadDown@2-3,PadOff@4", presses, error)) << error;
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].Pad, Engine::GamepadButton::South);
    EXPECT_EQ(presses[1].Pad, Engine::GamepadButton::DpadDown);
    EXPECT_DOUBLE_EQ(presses[1].Up, 3.0);
    EXPECT_FALSE(presses[1].PadOff);
    EXPECT_TRUE(presses[2].PadOff);
    // Pulling the pad out is a flag of its own, so such a press names no button.
    EXPECT_FALSE(presses[2].Pad);
    EXPECT_FALSE(ScriptedInput::Parse("PadZ@1", presses, error));
    EXPECT_NE(error.find("no key is called \"PadZ\""), std::string::npos) << error;
}

// The sandbox's HUD driven by a script, the way the keyboard drives it.
struct ScriptedInputPlay : ::testing::Test
{
    Engine::Application app{Engine::ApplicationDesc{QUORVANE_CONTENT_DIR}};
    App::ControlBindings bindings;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(App::SandboxScene::Load(app, "Sandbox", error)) << error;
        // One frame runs before a test takes its start time, so the times in the scripts are
        // offsets from a clock that is already going.
        app.Tick(1.0f / 60.0f);
    }

    // The script sees the game time from before the tick, and its input is in place when the tick
    // runs.
    void Frame(ScriptedInput& script)
    {
        bindings.Apply(app);
        script.Update(app, bindings, app.Time().GameTime());
        app.Tick(1.0f / 60.0f);
    }
};

TEST_F(ScriptedInputPlay, KeysGoDownAndUpAtTheirSeconds)
{
    const double now = app.Time().GameTime();
    ScriptedInput script({{Key::W, now + 0.2, now + 0.5}});
    auto* input = app.GetSubsystem<Engine::InputSystem>();
    bool wasHeld = false;
    double firstHeld = -1.0, lastHeld = -1.0;
    for (int i = 0; i < 60; ++i)
    {
        // Taken before the frame because this is the time the script compares with; the tick
        // inside Frame moves the clock on.
        const double before = app.Time().GameTime();
        Frame(script);
        if (input->GetKey(Key::W))
        {
            lastHeld = before;
            if (!wasHeld)
                firstHeld = before;
            wasHeld = true;
        }
    }
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(input->GetKey(Key::W));
    // Keys change only once per frame, so the change may come up to a sixtieth of a second away
    // from the written time; 1e-9 allows for rounding.
    EXPECT_NEAR(firstHeld, now + 0.2, 1.0 / 60.0 + 1e-9);
    EXPECT_NEAR(lastHeld, now + 0.5, 1.0 / 60.0 + 1e-9);
}

TEST_F(ScriptedInputPlay, EscapeClicksThePauseButtonLikeTheKeyboard)
{
    auto* pause =
        app.GetSubsystem<Engine::UIEventSystem>()->Find("HUD/PauseBtn")->GetComponent<Engine::UIButton>();
    ASSERT_NE(pause, nullptr);
    int clicks = 0;
    pause->OnClick.AddListener([&clicks] { ++clicks; });
    const double now = app.Time().GameTime();
    ScriptedInput script({{Key::Escape, now, now + ScriptedInput::TapSeconds}});
    // Twenty frames, about a third of a second. The count of 1 shows that neither holding the key
    // nor letting it go clicks again.
    for (int i = 0; i < 20; ++i)
    {
        Frame(script);
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptedInputPlay, EveryDesktopKeyRunsItsActionOncePerPress)
{
    int help = 0, debug = 0, screenshot = 0;
    bindings.SetDesktopKey(Key::F1, [&help] { ++help; });
    bindings.SetDesktopKey(Key::F2, [&debug] { ++debug; });
    bindings.SetDesktopKey(Key::F12, [&screenshot] { ++screenshot; });
    bindings.SetDesktopKey(Key::F12, [&screenshot] { screenshot += 10; }); // set again: replaced
    const double now = app.Time().GameTime();
    // F1 is pressed twice and counts 2, while F2 is held for 0.4 seconds, some 24 frames, and
    // still counts 1.
    ScriptedInput script({{Key::F1, now, now + 0.1},
                          {Key::F1, now + 0.2, now + 0.3},
                          {Key::F2, now + 0.1, now + 0.5},
                          {Key::F12, now + 0.1, now + 0.2}});
    for (int i = 0; i < 40; ++i)
    {
        Frame(script);
    }
    EXPECT_EQ(help, 2);
    EXPECT_EQ(debug, 1);
    // 1 would mean the first F12 action had stayed, and 11 that both ran.
    EXPECT_EQ(screenshot, 10);
}

TEST_F(ScriptedInputPlay, APadButtonGoesDownAndUpAsThePadsDo)
{
    const double now = app.Time().GameTime();
    ScriptedPress a;
    a.Pad = Engine::GamepadButton::South;
    a.Down = now + 0.1;
    a.Up = now + 0.3;
    ScriptedInput script({a});
    auto* input = app.GetSubsystem<Engine::InputSystem>();
    bool held = false;
    // Twelve frames are 0.2 seconds: past the press at 0.1, but short of the release at 0.3. The
    // twelve after them reach 0.4, when the button has to be up.
    for (int i = 0; i < 12; ++i)
    {
        Frame(script);
        held = held || input->GetButton(Engine::GamepadButton::South);
        // A press with Pad set must not reach the keyboard as well.
        EXPECT_FALSE(input->GetKey(Key::A));
    }
    EXPECT_TRUE(held);
    for (int i = 0; i < 12; ++i)
    {
        Frame(script);
    }
    EXPECT_FALSE(input->GetButton(Engine::GamepadButton::South));
    EXPECT_TRUE(script.Finished());
}
} // namespace
