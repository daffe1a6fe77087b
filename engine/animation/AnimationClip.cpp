/*
 * Turns JSON into an immutable animation clip and samples its tracks. Parse turns the text into
 * JSON and Read builds the clip, carrying on after most errors so that one pass reports many, and
 * returning null if any were counted. For playback, LocalTime maps a state's running time into the
 * clip, and the tracks' sample methods look up that time. Sampling relies on the order Read
 * enforces: strictly rising key times, with one value for each time.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationDataReader.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{
// Matches the exact lower-case names that ToString gives back. On failure out is left as it was.
bool ParseProperty(std::string_view text, AnimatedProperty& out)
{
    if (text == "position")
        out = AnimatedProperty::Position;
    else if (text == "rotation")
        out = AnimatedProperty::Rotation;
    else if (text == "scale")
        out = AnimatedProperty::Scale;
    else if (text == "active")
        out = AnimatedProperty::Active;
    else
        return false;
    return true;
}

// Reads the value of one key: [x, y, z], or a flag for the active property.
bool ReadKeyValue(const nlohmann::json& v, AnimatedProperty property, Vec3& out)
{
    if (property == AnimatedProperty::Active)
    {
        if (!v.is_boolean())
        {
            return false;
        }
        // A flag shares the Vec3 storage of the other properties: x holds 1 or 0, and SampleActive
        // reads it back with a threshold of 0.5.
        out = Vec3(v.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f);
        return true;
    }
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    {
        return false;
    }
    out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
}

// Accepts two spellings of a key. The object form nests its value, as in {"time": 1, "value": [0,
// 2, 0]}, while the array form is flat, as in [1, 0, 2, 0]. An active key is [1, true].
bool ReadKey(const nlohmann::json& key, AnimatedProperty property, float& time, Vec3& value)
{
    if (key.is_object())
    {
        auto t = key.find("time");
        auto v = key.find("value");
        // The size test rejects extra members once both expected ones have been found.
        if (t == key.end() || v == key.end() || !t->is_number() || key.size() != 2)
        {
            return false;
        }
        time = t->get<float>();
        return ReadKeyValue(*v, property, value);
    }
    if (!key.is_array() || key.empty() || !key[0].is_number())
    {
        return false;
    }
    time = key[0].get<float>();
    if (property == AnimatedProperty::Active)
    {
        return key.size() == 2 && ReadKeyValue(key[1], property, value);
    }
    if (key.size() != 4 || !key[1].is_number() || !key[2].is_number() || !key[3].is_number())
    {
        return false;
    }
    value = Vec3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>());
    return true;
}
} // namespace

const char* ToString(AnimatedProperty property)
{
    switch (property)
    {
    case AnimatedProperty::Position:
        return "position";
    case AnimatedProperty::Rotation:
        return "rotation";
    case AnimatedProperty::Scale:
        return "scale";
    case AnimatedProperty::Active:
        return "active";
    }
    return "?";
}

// Blends linearly between the two keys around the time and holds the first or last value outside
// them. A track without keys gives zero.
Vec3 AnimationTrack::SampleVector(float time) const
{
    if (Times.empty())
    {
        return Vec3(0.0f);
    }
    if (time <= Times.front())
    {
        return Values.front();
    }
    if (time >= Times.back())
    {
        return Values.back();
    }
    // The two early returns leave a time strictly between the first and last key, so i is at least
    // 1 and still a valid index. With keys at 0, 1 and 3 and a time of 1.5, i is 2 and f is 0.5 /
    // 2 = 0.25. Strictly rising times keep the divisor above 0.
    auto it = std::upper_bound(Times.begin(), Times.end(), time);
    std::size_t i = static_cast<std::size_t>(it - Times.begin());
    float t0 = Times[i - 1];
    float t1 = Times[i];
    float f = (time - t0) / (t1 - t0);
    return Values[i - 1] + (Values[i] - Values[i - 1]) * f;
}

// Steps instead of blending: the latest key at or before the time decides. With true at 0 and
// false at 1, a time of 0.99 gives true and 1 gives false. Without keys the object counts as
// active.
bool AnimationTrack::SampleActive(float time) const
{
    if (Times.empty())
    {
        return true;
    }
    auto it = std::upper_bound(Times.begin(), Times.end(), time);
    // Before the first key there is no earlier one to step back to, so the first key's value
    // applies.
    std::size_t i = it == Times.begin() ? 0 : static_cast<std::size_t>(it - Times.begin()) - 1;
    return Values[i].x > 0.5f;
}

float AnimationClip::LocalTime(double stateSeconds) const
{
    if (stateSeconds <= 0.0)
    {
        return 0.0f;
    }
    if (m_Loop)
    {
        // The remainder is taken in double, so a state that has run for long keeps its precision
        // until the result is narrowed. With a duration of 2, 5 seconds gives 1, and exactly 4
        // gives 0, the start and not the end.
        return static_cast<float>(std::fmod(stateSeconds, static_cast<double>(m_Duration)));
    }
    return stateSeconds >= m_Duration ? m_Duration : static_cast<float>(stateSeconds);
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string_view text,
                                                          const std::string& sourceName)
{
    AnimationDataReader reader(sourceName);
    nlohmann::json json;
    if (!reader.ParseText(text, json))
    {
        return nullptr;
    }
    try
    {
        // The empty location makes Read label its messages "clip", and the source name doubles as
        // the clip's initial name.
        return Read(json, reader, {}, sourceName);
    }
    catch (const nlohmann::json::exception& e)
    {
        reader.Error({}, e.what()); // a field the reader forgot to check
        return nullptr;
    }
}

std::shared_ptr<const AnimationClip> AnimationClip::Read(const nlohmann::json& json,
                                                         AnimationDataReader& reader,
                                                         const std::string& where,
                                                         const std::string& defaultName)
{
    // The reader may already hold errors from before this call, so the count at the start is kept
    // and only a rise from it rejects this clip.
    const int errorsBefore = reader.ErrorCount();
    const std::string at = where.empty() ? std::string("clip") : where;
    if (!json.is_object())
    {
        reader.Error(at, "a clip should be an object");
        return nullptr;
    }
    reader.CheckKeys(json, {"name", "duration", "loop", "tracks", "events"}, at);

    auto clip = std::make_shared<AnimationClip>();
    clip->m_Name = defaultName;
    reader.Text(json, "name", clip->m_Name, at);
    if (reader.Number(json, "duration", clip->m_Duration, at, true) &&
        !(clip->m_Duration > 0.0f && std::isfinite(clip->m_Duration)))
    {
        reader.Error(at, fmt::format("duration {0} should be above 0", clip->m_Duration));
    }
    reader.Boolean(json, "loop", clip->m_Loop, at);
    const float duration = clip->m_Duration;

    if (const nlohmann::json* tracks = reader.Array(json, "tracks", at))
    {
        for (std::size_t i = 0; i < tracks->size(); ++i)
        {
            const nlohmann::json& tj = (*tracks)[i];
            std::string tw = fmt::format("{0}, track {1}", at, i);
            if (!tj.is_object())
            {
                reader.Error(tw, "a track should be an object");
                continue;
            }
            reader.CheckKeys(tj, {"path", "property", "keys"}, tw);
            AnimationTrack track;
            reader.Text(tj, "path", track.Path, tw);
            std::string property;
            if (reader.Text(tj, "property", property, tw, true) && !ParseProperty(property, track.Property))
            {
                reader.Error(tw, fmt::format("unknown property '{0}' (position, rotation, scale or active)",
                                             property));
                continue;
            }
            // From here on messages name the track by path and property as well as by index.
            tw = fmt::format("{0}, track {1} ('{2}' {3})", at, i, track.Path, ToString(track.Property));
            // Compares with the tracks stored so far, so of two duplicates the later one is
            // reported.
            for (const AnimationTrack& other : clip->m_Tracks)
            {
                if (other.Path == track.Path && other.Property == track.Property)
                {
                    reader.Error(tw, "the same property of the same object is keyed twice");
                }
            }
            const nlohmann::json* keys = reader.Array(tj, "keys", tw, true);
            if (!keys)
            {
                continue;
            }
            if (keys->empty())
            {
                reader.Error(tw, "a track needs at least one key");
            }
            for (std::size_t k = 0; k < keys->size(); ++k)
            {
                float time = 0.0f;
                Vec3 value(0.0f);
                if (!ReadKey((*keys)[k], track.Property, time, value))
                {
                    reader.Error(tw,
                                 fmt::format("key {0} should be {1}", k,
                                             track.Property == AnimatedProperty::Active
                                                 ? "{\"time\": t, \"value\": true|false} or [t, true|false]"
                                                 : "{\"time\": t, \"value\": [x, y, z]} or [t, x, y, z]"));
                    continue;
                }
                // Both ends are allowed: in a 2 second clip, keys at 0 and at 2 are valid.
                if (time < 0.0f || time > duration)
                {
                    reader.Error(tw, fmt::format("key {0} at {1} s lies outside the clip (0 to {2} s)", k,
                                                 time, duration));
                    continue;
                }
                // Equal times are refused as well, because SampleVector divides by the gap between
                // neighbours. A refused key is not stored, so for times 0, 2, 1, 3 the key at 1 is
                // reported and 3 is then compared with 2.
                if (!track.Times.empty() && time <= track.Times.back())
                {
                    reader.Error(
                        tw, fmt::format("key {0} at {1} s does not come after the key before it", k, time));
                    continue;
                }
                // Both lists grow together, since the sample methods use one index for the two.
                track.Times.push_back(time);
                track.Values.push_back(value);
            }
            // Stored even if some of its keys were refused, so that later tracks are still checked
            // against it. The error count rejects the clip in the end.
            clip->m_Tracks.push_back(std::move(track));
        }
    }

    if (const nlohmann::json* events = reader.Array(json, "events", at))
    {
        for (std::size_t i = 0; i < events->size(); ++i)
        {
            const nlohmann::json& ej = (*events)[i];
            std::string ew = fmt::format("{0}, event {1}", at, i);
            if (!ej.is_object())
            {
                reader.Error(ew, "an event should be an object");
                continue;
            }
            reader.CheckKeys(ej, {"time", "method", "float", "float2", "int", "string"}, ew);
            AnimationEvent e;
            reader.Text(ej, "method", e.Method, ew, true);
            if (!e.Method.empty())
            {
                ew = fmt::format("{0}, event {1} ('{2}')", at, i, e.Method);
            }
            else if (ej.contains("method"))
            {
                reader.Error(ew, "the method name is empty");
            }
            if (reader.Number(ej, "time", e.Time, ew, true) && (e.Time < 0.0f || e.Time > duration))
            {
                reader.Error(ew,
                             fmt::format("time {0} s lies outside the clip (0 to {1} s)", e.Time, duration));
            }
            reader.Number(ej, "float", e.Float, ew);
            reader.Number(ej, "float2", e.Float2, ew);
            reader.Integer(ej, "int", e.Int, ew);
            reader.Text(ej, "string", e.String, ew);
            clip->m_Events.push_back(std::move(e));
        }
        // Unlike keys, events may be listed in any order. The stable sort keeps those with equal
        // times in file order, and sorting after the loop lets the messages use the file's
        // indices.
        std::stable_sort(clip->m_Events.begin(), clip->m_Events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    }

    if (reader.ErrorCount() != errorsBefore)
    {
        return nullptr;
    }
    return clip;
}
} // namespace Engine
