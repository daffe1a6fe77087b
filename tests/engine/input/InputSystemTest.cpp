/*
 * Checks that input is collected between frames and takes effect in the next tick. Key calls and
 * pointer events are fed directly to the input system of a running application, and the key state
 * or the UI's event log is read after each tick. Nothing may show before that tick, and the order
 * of the events must survive.
 */
#include "engine/input/InputSystem.h"

#include "engine/app/Application.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/engine/ui/UITestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

TEST(InputSystem, KeyEdgesBelongToTheFrameAfterTheyHappened)
{
    Application app;
    InputSystem& input = *app.GetSubsystem<InputSystem>();

    input.KeyDown(Key::Space);
    input.KeyDown(Key::Space);              // a repeat of a held key
    EXPECT_FALSE(input.GetKey(Key::Space)); // nothing until the frame's input step
    app.Tick(1.0f / 60);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    // A tick with no new key event ends the down edge but keeps the key held.
    app.Tick(1.0f / 60);
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));

    // A tap between two frames: down and up in the next one, never held.
    input.KeyUp(Key::Space);
    // Queued together with Space's release, so one tick has to report the end of one key and the
    // whole tap of another.
    input.KeyDown(Key::J);
    input.KeyUp(Key::J);
    app.Tick(1.0f / 60);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::J));
    EXPECT_TRUE(input.GetKeyUp(Key::J));
    EXPECT_FALSE(input.GetKey(Key::J));

    EXPECT_EQ(KeyFromName("Space"), Key::Space);
    // UpArrow is found under the short name Up, and the lookup is case-sensitive.
    EXPECT_EQ(KeyFromName("Up"), Key::UpArrow);
    EXPECT_EQ(KeyFromName("space"), std::nullopt);
}

TEST(InputSystem, QueuedPointerEventsReachTheUIInOrderWithMovesMerged)
{
    Application app;
    Scene& scene = app.CreateScene("UI");
    std::vector<std::string> log;
    GameObject& canvas = UITest::MakeCanvas(scene, "Canvas", 0);
    // The button covers 200 by 200 around the middle of the screen, so (950, 540) lies on it and
    // (10, 10) does not.
    UITest::MakeImage(canvas, "Button", Vec2(0.0f), Vec2(200.0f))
        .AddComponent<UITest::PointerRecorder>(&log, "b");
    InputSystem& input = *app.GetSubsystem<InputSystem>();

    PointerInput p;
    p.Phase = PointerPhase::Move;
    p.Position = Vec2(10, 10);
    input.QueuePointer(p);
    p.Position = Vec2(950, 540);
    input.QueuePointer(p);
    p.Phase = PointerPhase::Down;
    input.QueuePointer(p);
    p.Phase = PointerPhase::Up;
    input.QueuePointer(p);
    // Four events went in, but the two moves in a row count as one, leaving move, down and up.
    EXPECT_EQ(input.QueuedPointerCount(), 3u);
    EXPECT_TRUE(log.empty());

    app.Tick(1.0f / 60);
    // Enter comes from the merged move, which keeps the later position; down and up on the same
    // button then make the click.
    EXPECT_EQ(log, (std::vector<std::string>{"b:Enter", "b:Down", "b:Up", "b:Click"}));
    EXPECT_EQ(input.QueuedPointerCount(), 0u);

    input.ReleaseAll(); // focus lost: the resting mouse leaves
    app.Tick(1.0f / 60);
    EXPECT_EQ(log.back(), "b:Exit");
}
} // namespace
