/*
 * Collects animation clips and animator controllers in memory through chained calls, then writes
 * each out as a JSON object. A clip gathers key tracks and timed events; a controller gathers
 * parameters and layers, whose states and transitions the caller fills in through returned
 * references. Nothing is checked against anything else here: a transition's target, a layer's
 * default state and a condition's parameter are plain strings that have to match by spelling. The
 * ToJson methods are const and leave optional parts out when they are empty.
 */
#include "tools/entitygen/ClipBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace Tools::EntityGen
{
// Appends a track without looking for an existing one, so rotation and scale on the same path
// become two tracks. Keys stay in the order given; unlike events they are not sorted.
ClipBuilder& ClipBuilder::Keys(const std::string& path, const std::string& property, VectorKeys keys)
{
    m_Tracks.push_back(Track{path, property, std::move(keys), {}});
    return *this;
}

ClipBuilder& ClipBuilder::Active(const std::string& path, FlagKeys keys)
{
    // The vector list stays empty here, as the flag list does in Keys. ToJson relies on one of the
    // two being empty, because it writes both lists into the same array.
    m_Tracks.push_back(Track{path, "active", {}, std::move(keys)});
    return *this;
}

ClipBuilder& ClipBuilder::AddEvent(ClipEvent e)
{
    // Kept in time order; events at the same time keep the order they were written in.
    auto at = std::upper_bound(m_Events.begin(), m_Events.end(), e.Time,
                               [](double t, const ClipEvent& other) { return t < other.Time; });
    // With events at 0.2 and 0.5, a new one at 0.2 goes in before the 0.5, behind the older 0.2.
    m_Events.insert(at, std::move(e));
    return *this;
}

ClipBuilder& ClipBuilder::Event(double time, const std::string& method)
{
    // The count tells ToJson how many arguments to write, so an explicit value of 0.0 stays
    // distinct from no argument.
    return AddEvent(ClipEvent{time, method, 0, 0.0, 0.0});
}

ClipBuilder& ClipBuilder::Event(double time, const std::string& method, double value)
{
    return AddEvent(ClipEvent{time, method, 1, value, 0.0});
}

ClipBuilder& ClipBuilder::Event(double time, const std::string& method, double value, double value2)
{
    return AddEvent(ClipEvent{time, method, 2, value, value2});
}

// Works on a copy, so the source clip is unchanged. A factor of 2 turns a 1.5 s clip with a key at
// 0.5 into a 3 s clip with that key at 1.0; key values and event arguments are not scaled. Events
// are not sorted again, which holds for a positive factor because it keeps their order.
ClipBuilder ClipBuilder::Stretched(double factor) const
{
    ClipBuilder c = *this;
    c.m_Duration *= factor;
    for (Track& t : c.m_Tracks)
    {
        for (auto& k : t.Vectors)
        {
            k.first *= factor;
        }
        for (auto& k : t.Flags)
        {
            k.first *= factor;
        }
    }
    for (ClipEvent& e : c.m_Events)
    {
        e.Time *= factor;
    }
    return c;
}

std::vector<std::string> ClipBuilder::Paths() const
{
    std::vector<std::string> paths;
    for (const Track& t : m_Tracks)
    {
        // The linear search drops repeats while keeping the order of first use.
        if (std::find(paths.begin(), paths.end(), t.Path) == paths.end())
        {
            paths.push_back(t.Path);
        }
    }
    return paths;
}

Json ClipBuilder::ToJson() const
{
    Json j = Json::object();
    j["name"] = m_Name;
    j["duration"] = Num(m_Duration);
    j["loop"] = m_Loop;
    Json tracks = Json::array();
    for (const Track& t : m_Tracks)
    {
        Json keys = Json::array();
        // A vector key becomes [time, x, y, z] and a flag key [time, flag]; whichever list is
        // empty adds nothing.
        for (const auto& [time, v] : t.Vectors)
        {
            keys.push_back(Json::array({Num(time), Num(v.X), Num(v.Y), Num(v.Z)}));
        }
        for (const auto& [time, flag] : t.Flags)
        {
            keys.push_back(Json::array({Num(time), flag}));
        }
        tracks.push_back(Json{{"path", t.Path}, {"property", t.Property}, {"keys", std::move(keys)}});
    }
    if (!tracks.empty())
    {
        j["tracks"] = std::move(tracks);
    }
    if (!m_Events.empty())
    {
        Json list = Json::array();
        for (const ClipEvent& e : m_Events)
        {
            Json ej{{"time", Num(e.Time)}, {"method", e.Method}};
            // The tests build on each other: a count of 2 passes both and writes float and float2.
            if (e.FloatCount >= 1)
            {
                ej["float"] = Num(e.Float);
            }
            if (e.FloatCount >= 2)
            {
                ej["float2"] = Num(e.Float2);
            }
            list.push_back(std::move(ej));
        }
        j["events"] = std::move(list);
    }
    return j;
}

Transition Transition::OnTrigger(std::string to, std::string trigger, double duration)
{
    Transition t;
    t.To = std::move(to);
    t.Conditions.push_back(Condition{std::move(trigger), "trigger", 0.0});
    t.Duration = duration;
    return t;
}

Transition Transition::OnCondition(std::string to, Condition condition, double duration)
{
    Transition t;
    t.To = std::move(to);
    t.Conditions.push_back(std::move(condition));
    t.Duration = duration;
    return t;
}

// Starts with no condition, so time alone decides unless When adds one.
Transition Transition::AfterTime(std::string to, double exitTime, double duration)
{
    Transition t;
    t.To = std::move(to);
    t.HasExitTime = true;
    t.ExitTime = exitTime;
    t.Duration = duration;
    return t;
}

// Returns the object itself. Chained onto a factory's temporary, the result has to be copied
// within the same expression, as the reference dies with the temporary.
Transition& Transition::When(Condition condition)
{
    Conditions.push_back(std::move(condition));
    return *this;
}

// The reference points into the States vector, so a later Add may reallocate and leave it
// dangling. Finish with one state before adding the next, or fetch it again with State.
StateDesc& LayerDesc::Add(std::string name, std::string clipPath)
{
    States.push_back(StateDesc{std::move(name), std::move(clipPath), {}});
    return States.back();
}

StateDesc& LayerDesc::State(const std::string& name)
{
    for (StateDesc& s : States)
    {
        if (s.Name == name)
        {
            return s;
        }
    }
    throw std::logic_error("no state " + name + " in layer " + Name);
}

ControllerBuilder& ControllerBuilder::Float(const std::string& name)
{
    m_Parameters.emplace_back(name, "float");
    return *this;
}

ControllerBuilder& ControllerBuilder::Trigger(const std::string& name)
{
    m_Parameters.emplace_back(name, "trigger");
    return *this;
}

LayerDesc& ControllerBuilder::AddLayer(std::string name, std::string defaultState)
{
    // Layers start at full weight. The returned reference has the same limit as that of
    // LayerDesc::Add: another AddLayer can invalidate it.
    m_Layers.push_back(LayerDesc{std::move(name), 1.0, std::move(defaultState), {}, {}});
    return m_Layers.back();
}

namespace
{
Json TransitionJson(const Transition& t, bool anyState)
{
    Json j = Json::object();
    j["to"] = t.To;
    if (!t.Conditions.empty())
    {
        Json conditions = Json::array();
        for (const Condition& c : t.Conditions)
        {
            Json cj{{"parameter", c.Parameter}, {"mode", c.Mode}};
            // A trigger has nothing to compare with, so its stored 0.0 threshold is not written.
            if (c.Mode != "trigger")
            {
                cj["threshold"] = Num(c.Threshold);
            }
            conditions.push_back(std::move(cj));
        }
        j["conditions"] = std::move(conditions);
    }
    if (t.HasExitTime)
    {
        j["hasExitTime"] = true;
        j["exitTime"] = Num(t.ExitTime);
    }
    j["duration"] = Num(t.Duration);
    // The flag is written for any-state transitions even when false, and left out for a state's
    // own transitions.
    if (anyState)
    {
        j["canTransitionToSelf"] = t.CanTransitionToSelf;
    }
    return j;
}
} // namespace

Json ControllerBuilder::ToJson() const
{
    Json parameters = Json::array();
    for (const auto& [name, type] : m_Parameters)
    {
        Json p{{"name", name}, {"type", type}};
        if (type == "float")
        {
            p["default"] = 0;
        }
        parameters.push_back(std::move(p));
    }
    Json layers = Json::array();
    for (const LayerDesc& layer : m_Layers)
    {
        Json states = Json::array();
        for (const StateDesc& s : layer.States)
        {
            Json sj{{"name", s.Name}};
            if (!s.ClipPath.empty())
            {
                sj["clip"] = s.ClipPath;
            }
            if (!s.Transitions.empty())
            {
                Json transitions = Json::array();
                for (const Transition& t : s.Transitions)
                {
                    transitions.push_back(TransitionJson(t, false));
                }
                sj["transitions"] = std::move(transitions);
            }
            states.push_back(std::move(sj));
        }
        // The states array is written even when empty, while anyStateTransitions appears only if
        // there are some.
        Json lj{{"name", layer.Name},
                {"weight", Num(layer.Weight)},
                {"defaultState", layer.DefaultState},
                {"states", std::move(states)}};
        if (!layer.AnyState.empty())
        {
            Json any = Json::array();
            for (const Transition& t : layer.AnyState)
            {
                any.push_back(TransitionJson(t, true));
            }
            lj["anyStateTransitions"] = std::move(any);
        }
        layers.push_back(std::move(lj));
    }
    return Json{{"parameters", std::move(parameters)}, {"layers", std::move(layers)}};
}
} // namespace Tools::EntityGen
