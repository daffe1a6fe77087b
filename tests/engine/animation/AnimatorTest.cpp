/*
 * Checks how an animator moves between states, mixes poses onto transforms, calls clip events, and
 * copes with handlers that change or destroy its object. Most tests turn JSON text into a
 * controller on the fighter and then step it, either with Advance on the animator itself or with
 * Tick on the application, where time scale and active state count too. Results are read from the
 * animator, the transforms, the receiver and the log. Many steps are binary fractions such as
 * 0.125, whose sums are exact, so that a step can land precisely on an exit time or event.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/templates/Template.h"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace Engine;

// Receives clip events the way the game's animation components do.
struct Receiver : Component
{
    // The fields record the calls in the order they arrive, so a test can check arguments as well
    // as counts.
    int Hits = 0;
    std::vector<float> Forces;
    std::vector<std::pair<float, float>> Damages;
    std::vector<std::string> Texts;
    std::function<void()> OnHit;

    // Counts first and reacts last, because nothing here may touch a member once the reaction has
    // run. What runs is a copy: destroying the component would otherwise destroy the function
    // during its own call.
    void Check4Hit()
    {
        ++Hits;
        if (OnHit)
        {
            auto react = OnHit; // the reaction may destroy this component
            react();
        }
    }
    void AddForce(float force) { Forces.push_back(force); }
    void AttackedDamage(float distance, float radius) { Damages.emplace_back(distance, radius); }
    // Stored as a string, since a view need not stay valid after the call.
    void Say(std::string_view text) { Texts.emplace_back(text); }
};

struct AnimatorTest : ::testing::Test
{
    // The order of these members matters. The references are initialised from app and from each
    // other, so moving one up would use an object that does not exist yet.
    LogCapture log;
    Application app;
    Scene& scene = app.CreateScene("Test");
    GameObject& fighter = scene.CreateGameObject("Fighter");
    // The tree is Fighter, Model, ArmL. The animator sits on the fighter and track paths start
    // below it, hence "Model/ArmL".
    GameObject& model = scene.CreateGameObject("Model", &fighter.GetTransform());
    GameObject& arm = scene.CreateGameObject("ArmL", &model.GetTransform());
    Receiver* receiver = nullptr;

    AnimatorTest()
    {
        // The registered names are what a clip event's "method" refers to; an event finds its
        // handler by this text and not by the C++ name.
        app.Components()
            .Register<Receiver>("Receiver")
            .Method<&Receiver::Check4Hit>("Check4Hit")
            .Method<&Receiver::AddForce>("AddForce")
            .Method<&Receiver::AttackedDamage>("AttackedDamage")
            .Method<&Receiver::Say>("Say");
        receiver = &fighter.AddComponent<Receiver>();
    }

    // The fighter owns the animator, so the reference is good only until the fighter is destroyed.
    // A controller that comes out empty fails the test here, near its cause.
    Animator& Animate(const std::string& controllerText)
    {
        auto controller = AnimatorController::Parse(controllerText, "Test.controller.json", {});
        EXPECT_FALSE(controller->IsEmpty());
        Animator& a = fighter.AddComponent<Animator>();
        a.SetController(controller);
        return a;
    }
    // A one-layer controller from a list of states.
    Animator& AnimateStates(const std::string& parameters, const std::string& states)
    {
        // Doubled braces are fmt's way to write one brace. Inserted text is not scanned again, so
        // callers pass parameters and states with single braces unless they format them first.
        return Animate(fmt::format(
            R"({{ "parameters": [ {0} ], "layers": [ {{ "name": "Base", "states": [ {1} ] }} ] }})",
            parameters, states));
    }
    Vec3 ArmPosition() const { return arm.GetTransform().LocalPosition(); }
};

constexpr float Frame = 1.0f / 60.0f;

// A looping one-second clip that strikes at 0.3 s.
const char* const StrikeLoop =
    R"({ "duration": 1, "loop": true, "events": [ { "time": 0.3, "method": "Check4Hit" } ] })";

// With one key the arm stays at x for the whole clip. In a blend of two such clips the arm's x
// therefore shows the blend weight directly.
std::string ArmAt(float x)
{
    return fmt::format(
        R"({{ "duration": 1, "loop": true, "tracks": [ {{ "path": "Model/ArmL", "property": "position", "keys": [ [0, {0}, 0, 0] ] }} ] }})",
        x);
}

TEST_F(AnimatorTest, ATransitionWaitsForItsConditionAndBlendsOverItsDuration)
{
    Animator& a = AnimateStates(
        R"({ "name": "MoveSpeed", "type": "float" })",
        fmt::format(R"({{ "name": "Idle", "clip": {0}, "transitions": [ {{ "to": "Run", "duration": 0.5,
                                   "conditions": [ {{ "parameter": "MoveSpeed", "mode": "greater", "threshold": 0.1 }} ] }} ] }},
                                   {{ "name": "Run", "clip": {1} }})",
                    ArmAt(0), ArmAt(2)));
    a.SetFloat("MoveSpeed", 0.05f);
    a.Advance(0.25f);
    EXPECT_TRUE(a.IsInState(0, "Idle"));
    EXPECT_FALSE(a.IsInTransition(0));

    a.SetFloat("MoveSpeed", 1.0f);
    // This step only starts the transition: none of its 0.25 s goes into the blend, so the arm is
    // still at Idle's 0.
    a.Advance(0.25f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_EQ(a.GetCurrentStateName(0), "Idle");
    EXPECT_EQ(a.GetNextStateName(0), "Run");
    EXPECT_FLOAT_EQ(ArmPosition().x, 0.0f);

    // 0.25 s of 0.5 s is half, and half-way from 0 to 2 is 1. Idle stays the current state until
    // the blend has ended.
    a.Advance(0.25f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.IsInState(0, "Idle"));
    EXPECT_FLOAT_EQ(ArmPosition().x, 1.0f); // half-way through the blend

    a.Advance(0.125f);
    EXPECT_TRUE(a.IsInState(0, "Idle"));
    // 0.25 + 0.125 + 0.125 reaches the full 0.5 s, and Run becomes the current state.
    a.Advance(0.125f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.IsInState(0, "Run"));
    EXPECT_FLOAT_EQ(ArmPosition().x, 2.0f);
}

TEST_F(AnimatorTest, AnExitTimeHoldsTheTransitionUntilTheStateHasPlayedThatFar)
{
    Animator& a = AnimateStates(R"({ "name": "Grounded", "type": "bool" })",
                                R"({ "name": "Attack1", "clip": { "duration": 1 },
             "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 0.75, "duration": 0.25 } ] },
           { "name": "Idle", "clip": { "duration": 1, "loop": true },
             "transitions": [ { "to": "Land", "hasExitTime": true, "exitTime": 0.5,
                                "conditions": [ { "parameter": "Grounded", "mode": "true" } ] } ] },
           { "name": "Land" })");
    a.Advance(0.5f);
    a.Advance(0.125f);
    EXPECT_FLOAT_EQ(a.GetCurrentStateNormalizedTime(0), 0.625f);
    EXPECT_FALSE(a.IsInTransition(0));
    // 0.625 + 0.125 is exactly 0.75, so reaching the exit time is enough; it need not be passed.
    a.Advance(0.125f);
    EXPECT_TRUE(a.IsInTransition(0));
    a.Advance(0.25f);
    EXPECT_TRUE(a.IsInState(0, "Idle"));

    // Past the exit time the transition still waits for its condition.
    a.Advance(0.75f);
    EXPECT_TRUE(a.IsInState(0, "Idle"));
    a.SetBool("Grounded", true);
    // This transition has no duration, so a single frame both starts and finishes it.
    a.Advance(Frame);
    EXPECT_TRUE(a.IsInState(0, "Land"));
}

// One row is one animator with a single parameter "P" and one transition from A to B. Set runs
// once before the only update, and Goes says whether B is then the current state.
struct ConditionCase
{
    const char* Type;
    const char* Mode;
    const char* Threshold; // JSON, or empty
    std::function<void(Animator&)> Set;
    bool Goes;
};

class ConditionModes : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase>
{
};

TEST_P(ConditionModes, DecideWhetherTheTransitionGoes)
{
    const ConditionCase& c = GetParam();
    // The first character of an empty text is its terminating zero, so the threshold field is left
    // out of the JSON.
    std::string threshold = *c.Threshold ? fmt::format(R"(, "threshold": {0})", c.Threshold) : std::string();
    Animator& a = AnimateStates(fmt::format(R"({{ "name": "P", "type": "{0}" }})", c.Type),
                                fmt::format(R"({{ "name": "A", "transitions": [ {{ "to": "B",
                                    "conditions": [ {{ "parameter": "P", "mode": "{0}"{1} }} ] }} ] }}, {{ "name": "B" }})",
                                            c.Mode, threshold));
    c.Set(a);
    a.Advance(Frame);
    EXPECT_EQ(a.IsInState(0, "B"), c.Goes) << c.Type << " " << c.Mode << " " << c.Threshold;
}

// Rows with a value equal to the threshold show that greater and less are strict. A bool that is
// never set counts as false, so mode "false" goes without any call. In the last row the trigger is
// taken back before the update and has no effect.
const ConditionCase ConditionCases[] = {
    {"float", "greater", "0.5", [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
    {"float", "greater", "0.5", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
    {"float", "less", "0.5", [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
    {"float", "less", "0.5", [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
    {"int", "equals", "2", [](Animator& a) { a.SetInt("P", 2); }, true},
    {"int", "equals", "2", [](Animator& a) { a.SetInt("P", 3); }, false},
    {"int", "notEqual", "2", [](Animator& a) { a.SetInt("P", 3); }, true},
    {"int", "notEqual", "2", [](Animator& a) { a.SetInt("P", 2); }, false},
    {"int", "greater", "2", [](Animator& a) { a.SetInt("P", 3); }, true},
    {"int", "less", "2", [](Animator& a) { a.SetInt("P", 2); }, false},
    {"bool", "true", "", [](Animator& a) { a.SetBool("P", true); }, true},
    {"bool", "true", "", [](Animator&) {}, false},
    {"bool", "false", "", [](Animator&) {}, true},
    {"trigger", "trigger", "", [](Animator& a) { a.SetTrigger("P"); }, true},
    {"trigger", "trigger", "",
     [](Animator& a)
     {
         a.SetTrigger("P");
         a.ResetTrigger("P");
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Animator, ConditionModes, ::testing::ValuesIn(ConditionCases));

TEST_F(AnimatorTest, AnyStateTriggersLeaveEveryStateAndAreConsumedByTheTransition)
{
    Animator& a = Animate(
        R"({ "parameters": [ { "name": "Run", "type": "trigger" }, { "name": "Die", "type": "trigger" },
                                               { "name": "Attacked", "type": "trigger" } ],
        "layers": [ { "name": "Base", "states": [
            { "name": "Idle", "transitions": [ { "to": "Run", "conditions": [ { "parameter": "Run" } ] } ] },
            { "name": "Run" }, { "name": "Die" }, { "name": "Attacked1" } ],
          "anyStateTransitions": [
            { "to": "Die", "conditions": [ { "parameter": "Die" } ] },
            { "to": "Attacked1", "canTransitionToSelf": true, "conditions": [ { "parameter": "Attacked" } ] } ] } ] })");

    a.SetTrigger("Run");
    a.Advance(Frame);
    EXPECT_TRUE(a.IsInState(0, "Run"));
    // GetBool reads triggers too, which makes it possible to see whether one is still waiting.
    EXPECT_FALSE(a.GetBool("Run")); // consumed

    a.SetTrigger("Die");
    a.Advance(Frame);
    EXPECT_TRUE(a.IsInState(0, "Die"));
    EXPECT_FALSE(a.GetBool("Die"));

    // Not to itself: the trigger finds no transition and stays set until reset.
    a.Advance(0.5f);
    a.SetTrigger("Die");
    a.Advance(0.25f);
    EXPECT_TRUE(a.IsInState(0, "Die"));
    // 0.5 + 0.25 = 0.75. The frame that entered Die added no time to it, and a state without a
    // clip is measured as if it lasted 1 s.
    EXPECT_FLOAT_EQ(a.GetCurrentStateNormalizedTime(0), 0.75f);
    EXPECT_TRUE(a.GetBool("Die"));
    a.ResetTrigger("Die");
    EXPECT_FALSE(a.GetBool("Die"));

    // A transition that may go to itself restarts the state.
    a.SetTrigger("Attacked");
    a.Advance(Frame);
    a.Advance(0.5f);
    a.SetTrigger("Attacked");
    // Without the restart the time would now be 0.75. The step that takes the transition leaves
    // the state at exactly 0.
    a.Advance(0.25f);
    EXPECT_TRUE(a.IsInState(0, "Attacked1"));
    EXPECT_FLOAT_EQ(a.GetCurrentStateNormalizedTime(0), 0.0f);
}

TEST_F(AnimatorTest, OneTriggerMovesEveryLayerThatWaitsForIt)
{
    // Ends with the brace that closes its layer, so the format text below opens two layers and
    // closes neither itself.
    const char* layer = R"("states": [ { "name": "Alive" }, { "name": "Die" } ],
                             "anyStateTransitions": [ { "to": "Die", "conditions": [ { "parameter": "Die" } ] } ] })";
    Animator& a = Animate(fmt::format(
        R"({{ "parameters": [ {{ "name": "Die", "type": "trigger" }} ],
              "layers": [ {{ "name": "Base", {0}, {{ "name": "Combat", {0} ] }})",
        layer));
    // The trigger may be cleared only after every layer has looked at it. If Base cleared it at
    // once, Combat would stay in "Alive".
    a.SetTrigger("Die");
    a.Advance(Frame);
    EXPECT_TRUE(a.IsInState(0, "Die"));
    EXPECT_TRUE(a.IsInState(1, "Die"));
    EXPECT_FALSE(a.GetBool("Die"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtTimeZero)
{
    Animator& a = Animate(R"({ "parameters": [ { "name": "Fly", "type": "trigger" } ],
        "layers": [ { "name": "Base", "states": [ { "name": "Idle" } ] },
                    { "name": "Combat", "states": [
                        { "name": "Empty", "transitions": [ { "to": "Fly", "duration": 1, "conditions": [ { "parameter": "Fly" } ] } ] },
                        { "name": "Fly" }, { "name": "Attack1", "clip": { "duration": 2 } } ] } ] })");
    a.Play("Attack1"); // found on the second layer
    EXPECT_TRUE(a.IsInState(1, "Attack1"));
    a.Advance(0.5f);
    // 0.5 s of a 2 s clip. Playing the same state again, as the next line does, starts it over and
    // does not let it run on.
    EXPECT_FLOAT_EQ(a.GetCurrentStateNormalizedTime(1), 0.25f);
    a.Play("Attack1", 1);
    EXPECT_FLOAT_EQ(a.GetCurrentStateNormalizedTime(1), 0.0f);

    // Play ends a blend.
    a.Play("Empty", 1);
    a.SetTrigger("Fly");
    a.Advance(Frame);
    ASSERT_TRUE(a.IsInTransition(1));
    // Play ends a blend just on the layer it acts on, so Combat goes on with its own.
    a.Play("Idle", 0);
    EXPECT_TRUE(a.IsInTransition(1)); // another layer
    a.Play("Attack1", 1);
    EXPECT_FALSE(a.IsInTransition(1));
    EXPECT_TRUE(a.IsInState(1, "Attack1"));

    a.Play("Nope");
    // Base does have "Idle", but there is no layer 5. A bad layer is reported like a bad name and
    // changes nothing.
    a.Play("Idle", 5);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Animator on 'Fighter': no state 'Nope' to play in 'Test.controller.json'."),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Animator on 'Fighter': no state 'Idle' to play in 'Test.controller.json'."),
              1);
    EXPECT_TRUE(a.IsInState(1, "Attack1"));
    // Questions about layers that do not exist, 5 and -1, get a plain "no" or an empty name.
    EXPECT_FALSE(a.IsInState(5, "Attack1"));
    EXPECT_EQ(a.GetCurrentStateName(-1), "");
}

TEST_F(AnimatorTest, AnEventFiresOnceOnEveryPassOfALoopingClip)
{
    AnimateStates("", fmt::format(R"({{ "name": "Attack", "clip": {0} }})", StrikeLoop));
    for (int i = 0; i < 15; ++i)
    {
        app.Tick(Frame); // 0.25 s
    }
    EXPECT_EQ(receiver->Hits, 0);
    for (int i = 0; i < 9; ++i)
    {
        app.Tick(Frame); // 0.4 s
    }
    EXPECT_EQ(receiver->Hits, 1);
    for (int i = 0; i < 156; ++i)
    {
        app.Tick(Frame); // 3 s
    }
    // 15 + 9 + 156 = 180 frames are 3 s, with the event at 0.3, 1.3 and 2.3 s.
    EXPECT_EQ(receiver->Hits, 3);
}

TEST_F(AnimatorTest, OneLongUpdateFiresTheEventForEveryPassItSpans)
{
    Animator& a = AnimateStates("", fmt::format(R"({{ "name": "Attack", "clip": {0} }})", StrikeLoop));
    a.Advance(3.5f);
    EXPECT_EQ(receiver->Hits, 4); // 0.3, 1.3, 2.3 and 3.3 s
}

TEST_F(AnimatorTest, EventsCarryTheirArgumentsAndThoseAtZeroFireWhenTheStateStarts)
{
    // The fields given decide the arguments: "float" alone for one number, "float" and "float2"
    // for two, "string" for a text.
    Animator& a = AnimateStates("", R"({ "name": "Attack", "clip": { "duration": 1, "loop": true, "events": [
        { "time": 0, "method": "AddForce", "float": 5 },
        { "time": 0.5, "method": "AttackedDamage", "float": 1.5, "float2": 2 },
        { "time": 0.5, "method": "Say", "string": "swing" } ] } })");
    // The start of a state counts as part of its first step; otherwise an event at 0 would wait
    // for the second pass.
    a.Advance(0.25f);
    EXPECT_EQ(receiver->Forces, std::vector<float>{5.0f});
    a.Advance(0.5f);
    ASSERT_EQ(receiver->Damages.size(), 1u);
    EXPECT_EQ(receiver->Damages[0], std::make_pair(1.5f, 2.0f));
    EXPECT_EQ(receiver->Texts, std::vector<std::string>{"swing"});
    a.Advance(0.5f); // 1.25: the next pass starts
    EXPECT_EQ(receiver->Forces.size(), 2u);
    a.Play("Attack");
    // Play went back to 0, so the event there is due again, though this pass had already called
    // it.
    a.Advance(Frame);
    EXPECT_EQ(receiver->Forces.size(), 3u);
}

TEST_F(AnimatorTest, ANonLoopingClipFiresEachEventOnceAndHoldsItsLastPose)
{
    Animator& a = AnimateStates("", R"({ "name": "Attack1", "clip": { "duration": 1,
        "tracks": [ { "path": "Model/ArmL", "property": "position", "keys": [ [0, 0, 0, 0], [1, 0, 3, 0] ] } ],
        "events": [ { "time": 0.5, "method": "Check4Hit" }, { "time": 1, "method": "AddForce", "float": 7 } ] } })");
    // A step includes its end, so the event at 0.5 fires now, and the next step, which begins at
    // 0.5, must not fire it again.
    a.Advance(0.5f);
    EXPECT_EQ(receiver->Hits, 1);
    // This passes the end of the clip at 1 s, where the last event lies; it still fires. The
    // following step finds nothing more to call.
    a.Advance(1.0f);
    a.Advance(2.0f);
    EXPECT_EQ(receiver->Hits, 1);
    EXPECT_EQ(receiver->Forces, std::vector<float>{7.0f});
    EXPECT_EQ(ArmPosition(), Vec3(0, 3, 0));
    // 0.5 + 1 + 2 = 3.5. The time runs on past 1 even though the pose stays at the last key.
    EXPECT_FLOAT_EQ(a.GetCurrentStateNormalizedTime(0), 3.5f);
}

TEST_F(AnimatorTest, TheOldClipCallsNoMoreEventsOnceATransitionHasBegun)
{
    Animator& a = AnimateStates(
        R"({ "name": "Attack", "type": "trigger" })",
        R"({ "name": "Idle", "clip": { "duration": 1, "loop": true, "events": [ { "time": 0.8, "method": "Check4Hit" } ] },
                                     "transitions": [ { "to": "Attack1", "duration": 0.5, "conditions": [ { "parameter": "Attack" } ] } ] },
                                   { "name": "Attack1", "clip": { "duration": 1, "events": [ { "time": 0.1, "method": "AddForce", "float": 1 } ] } })");
    a.Advance(0.5f);
    a.SetTrigger("Attack");
    // Idle stands at 0.625 s when the blend begins, before its event at 0.8 s. From here on that
    // event is no longer called, so a state being left can not strike any more.
    a.Advance(0.125f);
    ASSERT_TRUE(a.IsInTransition(0));
    a.Advance(0.375f); // Idle plays on to 1.0 under the blend, past its event
    EXPECT_EQ(receiver->Hits, 0);
    EXPECT_EQ(receiver->Forces, std::vector<float>{1.0f}); // the new clip's events are due at once
}

TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateDropsTheOldClipsLaterEvents)
{
    Animator& a = AnimateStates(
        "", fmt::format(R"({{ "name": "Attack", "clip": {0} }}, {{ "name": "Idle" }})", StrikeLoop));
    receiver->OnHit = [&] { a.Play("Idle"); };
    // The step spans events at 0.3, 1.3, 2.3 and 3.3 s. The first one changes the state, so the
    // other three belong to a clip that no longer plays.
    a.Advance(3.5f);
    EXPECT_EQ(receiver->Hits, 1);
    EXPECT_TRUE(a.IsInState(0, "Idle"));
}

TEST_F(AnimatorTest, AHandlerThatDeactivatesTheObjectStopsTheRestOfTheUpdate)
{
    AnimateStates("", R"({ "name": "Attack", "clip": { "duration": 1, "loop": true, "events": [
        { "time": 0.3, "method": "Check4Hit" }, { "time": 0.3, "method": "AddForce", "float": 1 },
        { "time": 0.6, "method": "AddForce", "float": 2 } ] } })");
    receiver->OnHit = [&] { fighter.SetActive(false); };
    for (int i = 0; i < 60; ++i)
    {
        app.Tick(Frame);
    }
    EXPECT_EQ(receiver->Hits, 1);
    // The first AddForce has the same time as the hit but comes after it in the list, and it is
    // dropped as well. Events are therefore checked one by one and not once for each step.
    EXPECT_TRUE(receiver->Forces.empty());
    // Has to be cleared before the object is active again, or the next hit would switch it off
    // once more.
    receiver->OnHit = nullptr;
    fighter.SetActive(true);
    for (int i = 0; i < 60; ++i)
    {
        app.Tick(Frame);
    }
    EXPECT_EQ(receiver->Hits, 2);
    // The clip began again at 0, so both forces came in the second run. The one dropped earlier is
    // not made up for, which would give 1, 1, 2.
    EXPECT_EQ(receiver->Forces, (std::vector<float>{1.0f, 2.0f}));
}

TEST_F(AnimatorTest, AHandlerThatDestroysTheObjectIsSafe)
{
    Animator& a = AnimateStates("", R"({ "name": "Attack", "clip": { "duration": 1, "loop": true, "events": [
        { "time": 0.3, "method": "Check4Hit" }, { "time": 0.3, "method": "AddForce", "float": 1 } ] } })");
    fighter.AddComponent<Receiver>(); // a second receiver after the one that destroys
    // The animator is gone after Advance, so the test asks this reference, which then reads as
    // empty, and does not use "a" again.
    Ref<Animator> ref(&a);
    receiver->OnHit = [&] { app.DestroyImmediate(fighter); };
    // The object goes at 0.3 s of a 2.5 s step, with another event, another receiver and two more
    // passes still to come. The update has to notice this before it touches any of them.
    a.Advance(2.5f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(app.GetSubsystem<AnimationSystem>()->LiveAnimatorCount(), 0u);
    // One more frame, which would reach the dead animator if the system still kept it in its list.
    app.Tick(Frame);
}

TEST_F(AnimatorTest, KeyFramesMoveChildTransforms)
{
    Animator& a = AnimateStates("", R"({ "name": "Wave", "clip": { "duration": 1, "tracks": [
        { "path": "Model/ArmL", "property": "position", "keys": [ [0, 0, 0, 0], [1, 2, 0, 0] ] },
        { "path": "Model/ArmL", "property": "rotation", "keys": [ [0, 0, 0, 0], [1, 0, 90, 0] ] },
        { "path": "Model/ArmL", "property": "scale", "keys": [ [0, 1, 1, 1], [1, 3, 3, 3] ] },
        { "path": "Model", "property": "active", "keys": [ [0, true], [0.5, false] ] },
        { "path": "Model/Nope", "property": "position", "keys": [ [0, 1, 1, 1] ] } ] } })");
    // A quarter of the way: position 2 × 0.25 = 0.5, rotation 90 × 0.25 = 22.5 degrees, scale 1 +
    // 2 × 0.25 = 1.5. The rotation is compared by angle, with a little room for rounding.
    a.Advance(0.25f);
    const Transform& t = arm.GetTransform();
    EXPECT_EQ(t.LocalPosition(), Vec3(0.5f, 0, 0));
    EXPECT_LT(Math::Angle(t.LocalRotation(), Math::Euler(0, 22.5f, 0)), 0.01f);
    EXPECT_EQ(t.LocalScale(), Vec3(1.5f));
    EXPECT_TRUE(model.ActiveSelf());
    a.Advance(0.25f);
    EXPECT_FALSE(model.ActiveSelf());
    // The arm keeps moving although its parent has just been switched off.
    EXPECT_EQ(t.LocalPosition(), Vec3(1, 0, 0));
    a.Advance(0.25f);
    // Three updates give one warning, and a path that is not found does not stop the other tracks.
    EXPECT_EQ(
        log.Count(LogLevel::Warning,
                  "Animator on 'Fighter': 'Model/Nope', animated by 'Test.controller.json', is not found."),
        1);
}

TEST_F(AnimatorTest, HigherLayersOverrideLowerOnesByTheirWeightOnWhatTheyAnimate)
{
    Animator& a = Animate(R"({ "layers": [
        { "name": "Base", "states": [ { "name": "Idle", "clip": { "duration": 1, "tracks": [
            { "path": "Model/ArmL", "property": "position", "keys": [ [0, 1, 0, 0] ] },
            { "path": "Model", "property": "position", "keys": [ [0, 0, 1, 0] ] } ] } } ] },
        { "name": "Upper", "states": [ { "name": "Aim", "clip": { "duration": 1, "loop": true,
            "tracks": [ { "path": "Model/ArmL", "property": "position", "keys": [ [0, 3, 0, 0] ] } ],
            "events": [ { "time": 0.5, "method": "Check4Hit" } ] } } ] } ] })");
    a.Advance(Frame);
    // At full weight Upper replaces the arm's 1 with 3. It has no track for the model, so Base's
    // value stays there.
    EXPECT_EQ(ArmPosition(), Vec3(3, 0, 0));
    EXPECT_EQ(model.GetTransform().LocalPosition(), Vec3(0, 1, 0));
    a.SetLayerWeight(1, 0.5f);
    a.Advance(0.5f);
    // 1 + (3 - 1) × 0.5 = 2. Events are not scaled by weight: at half weight the hit still comes
    // once and in full.
    EXPECT_EQ(ArmPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(receiver->Hits, 1);
    a.SetLayerWeight(1, 0.0f); // switched off: shows and strikes nothing
    // This step passes Upper's event again, at 1.5 s, so the unchanged count shows that weight 0
    // silences it.
    a.Advance(1.0f);
    EXPECT_EQ(ArmPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(receiver->Hits, 1);
}

TEST_F(AnimatorTest, WhatTheNewStateDoesNotAnimateReturnsToRestAndIsThenLeftAlone)
{
    Animator& a = AnimateStates("", R"({ "name": "Big", "clip": { "duration": 1, "tracks": [
                                            { "path": "Model/ArmL", "property": "scale", "keys": [ [0, 2, 2, 2] ] } ] } },
                                        { "name": "Move", "clip": { "duration": 1, "tracks": [
                                            { "path": "Model/ArmL", "property": "position", "keys": [ [0, 1, 0, 0] ] } ] } })");
    a.Advance(Frame);
    EXPECT_EQ(arm.GetTransform().LocalScale(), Vec3(2));
    a.Play("Move");
    a.Advance(Frame);
    // Move has no scale track, so the scale goes back to the value it had before any clip changed
    // it.
    EXPECT_EQ(arm.GetTransform().LocalScale(), Vec3(1));
    // The return happens once. After that the animator no longer writes the scale, and other code
    // can set it and keep it.
    arm.GetTransform().SetLocalScale(Vec3(5));
    a.Advance(Frame);
    EXPECT_EQ(arm.GetTransform().LocalScale(), Vec3(5));
}

TEST_F(AnimatorTest, PlaybackRunsOnScaledTimeTimesEverySpeed)
{
    Animator& a = AnimateStates(
        R"({ "name": "AttackSpeed", "type": "float", "default": 0.5 })",
        R"({ "name": "Attack1", "speed": 2, "speedParameter": "AttackSpeed", "clip": { "duration": 4 } })");
    a.SetSpeed(2.0f);
    app.Time().SetTimeScale(0.5f);
    // Steps with Tick, because the time scale belongs to the application's clock.
    for (int i = 0; i < 60; ++i)
    {
        app.Tick(Frame);
    }
    // 1 s of frames × time scale 0.5 × animator 2 × state 2 × parameter 0.5 = 1 s of a 4 s clip.
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(0), 0.25f, 1e-4f);
    // A disabled animator keeps its place in the clip while frames go by.
    a.SetEnabled(false);
    app.Tick(Frame);
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(0), 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, AnAnimatorThatStartsAgainStartsAfresh)
{
    Animator& a = AnimateStates(R"({ "name": "MoveSpeed", "type": "float", "default": 1 })",
                                R"({ "name": "Idle" }, { "name": "Die", "clip": { "duration": 1, "tracks": [
                                       { "path": "Model", "property": "rotation", "keys": [ [0, 90, 0, 0] ] } ] } })");
    app.Tick(Frame);
    a.Play("Die");
    a.SetFloat("MoveSpeed", 0.0f);
    app.Tick(Frame);
    EXPECT_LT(Math::Angle(model.GetTransform().LocalRotation(), Math::Euler(90, 0, 0)), 0.01f);
    // State, parameters and pose all have to be reset here. An object used again would otherwise
    // begin in the previous fighter's "Die" pose, with its old speed.
    fighter.SetActive(false); // back to the pool
    fighter.SetActive(true);
    EXPECT_TRUE(a.IsInState(0, "Idle"));
    EXPECT_FLOAT_EQ(a.GetFloat("MoveSpeed"), 1.0f);
    EXPECT_LT(Math::Angle(model.GetTransform().LocalRotation(), Quat(1, 0, 0, 0)), 0.01f); // at rest at once
}

TEST_F(AnimatorTest, ABrokenControllerGivesAnAnimatorThatSafelyDoesNothing)
{
    Animator& a = fighter.AddComponent<Animator>();
    // Parse gives an empty controller for this text, so SetController needs no special case, and
    // the calls below work on an animator without layers.
    a.SetController(AnimatorController::Parse("{ \"layers\": 3 }", "Broken.controller.json", {}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Broken.controller.json: controller: field 'layers' should be a list"));
    for (int i = 0; i < 3; ++i)
    {
        a.SetFloat("MoveSpeed", 1.0f);
        app.Tick(Frame);
    }
    // Three frames set the parameter, but it is reported once; game code that sets it every frame
    // would otherwise flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Animator on 'Fighter': parameter 'MoveSpeed' of that type is not "
                                           "defined in 'Broken.controller.json'."),
              1);
    EXPECT_FALSE(a.IsInState(1, "Attack1"));
    EXPECT_FALSE(a.IsInTransition(2));
    EXPECT_EQ(a.GetCurrentStateName(0), "");
    EXPECT_FALSE(a.GetBool("Jump"));
}

TEST_F(AnimatorTest, TemplatesMakeAnimatorsFromAnAssetPathOrAnInlineController)
{
    // Has to outlive the loading below, since the loader holds it by reference. The controller
    // names its clip by path, so that file is fetched through the same loader.
    std::map<std::string, std::string> files{
        {"Assets/GameMain/Animations/Ring.controller.json",
         R"({ "layers": [ { "name": "Base", "states": [ { "name": "Hide", "clip": "Assets/GameMain/Animations/Hide.clip.json" } ] } ] })"},
        {"Assets/GameMain/Animations/Hide.clip.json",
         R"({ "duration": 1, "tracks": [ { "path": "Body", "property": "scale", "keys": [ [0, 0, 0, 0] ] } ] })"}};
    // Set before the template is instantiated, because the animator's controller path is looked up
    // through it.
    app.GetSubsystem<AnimationSystem>()->Library().SetLoader(
        [&](const std::string& path) -> std::optional<std::string>
        {
            auto it = files.find(path);
            return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    std::string error;
    auto t = Template::Parse(R"({ "name": "FlyRing",
        "components": [ { "type": "Animator", "controller": "Assets/GameMain/Animations/Ring.controller.json", "speed": 2 } ],
        "children": [ { "name": "Body" } ] })",
                             "FlyRing.json", error);
    ASSERT_TRUE(t) << error;
    GameObject& ring = t->Instantiate(app, scene);
    Animator* a = ring.GetComponent<Animator>();
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->Speed(), 2.0f);
    EXPECT_TRUE(a->IsInState(0, "Hide"));
    // The first pose is on before any frame has run, although "Body" was made after the animator.
    EXPECT_EQ(ring.Find("Body")->GetTransform().LocalScale(), Vec3(0));

    auto bad = Template::Parse(R"({ "name": "Button",
        "components": [ { "type": "Animator", "controller": { "layers": [ { "name": "Base", "states": [] } ] } } ] })",
                               "SkillButton.json", error);
    // A bad inline controller does not spoil its template: the button can still be made, and the
    // log names the template file and the object.
    ASSERT_TRUE(bad) << error;
    bad->Instantiate(app, scene);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SkillButton.json: object 'Button': inline controller: layer "
                                              "'Base': a layer needs at least one state"));
}
} // namespace
