#pragma once

#include "engine/animation/AnimationClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
enum class AnimatorParameterType : std::uint8_t
{
    Float,
    Int,
    Bool,
    Trigger, // a bool that the transition using it resets
};

struct AnimatorParameter
{
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0.0f;
    int DefaultInt = 0;
    bool DefaultBool = false;
};

enum class AnimatorConditionMode : std::uint8_t
{
    Greater,  // float or int above the threshold
    Less,     // float or int below the threshold
    Equals,   // int
    NotEqual, // int
    True,     // bool
    False,    // bool
    Trigger,  // trigger set
};

struct AnimatorCondition
{
    int Parameter = -1; // index into the controller's parameters
    AnimatorConditionMode Mode = AnimatorConditionMode::Trigger;
    float Threshold = 0.0f;
    int IntThreshold = 0;
};

// A way from one state to another (or from any state). Taken when all conditions hold and, with an
// exit time, once the state's normalized time has reached it (exit time 0.9: after nine tenths of
// the first pass; 2: after two passes). The two poses are blended over `Duration` seconds.
struct AnimatorTransition
{
    int Destination = -1; // state index in the same layer
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    float Duration = 0.0f;
    bool CanTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState
{
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip; // may be null: the state animates nothing
    float Speed = 1.0f;
    int SpeedParameter = -1; // a float parameter that multiplies Speed; -1: none
    std::vector<AnimatorTransition> Transitions;
    std::vector<std::uint16_t> TrackCurves; // per track of Clip: the controller curve it drives

    // Seconds of one pass, for normalized time; a state without a clip counts as one second.
    float Length() const { return Clip ? Clip->Duration() : 1.0f; }
};

struct AnimatorLayer
{
    std::string Name;
    float Weight = 1.0f; // how much it overrides the layers below on what it animates; base layer: 1
    int DefaultState = 0;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> AnyStateTransitions; // checked before the current state's own

    int FindState(std::string_view name) const;
};

// One animated property of one path, shared by every clip of the controller that keys it.
struct AnimatorCurve
{
    std::uint16_t Path = 0; // index into Paths()
    AnimatedProperty Property = AnimatedProperty::Position;
};

// A state machine asset: parameters, layers of states with clips, and transitions. Immutable once
// parsed, shared between the animators that use it; each Animator keeps its own parameter values
// and playback state.
//
// Format (JSON):
//   { "parameters": [ { "name": "MoveSpeed", "type": "float", "default": 0 },
//                     { "name": "Jump", "type": "trigger" } ],
//     "layers": [ { "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [ { "name": "Idle", "clip": "Assets/GameMain/Animations/Idle.clip.json",
//                     "speed": 1, "speedParameter": "AttackSpeed",
//                     "transitions": [ { "to": "Run", "hasExitTime": false, "exitTime": 1,
//                                        "duration": 0.2,
//                                        "conditions": [ { "parameter": "MoveSpeed", "mode": "greater",
//                                                          "threshold": 0.1 } ] } ] },
//                   { "name": "Run", "clip": { ...an inline clip... } } ],
//       "anyStateTransitions": [ { "to": "Die", "canTransitionToSelf": false,
//                                  "conditions": [ { "parameter": "Die", "mode": "trigger" } ] } ] } ] }
// Condition modes: "greater", "less" (float, int), "equals", "notEqual" (int), "true", "false"
// (bool), "trigger" (trigger; the default for a trigger parameter).
class AnimatorController
{
  public:
    // Finds a clip by asset path (the animation library provides it); nullptr when it can not be had.
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& assetPath)>;

    // Parses controller text. Every fault is logged naming the source and the place; a controller
    // with any fault comes back empty (no parameters, no layers), which animators accept and ignore.
    // Never returns null.
    static std::shared_ptr<const AnimatorController>
    Parse(std::string_view text, const std::string& sourceName, const ClipResolver& clips);
    static std::shared_ptr<const AnimatorController>
    FromJson(const nlohmann::json& json, const std::string& sourceName, const ClipResolver& clips);
    static std::shared_ptr<const AnimatorController> Empty(const std::string& sourceName);

    const std::string& SourceName() const { return m_Source; }
    bool IsEmpty() const { return m_Layers.empty(); }
    const std::vector<AnimatorParameter>& Parameters() const { return m_Parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return m_Layers; }
    // Every path any clip animates, and every (path, property) pair, each once.
    const std::vector<std::string>& Paths() const { return m_Paths; }
    const std::vector<AnimatorCurve>& Curves() const { return m_Curves; }

    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;

  private:
    void BindClipTracks();

    std::string m_Source;
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorLayer> m_Layers;
    std::vector<std::string> m_Paths;
    std::vector<AnimatorCurve> m_Curves;
};
} // namespace Engine
