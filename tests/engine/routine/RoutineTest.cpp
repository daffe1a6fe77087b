/*
 * Drives coroutine routines frame by frame and checks when they resume and what ends them. A host
 * behaviour supplies small routines that append a word to an event list after each wait, so the
 * order of the list shows the order of resumption. The tests start a routine, advance the
 * application by fixed steps, then compare the list. They also cover stopping by name,
 * deactivation, waiting on another routine, and a routine that destroys its own owner.
 */
#include "engine/app/Application.h"
#include "engine/scene/Behaviour.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Engine;

constexpr float Dt = 1.0f / 60.0f;

struct Host : Behaviour
{
    std::vector<std::string> Events;
    std::uint64_t ResumedFrame = 0;

    Routine WaitThenMark(float seconds)
    {
        co_await WaitForSeconds{seconds};
        // Recorded on resumption, so a test can pin down the exact frame and not just that the
        // wait ended.
        ResumedFrame = Time().FrameCount();
        Events.push_back("done");
    }
    Routine WaitReal(float seconds)
    {
        co_await WaitForSecondsRealtime{seconds};
        Events.push_back("real");
    }
    Routine Steps()
    {
        Events.push_back("start");
        co_await NextFrame{};
        Events.push_back("frame");
        co_await WaitForFixedUpdate{};
        Events.push_back("fixed");
        co_await WaitForEndOfFrame{};
        Events.push_back("end");
    }
    Routine Child()
    {
        co_await WaitForSeconds{0.5f};
        Events.push_back("child");
    }
    Routine Parent()
    {
        // Awaits the handle of a routine started on the same host, so the parent resumes after the
        // child has finished.
        co_await StartRoutine("Child", Child());
        Events.push_back("parent");
    }
    Routine DestroyOwnObject()
    {
        co_await NextFrame{};
        // The routine is still executing when its owner is destroyed. A coroutine may only be
        // destroyed while suspended, so its frame has to last at least until the next wait.
        GetApplication().DestroyImmediate(GetGameObject());
        co_await NextFrame{}; // never reached
    }
    Routine Immediate()
    {
        Events.push_back("ran at once");
        // The co_return is what makes this function a coroutine, as it has no wait in it.
        co_return;
    }
};

struct RoutineTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Test");
    GameObject& go = scene.CreateGameObject("host");
    Host& host = go.AddComponent<Host>();
};

TEST_F(RoutineTest, SecondsWaitResumesOnTheFrameWhereTheTimeHasPassed)
{
    host.StartRoutine("w", host.WaitThenMark(2.0f));
    // 119 frames add up to about 1.983 s, just short of 2 s; the next tick reaches it.
    app.RunFrames(119, Dt);
    EXPECT_TRUE(host.Events.empty());
    app.Tick(Dt);
    ASSERT_EQ(host.Events.size(), 1u);
    EXPECT_EQ(host.ResumedFrame, 120u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes)
{
    app.Time().SetTimeScale(0.0f);
    host.StartRoutine("w", host.WaitThenMark(1.0f));
    host.StartRoutine("r", host.WaitReal(1.0f));
    // Two seconds of unscaled time pass, enough for the real wait of 1 s, while scaled time stands
    // still.
    app.RunFrames(120, Dt);
    EXPECT_EQ(host.Events, std::vector<std::string>{"real"});
    app.Time().SetTimeScale(1.0f);
    // 60 frames make exactly 1 s; one more leaves room for rounding in the summed steps.
    app.RunFrames(61, Dt);
    EXPECT_EQ(host.Events, (std::vector<std::string>{"real", "done"}));
}

TEST_F(RoutineTest, FrameFixedAndEndOfFrameWaitsResumeAtTheirPoints)
{
    host.StartRoutine(host.Steps());
    EXPECT_EQ(host.Events, std::vector<std::string>{"start"}); // runs at once up to the first wait
    app.Tick(Dt);
    EXPECT_EQ(host.Events, (std::vector<std::string>{"start", "frame"}));
    app.Tick(Dt); // 1/60 s: no fixed step yet (0.02 s)
    app.Tick(Dt);
    // Three ticks add up to 0.05 s, which is enough for a 0.02 s fixed step, and the end-of-frame
    // wait comes after it.
    EXPECT_EQ(host.Events, (std::vector<std::string>{"start", "frame", "fixed", "end"}));
}

TEST_F(RoutineTest, StoppingByNameAndDeactivatingEndRoutines)
{
    host.StartRoutine("KnockDownSequence", host.WaitThenMark(0.1f));
    host.StartRoutine("Other", host.WaitThenMark(0.1f));
    EXPECT_TRUE(host.IsRoutineRunning("KnockDownSequence"));
    host.StopRoutine("KnockDownSequence");
    EXPECT_FALSE(host.IsRoutineRunning("KnockDownSequence"));
    EXPECT_TRUE(host.IsRoutineRunning("Other"));
    go.SetActive(false);
    EXPECT_FALSE(host.IsRoutineRunning("Other"));
    go.SetActive(true);
    // Half a second is well past both 0.1 s waits, so a stopped routine that came back on
    // reactivation would show in the list.
    app.RunFrames(30, Dt);
    EXPECT_TRUE(host.Events.empty());
}

TEST_F(RoutineTest, ARoutineWaitsForAnotherAndFinishedRoutinesCompleteAtOnce)
{
    host.StartRoutine(host.Immediate());
    EXPECT_EQ(host.Events, std::vector<std::string>{"ran at once"});
    host.StartRoutine("Parent", host.Parent());
    // The child's 0.5 s takes 30 frames, with one to spare.
    app.RunFrames(31, Dt);
    EXPECT_EQ(host.Events, (std::vector<std::string>{"ran at once", "child", "parent"}));
    EXPECT_EQ(app.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject)
{
    // A Ref can be tested after the object is gone, whereas the plain reference would dangle.
    Ref<GameObject> ref(&go);
    host.StartRoutine(host.DestroyOwnObject());
    app.Tick(Dt);
    EXPECT_FALSE(ref);
    EXPECT_EQ(app.Routines().RunningCount(), 0u);
    // Running on makes sure nothing tries to resume the routine that was dropped.
    app.RunFrames(5, Dt);
}

TEST_F(RoutineTest, AnInactiveObjectCanNotStartRoutines)
{
    go.SetActive(false);
    // Starting isn't an error on an inactive object: it yields a handle that isn't running.
    RoutineHandle h = host.StartRoutine(host.WaitThenMark(0.1f));
    EXPECT_FALSE(h.IsRunning());
}
} // namespace
