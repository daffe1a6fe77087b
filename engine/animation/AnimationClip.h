#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AnimationDataReader;

// What a track moves on its transform.
enum class AnimatedProperty : std::uint8_t
{
    Position, // local position
    Rotation, // local rotation, keyed as Euler degrees
    Scale,    // local scale
    Active,   // the object's own active flag
};

// Key frames of one property of one object below the animator. Values are interpolated linearly
// between keys and held before the first and after the last. Rotations are keyed and interpolated
// as Euler degrees, component by component, so a key at 360 turns a ring once round. The active
// flag steps: it takes the value of the last key at or before the time.
struct AnimationTrack
{
    std::string Path; // from the animator's object ("Model/ArmL"); empty: the object itself
    AnimatedProperty Property = AnimatedProperty::Position;
    std::vector<float> Times; // strictly increasing, within the clip
    std::vector<Vec3> Values; // active: x is 0 or 1

    Vec3 SampleVector(float time) const;
    bool SampleActive(float time) const;
};

// A call made when playback passes a time of the clip: the method of that name on every component
// of the animator's object that registered it, with the optional arguments.
struct AnimationEvent
{
    float Time = 0.0f;
    std::string Method;
    float Float = 0.0f;
    float Float2 = 0.0f;
    int Int = 0;
    std::string String;
};

// One animation: key-frame tracks on child transforms and timed events. Immutable once parsed and
// shared (by shared_ptr) between every controller and animator that plays it.
//
// Format (JSON):
//   { "name": "Attack1", "duration": 1.0, "loop": false,
//     "tracks": [ { "path": "Model/ArmL", "property": "rotation",
//                   "keys": [ { "time": 0, "value": [0, 0, 0] }, [0.5, 90, 0, 0] ] },
//                 { "path": "Effect", "property": "active", "keys": [ [0, false], [0.2, true] ] } ],
//     "events": [ { "time": 0.3, "method": "AddForce", "float": 5 } ] }
// A key is an object or a compact list [time, x, y, z] ([time, flag] for "active"). Events take
// "float", "float2", "int" and "string" arguments, all optional.
class AnimationClip
{
  public:
    // Parses clip text. Every fault is logged naming the source; on any fault nullptr is returned.
    static std::shared_ptr<const AnimationClip> Parse(std::string_view text, const std::string& sourceName);
    // Reads a clip held inside another asset; faults go to `reader` under `where`. A clip without
    // a "name" is called `defaultName`.
    static std::shared_ptr<const AnimationClip> Read(const nlohmann::json& json, AnimationDataReader& reader,
                                                     const std::string& where,
                                                     const std::string& defaultName);

    const std::string& Name() const { return m_Name; }
    float Duration() const { return m_Duration; }
    bool Loop() const { return m_Loop; }
    const std::vector<AnimationTrack>& Tracks() const { return m_Tracks; }
    // Sorted by time; events at the same time keep their order in the file.
    const std::vector<AnimationEvent>& Events() const { return m_Events; }

    // Time within the clip after `stateSeconds` of playback: wrapped when looping, else held at the end.
    float LocalTime(double stateSeconds) const;

  private:
    std::string m_Name;
    float m_Duration = 1.0f;
    bool m_Loop = false;
    std::vector<AnimationTrack> m_Tracks;
    std::vector<AnimationEvent> m_Events;
};

// "position", "rotation", "scale", "active".
const char* ToString(AnimatedProperty property);
} // namespace Engine
