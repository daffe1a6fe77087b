/*
 * Checks how controller and clip JSON is read: names become indices, clips are shared, keys are
 * sampled, and mistakes are logged with their place. The fixture keeps file texts in a map; a test
 * fills it and then loads by path, and the library's loader looks the path up there. A controller
 * that can not be used still comes back as an object, an empty one, so the failure tests look at
 * both the object and the log.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace
{
using namespace Engine;

struct AnimatorControllerTest : ::testing::Test
{
    // Declared before the library, so it is destroyed after it: the library's loader reads this
    // map through the captured fixture.
    std::map<std::string, std::string> files;
    AnimationLibrary library;
    LogCapture log;

    AnimatorControllerTest()
    {
        library.SetLoader(
            [this](const std::string& path) -> std::optional<std::string>
            {
                // An unknown path gives nullopt, which is how a test makes a file missing: it just
                // does not add it.
                auto it = files.find(path);
                return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
            });
    }
};

// Mixes the forms the reader accepts: Idle names a clip file while Run holds its clip inline, the
// "Jump" condition gives no mode, and the Combat layer gives no default state. The test below
// relies on the order of the parameters and states, because it checks indices.
const char* const Fighter = R"({
    "parameters": [ { "name": "MoveSpeed", "type": "float", "default": 0.5 },
                    { "name": "Jump", "type": "trigger" },
                    { "name": "Combo", "type": "int", "default": 2 },
                    { "name": "Grounded", "type": "bool", "default": true } ],
    "layers": [
      { "name": "Base", "defaultState": "Idle",
        "states": [
          { "name": "Idle", "clip": "Assets/GameMain/Animations/Idle.clip.json",
            "transitions": [ { "to": "Run", "duration": 0.2,
                               "conditions": [ { "parameter": "MoveSpeed", "mode": "greater", "threshold": 0.1 } ] } ] },
          { "name": "Run", "speed": 2, "speedParameter": "MoveSpeed",
            "clip": { "duration": 0.5, "loop": true,
                      "tracks": [ { "path": "Model/ArmL", "property": "rotation", "keys": [ [0, 0, 0, 0], [0.5, 90, 0, 0] ] } ] } } ],
        "anyStateTransitions": [ { "to": "Idle", "canTransitionToSelf": true,
                                   "conditions": [ { "parameter": "Jump" } ] } ] },
      { "name": "Combat", "weight": 0.5, "states": [ { "name": "Empty" } ] } ] })";

// Shows both ways to write a key, as an object with time and value and as a list that starts with
// the time. The events stand out of time order, 0.6 before 0.3, which the sorting check needs.
const char* const IdleClip = R"({
    "name": "Idle", "duration": 1, "loop": true,
    "tracks": [ { "path": "Model/ArmL", "property": "position", "keys": [ { "time": 0, "value": [0, 0, 0] }, [1, 0, 1, 0] ] },
                { "path": "Model", "property": "active", "keys": [ [0, true], [0.5, false] ] } ],
    "events": [ { "time": 0.6, "method": "AttackedDamage", "float": 1.5, "float2": 2 },
                { "time": 0.3, "method": "Check4Hit" } ] })";

TEST_F(AnimatorControllerTest, ReadsParametersLayersStatesTransitionsAndClips)
{
    files["Assets/GameMain/Animations/Idle.clip.json"] = IdleClip;
    files["Fighter.controller.json"] = Fighter;
    auto c = library.LoadController("Fighter.controller.json");
    ASSERT_FALSE(c->IsEmpty());
    // No lines at all, so a warning about an unknown field would fail this too.
    EXPECT_EQ(log.Lines().size(), 0u);

    ASSERT_EQ(c->Parameters().size(), 4u);
    EXPECT_EQ(c->Parameters()[0].Type, AnimatorParameterType::Float);
    EXPECT_FLOAT_EQ(c->Parameters()[0].DefaultFloat, 0.5f);
    EXPECT_EQ(c->Parameters()[2].DefaultInt, 2);
    EXPECT_TRUE(c->Parameters()[3].DefaultBool);

    ASSERT_EQ(c->Layers().size(), 2u);
    const AnimatorLayer& base = c->Layers()[0];
    // DefaultState is an index into States, as Destination below is: "Run" is the second state,
    // hence 1.
    EXPECT_EQ(base.States[base.DefaultState].Name, "Idle");
    const AnimatorTransition& toRun = base.States[0].Transitions.at(0);
    EXPECT_EQ(toRun.Destination, 1);
    EXPECT_FLOAT_EQ(toRun.Duration, 0.2f);
    EXPECT_EQ(toRun.Conditions.at(0).Mode, AnimatorConditionMode::Greater);
    // The JSON gives no mode here; it follows from "Jump" being a trigger.
    EXPECT_EQ(base.AnyStateTransitions.at(0).Conditions.at(0).Mode, AnimatorConditionMode::Trigger);
    EXPECT_TRUE(base.AnyStateTransitions.at(0).CanTransitionToSelf);
    // An index into the controller's parameters, where MoveSpeed comes first. 0 is therefore a
    // real parameter and can not be read as "none".
    EXPECT_EQ(base.States[1].SpeedParameter, 0);
    // A state without a clip is allowed and has a null Clip, so code that follows the pointer has
    // to check it.
    EXPECT_EQ(c->Layers()[1].States[0].Clip, nullptr);
    EXPECT_FLOAT_EQ(c->Layers()[1].Weight, 0.5f);

    const AnimationClip& idle = *base.States[0].Clip;
    EXPECT_TRUE(idle.Loop());
    ASSERT_EQ(idle.Events().size(), 2u);
    EXPECT_EQ(idle.Events()[0].Method, "Check4Hit"); // sorted by time
    EXPECT_FLOAT_EQ(idle.Events()[1].Float2, 2.0f);
    // Two clips key "Model/ArmL": one path, two curves (position and rotation), plus "Model" active.
    EXPECT_EQ(c->Paths().size(), 2u);
    EXPECT_EQ(c->Curves().size(), 3u);
    // Shared through the cache.
    EXPECT_EQ(library.LoadController("Fighter.controller.json"), c);
    EXPECT_EQ(library.LoadClip("Assets/GameMain/Animations/Idle.clip.json"), base.States[0].Clip);
}

TEST(AnimationClip, InterpolatesKeysLinearlyAndStepsTheActiveFlag)
{
    auto clip = AnimationClip::Parse(IdleClip, "Idle.clip.json");
    ASSERT_TRUE(clip);
    const AnimationTrack& position = clip->Tracks()[0];
    // The keys are (0, 0, 0) at 0 s and (0, 1, 0) at 1 s, so a quarter of the way gives y = 0.25.
    // A time before the first key gives that key's value and does not extrapolate.
    EXPECT_EQ(position.SampleVector(0.25f), Vec3(0, 0.25f, 0));
    EXPECT_EQ(position.SampleVector(-1.0f), Vec3(0, 0, 0));
    const AnimationTrack& active = clip->Tracks()[1];
    // A flag can not be blended: it keeps the value of the last key until the next key's time, and
    // that time already belongs to the new key.
    EXPECT_TRUE(active.SampleActive(0.49f));
    EXPECT_FALSE(active.SampleActive(0.5f));
    // 2.25 s is two full passes of the 1 s clip and 0.25 s of the third.
    EXPECT_FLOAT_EQ(clip->LocalTime(2.25), 0.25f); // looping wraps
}

// One row of the table below. Name also becomes part of the test's name, so it has to stay unique
// after its punctuation is replaced.
struct BadController
{
    const char* Name;
    const char* Text;
    const char* Expected; // part of the logged error
};

class ControllerErrors : public AnimatorControllerTest, public ::testing::WithParamInterface<BadController>
{
};

TEST_P(ControllerErrors, AreLoggedWithTheFileAndPlaceAndGiveAnEmptyController)
{
    files["Bad.controller.json"] = GetParam().Text;
    auto c = library.LoadController("Bad.controller.json");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->IsEmpty());
    // Nothing is kept in part: the row about Grounded defines a valid parameter, and even that is
    // gone.
    EXPECT_TRUE(c->Parameters().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().Expected)) << GetParam().Name;
    // Mistakes in the structure end in the first message. Broken JSON never gets that far and
    // carries the parser's own message instead.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bad.controller.json: the controller is not used") ||
                log.Contains(LogLevel::Error, "Bad.controller.json: [json.exception.parse_error"));
    // Logged once, however often it is asked for.
    const std::size_t lines = log.Lines().size();
    // The failed result has to be remembered as well, or each object made with this controller
    // would log the error again.
    library.LoadController("Bad.controller.json");
    EXPECT_EQ(log.Lines().size(), lines);
}

// Expected spells out the path to the mistake, from layer to state to transition or clip, with
// entries in lists counted from 0. In the first row the stray brace is the 15th character, hence
// column 15. In the row with the bad key, key 1 is the second one, whose 0.2 s comes after 0.5 s.
const BadController BadControllers[] = {
    {"syntax", "{ \"layers\": [ }",
     "Bad.controller.json: [json.exception.parse_error.101] parse error at line 1, column 15"},
    {"no layers", R"({ "parameters": [] })", "Bad.controller.json: controller: missing field 'layers'"},
    {"unknown destination",
     R"({ "layers": [ { "name": "Base", "states": [ { "name": "Idle", "transitions": [ { "to": "Rn", "hasExitTime": true } ] } ] } ] })",
     "Bad.controller.json: layer 'Base', state 'Idle', transition 0 (to 'Rn'): state 'Rn' is not a state of "
     "the layer"},
    {"undefined parameter",
     R"({ "layers": [ { "name": "Base", "states": [ { "name": "A" } ],
          "anyStateTransitions": [ { "to": "A", "conditions": [ { "parameter": "Jmp" } ] } ] } ] })",
     "layer 'Base', any-state transition 0 (to 'A'), condition 0: parameter 'Jmp' is not defined"},
    {"mode does not fit",
     R"({ "parameters": [ { "name": "Grounded", "type": "bool" } ],
          "layers": [ { "name": "Base", "states": [ { "name": "A", "transitions": [ { "to": "A",
          "conditions": [ { "parameter": "Grounded", "mode": "greater", "threshold": 1 } ] } ] } ] } ] })",
     "mode 'greater' does not fit parameter 'Grounded' (use true or false)"},
    {"transition that would always go",
     R"({ "layers": [ { "name": "Base", "states": [ { "name": "A", "transitions": [ { "to": "A" } ] } ] } ] })",
     "state 'A', transition 0 (to 'A'): a transition needs a condition or an exit time"},
    {"missing clip file",
     R"({ "layers": [ { "name": "Base", "states": [ { "name": "A", "clip": "Assets/GameMain/Nope.clip.json" } ] } ] })",
     "layer 'Base', state 'A': clip 'Assets/GameMain/Nope.clip.json' can not be loaded"},
    {"bad inline clip key",
     R"({ "layers": [ { "name": "Base", "states": [ { "name": "A", "clip": { "duration": 1,
          "tracks": [ { "path": "Model", "property": "scale", "keys": [ [0.5, 1, 1, 1], [0.2, 2, 2, 2] ] } ] } } ] } ] })",
     "state 'A', clip, track 0 ('Model' scale): key 1 at 0.2 s does not come after the key before it"},
    {"event outside the clip",
     R"({ "layers": [ { "name": "Base", "states": [ { "name": "A", "clip": { "duration": 1,
          "events": [ { "time": 1.5, "method": "Check4Hit" } ] } } ] } ] })",
     "state 'A', clip, event 0 ('Check4Hit'): time 1.5 s lies outside the clip (0 to 1 s)"},
    {"duplicate state",
     R"({ "layers": [ { "name": "Base", "states": [ { "name": "A" }, { "name": "A" } ] } ] })",
     "layer 'Base', state 'A': defined twice in the layer"},
};

INSTANTIATE_TEST_SUITE_P(AnimatorController, ControllerErrors, ::testing::ValuesIn(BadControllers),
                         [](const auto& info)
                         {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "no layers" becomes "no_layers".
                             std::string name = info.param.Name;
                             for (char& ch : name)
                             {
                                 // The cast matters because isalnum is undefined for a negative
                                 // char.
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                 {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST_F(AnimatorControllerTest, AMissingControllerIsLoggedAndEmpty)
{
    auto c = library.LoadController("Assets/GameMain/Missing.controller.json");
    EXPECT_TRUE(c->IsEmpty());
    // A missing file has its own message, and Count makes sure that it is logged exactly once.
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Animation asset 'Assets/GameMain/Missing.controller.json' can not be loaded."),
              1);
}

TEST_F(AnimatorControllerTest, UnknownFieldsAreWarnedAboutButDoNotSpoilTheController)
{
    // A misspelt field gives a warning and leaves the controller usable, unlike the errors in the
    // table above, which empty it.
    files["Typo.controller.json"] =
        R"({ "layers": [ { "name": "Base", "states": [ { "name": "A", "speeed": 2 } ] } ] })";
    auto c = library.LoadController("Typo.controller.json");
    EXPECT_FALSE(c->IsEmpty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Typo.controller.json: layer 'Base', state 'A': unknown field 'speeed' is ignored"));
}
} // namespace
