/*
 * Turns the JSON description of an animator controller into an immutable AnimatorController,
 * checking it on the way. Names are resolved to indices while reading, so parameters are read
 * before layers, and a layer's state names before its transitions. Reading goes on after an error
 * so that one load reports as many problems as it can, but a single error discards the whole
 * result and an empty controller is returned instead. A controller without errors is finished by
 * BindClipTracks, which gives each distinct animated property of an object path one curve index
 * shared by all layers and states.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationDataReader.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{
// Exact, case-sensitive match. On an unknown word it returns false and leaves `out` as it was, so
// the caller must report the error and not use the value.
bool ParseType(std::string_view text, AnimatorParameterType& out)
{
    if (text == "float")
        out = AnimatorParameterType::Float;
    else if (text == "int")
        out = AnimatorParameterType::Int;
    else if (text == "bool")
        out = AnimatorParameterType::Bool;
    else if (text == "trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

// Only recognises the word. Whether the mode suits the parameter is a separate question, answered
// by ModeFits once the parameter's type is known.
bool ParseMode(std::string_view text, AnimatorConditionMode& out)
{
    if (text == "greater")
        out = AnimatorConditionMode::Greater;
    else if (text == "less")
        out = AnimatorConditionMode::Less;
    else if (text == "equals")
        out = AnimatorConditionMode::Equals;
    else if (text == "notEqual")
        out = AnimatorConditionMode::NotEqual;
    else if (text == "true")
        out = AnimatorConditionMode::True;
    else if (text == "false")
        out = AnimatorConditionMode::False;
    else if (text == "trigger")
        out = AnimatorConditionMode::Trigger;
    else
        return false;
    return true;
}

// Decides which comparisons a parameter type allows: equality is accepted for ints but not for
// floats, and a trigger has a single mode. ReadCondition relies on this when it picks the
// threshold field, since only Float and Int can get past it with a mode that needs a threshold.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Float:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    case AnimatorParameterType::Int:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
               mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
    case AnimatorParameterType::Bool:
        return mode == AnimatorConditionMode::True || mode == AnimatorConditionMode::False;
    case AnimatorParameterType::Trigger:
        return mode == AnimatorConditionMode::Trigger;
    }
    // Reached only if `type` holds a value outside the four enumerators; such a type accepts no
    // mode.
    return false;
}

// Wording for the error message when ModeFits refuses a mode. The two lists are kept in step by
// hand: a mode added to ModeFits has to be added here too.
const char* ModesFor(AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Float:
        return "greater or less";
    case AnimatorParameterType::Int:
        return "equals, notEqual, greater or less";
    case AnimatorParameterType::Bool:
        return "true or false";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "";
}

// Reads the parts of one controller, sending every problem to the shared reader, whose error count
// decides the controller's fate in FromJson. It holds references only, so the reader, the clip
// resolver and the parameter vector must outlive it. Call ReadParameters before ReadLayer:
// conditions and speed parameters are looked up among the parameters already stored.
class ControllerReader
{
  public:
    ControllerReader(AnimationDataReader& reader, const AnimatorController::ClipResolver& clips,
                     std::vector<AnimatorParameter>& parameters)
        : m_Reader(reader), m_Clips(clips), m_Parameters(parameters)
    {
    }

    // Appends parameters in file order; their position in the vector is the index that conditions
    // and states store. An entry that can't be read is skipped, which shifts the later indices,
    // but its error discards the controller, so no shifted index gets out.
    void ReadParameters(const nlohmann::json& root)
    {
        const nlohmann::json* list = m_Reader.Array(root, "parameters", "parameters");
        if (!list)
        {
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            const nlohmann::json& pj = (*list)[i];
            std::string where = fmt::format("parameter {0}", i);
            if (!pj.is_object())
            {
                m_Reader.Error(where, "a parameter should be an object");
                continue;
            }
            m_Reader.CheckKeys(pj, {"name", "type", "default"}, where);
            AnimatorParameter p;
            if (!m_Reader.Text(pj, "name", p.Name, where, true))
            {
                continue;
            }
            where = fmt::format("parameter '{0}'", p.Name);
            if (p.Name.empty())
            {
                m_Reader.Error(where, "the name is empty");
                continue;
            }
            // A repeated name is reported but still added, so checking continues. Each earlier
            // match gives its own message: a name used three times is reported once at the second
            // entry and twice at the third.
            for (const AnimatorParameter& other : m_Parameters)
            {
                if (other.Name == p.Name)
                {
                    m_Reader.Error(where, "defined twice");
                }
            }
            std::string type;
            if (!m_Reader.Text(pj, "type", type, where, true))
            {
                continue;
            }
            if (!ParseType(type, p.Type))
            {
                m_Reader.Error(where, fmt::format("unknown type '{0}' (float, int, bool or trigger)", type));
                continue;
            }
            // The default goes to the field that matches the type. Bools and triggers share
            // DefaultBool, so a trigger may be declared as already set.
            switch (p.Type)
            {
            case AnimatorParameterType::Float:
                m_Reader.Number(pj, "default", p.DefaultFloat, where);
                break;
            case AnimatorParameterType::Int:
                m_Reader.Integer(pj, "default", p.DefaultInt, where);
                break;
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                m_Reader.Boolean(pj, "default", p.DefaultBool, where);
                break;
            }
            m_Parameters.push_back(std::move(p));
        }
    }

    // Fills `layer` in two passes over the states: names first, then contents. An early return
    // leaves it without states, and FromJson still adds it to the list, but the error reported
    // before that return keeps the controller from being used.
    void ReadLayer(const nlohmann::json& lj, std::size_t index, AnimatorLayer& layer)
    {
        std::string where = fmt::format("layer {0}", index);
        if (!lj.is_object())
        {
            m_Reader.Error(where, "a layer should be an object");
            return;
        }
        m_Reader.CheckKeys(lj, {"name", "weight", "defaultState", "states", "anyStateTransitions"}, where);
        // Set before the optional name is read, so an unnamed layer can still be identified in
        // messages and lookups: the second layer becomes "Layer 1". This relies on Text leaving
        // the value alone when the field is absent.
        layer.Name = fmt::format("Layer {0}", index);
        m_Reader.Text(lj, "name", layer.Name, where);
        where = fmt::format("layer '{0}'", layer.Name);
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (m_Reader.Number(lj, "weight", layer.Weight, where) &&
            !(layer.Weight >= 0.0f && layer.Weight <= 1.0f))
        {
            m_Reader.Error(where, fmt::format("weight {0} should be from 0 to 1", layer.Weight));
        }
        const nlohmann::json* states = m_Reader.Array(lj, "states", where, true);
        if (!states)
        {
            return;
        }
        if (states->empty())
        {
            m_Reader.Error(where, "a layer needs at least one state");
            return;
        }
        // Names first, so transitions may lead to states defined further down.
        for (std::size_t i = 0; i < states->size(); ++i)
        {
            const nlohmann::json& sj = (*states)[i];
            AnimatorState state;
            std::string sw = fmt::format("{0}, state {1}", where, i);
            if (!sj.is_object())
            {
                m_Reader.Error(sw, "a state should be an object");
            }
            else if (m_Reader.Text(sj, "name", state.Name, sw, true))
            {
                if (state.Name.empty())
                {
                    m_Reader.Error(sw, "the name is empty");
                }
                else if (layer.FindState(state.Name) >= 0)
                {
                    m_Reader.Error(fmt::format("{0}, state '{1}'", where, state.Name),
                                   "defined twice in the layer");
                }
            }
            // Added even when the entry is faulty, so that States[i] keeps matching entry i of the
            // JSON array; the second pass below depends on that. Adding after the FindState check
            // also keeps a state from being found as its own duplicate.
            layer.States.push_back(std::move(state));
        }
        std::string defaultState;
        if (m_Reader.Text(lj, "defaultState", defaultState, where))
        {
            layer.DefaultState = layer.FindState(defaultState);
            if (layer.DefaultState < 0)
            {
                m_Reader.Error(where,
                               fmt::format("default state '{0}' is not a state of the layer", defaultState));
                // FindState gave -1. Index 0 is valid because the list was found not to be empty,
                // so the rest of the layer can still be checked.
                layer.DefaultState = 0;
            }
        }
        // Second pass, with all names known. ReadState receives both the layer and a reference
        // into its States vector, so nothing may add or remove states from here on: a reallocation
        // would leave that reference dangling.
        for (std::size_t i = 0; i < states->size(); ++i)
        {
            const nlohmann::json& sj = (*states)[i];
            if (sj.is_object())
            {
                ReadState(sj, fmt::format("{0}, state '{1}'", where, layer.States[i].Name), layer,
                          layer.States[i]);
            }
        }
        if (const nlohmann::json* any = m_Reader.Array(lj, "anyStateTransitions", where))
        {
            for (std::size_t i = 0; i < any->size(); ++i)
            {
                AnimatorTransition t;
                if (ReadTransition((*any)[i], fmt::format("{0}, any-state transition {1}", where, i), layer,
                                   true, t))
                {
                    layer.AnyStateTransitions.push_back(std::move(t));
                }
            }
        }
    }

  private:
    // Reads everything but the name, which the first pass stored. `state` is an element of
    // `layer.States`; the layer is passed along for resolving the destinations of transitions.
    void ReadState(const nlohmann::json& sj, const std::string& where, const AnimatorLayer& layer,
                   AnimatorState& state)
    {
        m_Reader.CheckKeys(sj, {"name", "clip", "speed", "speedParameter", "transitions"}, where);
        // Three forms are accepted: a path handed to the resolver, a clip written in place, or
        // null. A missing or null clip is no error; the state then simply has none, and
        // BindClipTracks skips it.
        if (auto it = sj.find("clip"); it != sj.end())
        {
            if (it->is_string())
            {
                const std::string path = it->get<std::string>();
                // Without a resolver every path counts as a failed load, so a controller read that
                // way can only use clips written in place.
                state.Clip = m_Clips ? m_Clips(path) : nullptr;
                if (!state.Clip)
                {
                    m_Reader.Error(where, fmt::format("clip '{0}' can not be loaded", path));
                }
            }
            else if (it->is_object())
            {
                // The clip is read through the same reader, so an error it reports there counts
                // against this controller too.
                state.Clip = AnimationClip::Read(*it, m_Reader, where + ", clip", state.Name);
            }
            else if (!it->is_null())
            {
                m_Reader.Error(where, "field 'clip' should be an asset path or a clip");
            }
        }
        // Zero is allowed. The finite check is needed besides the lower bound because positive
        // infinity passes `>= 0`.
        if (m_Reader.Number(sj, "speed", state.Speed, where) &&
            !(state.Speed >= 0.0f && std::isfinite(state.Speed)))
        {
            m_Reader.Error(where, fmt::format("speed {0} should be 0 or more", state.Speed));
        }
        std::string speedParameter;
        if (m_Reader.Text(sj, "speedParameter", speedParameter, where))
        {
            // Stored as an index into the parameters, with -1 meaning none. Only a float parameter
            // is kept; for another type the index is put back to -1 after the error.
            state.SpeedParameter = Find(speedParameter);
            if (state.SpeedParameter < 0)
            {
                m_Reader.Error(where, fmt::format("speed parameter '{0}' is not defined", speedParameter));
            }
            else if (m_Parameters[state.SpeedParameter].Type != AnimatorParameterType::Float)
            {
                m_Reader.Error(where, fmt::format("speed parameter '{0}' should be a float", speedParameter));
                state.SpeedParameter = -1;
            }
        }
        if (const nlohmann::json* list = m_Reader.Array(sj, "transitions", where))
        {
            for (std::size_t i = 0; i < list->size(); ++i)
            {
                AnimatorTransition t;
                if (ReadTransition((*list)[i], fmt::format("{0}, transition {1}", where, i), layer, false, t))
                {
                    state.Transitions.push_back(std::move(t));
                }
            }
        }
    }

    // Returns true only if nothing was reported since `errorsBefore`, nested conditions included,
    // and the caller then keeps `t`. `where` is taken by value because the destination's name is
    // appended to it, which makes the later messages easier to place.
    bool ReadTransition(const nlohmann::json& tj, std::string where, const AnimatorLayer& layer,
                        bool anyState, AnimatorTransition& t)
    {
        if (!tj.is_object())
        {
            m_Reader.Error(where, "a transition should be an object");
            return false;
        }
        // Only any-state transitions know "canTransitionToSelf"; on a state's own transition the
        // key is not in the accepted list.
        if (anyState)
        {
            m_Reader.CheckKeys(
                tj, {"to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"},
                where);
        }
        else
        {
            m_Reader.CheckKeys(tj, {"to", "conditions", "hasExitTime", "exitTime", "duration"}, where);
        }
        // Taken as a difference because the reader's count covers the whole controller: with 2
        // errors from earlier states, a faultless transition starts and ends at 2 and is kept.
        const int errorsBefore = m_Reader.ErrorCount();
        std::string to;
        if (m_Reader.Text(tj, "to", to, where, true))
        {
            where += fmt::format(" (to '{0}')", to);
            t.Destination = layer.FindState(to);
            if (t.Destination < 0)
            {
                m_Reader.Error(where, fmt::format("state '{0}' is not a state of the layer", to));
            }
        }
        m_Reader.Boolean(tj, "hasExitTime", t.HasExitTime, where);
        if (m_Reader.Number(tj, "exitTime", t.ExitTime, where) &&
            !(t.ExitTime >= 0.0f && std::isfinite(t.ExitTime)))
        {
            m_Reader.Error(where, fmt::format("exit time {0} should be 0 or more", t.ExitTime));
        }
        if (m_Reader.Number(tj, "duration", t.Duration, where) &&
            !(t.Duration >= 0.0f && std::isfinite(t.Duration)))
        {
            m_Reader.Error(where, fmt::format("duration {0} should be 0 or more", t.Duration));
        }
        if (anyState)
        {
            m_Reader.Boolean(tj, "canTransitionToSelf", t.CanTransitionToSelf, where);
        }
        if (const nlohmann::json* conditions = m_Reader.Array(tj, "conditions", where))
        {
            for (std::size_t i = 0; i < conditions->size(); ++i)
            {
                AnimatorCondition c;
                if (ReadCondition((*conditions)[i], fmt::format("{0}, condition {1}", where, i), c))
                {
                    t.Conditions.push_back(c);
                }
            }
        }
        // Checked only when the transition has no other error. A condition that failed to read is
        // not added, so Conditions could be empty for that reason alone, and this message would
        // then be misleading.
        if (m_Reader.ErrorCount() == errorsBefore && t.Conditions.empty() && !t.HasExitTime)
        {
            // It would be taken on every update.
            m_Reader.Error(where, "a transition needs a condition or an exit time");
        }
        return m_Reader.ErrorCount() == errorsBefore;
    }

    // Resolves the parameter first, because its type decides whether "mode" is required, which
    // modes fit and how the threshold is read. On false, `c` may be partly filled and must not be
    // used.
    bool ReadCondition(const nlohmann::json& cj, const std::string& where, AnimatorCondition& c)
    {
        if (!cj.is_object())
        {
            m_Reader.Error(where, "a condition should be an object");
            return false;
        }
        m_Reader.CheckKeys(cj, {"parameter", "mode", "threshold"}, where);
        std::string name;
        if (!m_Reader.Text(cj, "parameter", name, where, true))
        {
            return false;
        }
        c.Parameter = Find(name);
        if (c.Parameter < 0)
        {
            m_Reader.Error(where, fmt::format("parameter '{0}' is not defined", name));
            return false;
        }
        const AnimatorParameter& p = m_Parameters[c.Parameter];
        std::string mode;
        // The last argument makes the mode required for all types but triggers. A trigger has just
        // one possible mode, so naming the parameter is enough and the branch below fills it in.
        if (m_Reader.Text(cj, "mode", mode, where, p.Type != AnimatorParameterType::Trigger))
        {
            if (!ParseMode(mode, c.Mode))
            {
                m_Reader.Error(where, fmt::format("unknown mode '{0}'", mode));
                return false;
            }
        }
        else if (p.Type == AnimatorParameterType::Trigger)
        {
            c.Mode = AnimatorConditionMode::Trigger;
        }
        else
        {
            return false;
        }
        if (!ModeFits(c.Mode, p.Type))
        {
            m_Reader.Error(where, fmt::format("mode '{0}' does not fit parameter '{1}' (use {2})", mode, name,
                                              ModesFor(p.Type)));
            return false;
        }
        const bool needsThreshold =
            c.Mode == AnimatorConditionMode::Greater || c.Mode == AnimatorConditionMode::Less ||
            c.Mode == AnimatorConditionMode::Equals || c.Mode == AnimatorConditionMode::NotEqual;
        if (needsThreshold)
        {
            // Int thresholds are read as integers and the float is only a copy: 3 gives 3 and
            // 3.0f, but 16777217 becomes 16777216.0f, as a float can't hold every integer beyond
            // 2^24. Exact int comparisons need IntThreshold.
            if (p.Type == AnimatorParameterType::Int)
            {
                if (!m_Reader.Integer(cj, "threshold", c.IntThreshold, where, true))
                {
                    return false;
                }
                c.Threshold = static_cast<float>(c.IntThreshold);
            }
            else if (!m_Reader.Number(cj, "threshold", c.Threshold, where, true))
            {
                return false;
            }
        }
        return true;
    }

    // Linear search returning the first match, or -1. The index stays valid for the finished
    // controller because parameters are only ever appended, and all of them before the layers are
    // read.
    int Find(std::string_view name) const
    {
        for (std::size_t i = 0; i < m_Parameters.size(); ++i)
        {
            if (m_Parameters[i].Name == name)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    AnimationDataReader& m_Reader;
    const AnimatorController::ClipResolver& m_Clips;
    std::vector<AnimatorParameter>& m_Parameters;
};
} // namespace

// Names are expected to be unique within a layer, which ReadLayer enforces; while a faulty layer
// is still being read, the first of two equal names is found.
int AnimatorLayer::FindState(std::string_view name) const
{
    for (std::size_t i = 0; i < States.size(); ++i)
    {
        if (States[i].Name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Empty(const std::string& sourceName)
{
    auto c = std::make_shared<AnimatorController>();
    c->m_Source = sourceName;
    return c;
}

// Adds two things to FromJson: turning text into JSON, and catching JSON exceptions. FromJson lets
// those through, so code that calls it directly has to expect them. When one is caught, the
// half-built controller is released as the stack unwinds.
std::shared_ptr<const AnimatorController>
AnimatorController::Parse(std::string_view text, const std::string& sourceName, const ClipResolver& clips)
{
    AnimationDataReader reader(sourceName);
    nlohmann::json json;
    if (!reader.ParseText(text, json))
    {
        return Empty(sourceName);
    }
    try
    {
        return FromJson(json, sourceName, clips);
    }
    catch (const nlohmann::json::exception& e)
    {
        reader.Error({}, e.what()); // a field the reader forgot to check
        return Empty(sourceName);
    }
}

// Builds the controller in a fixed order: parameters, layers, the error check, then curve binding.
// Binding comes last because it walks the finished layers and writes the indices into their
// states.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                       const std::string& sourceName,
                                                                       const ClipResolver& clips)
{
    AnimationDataReader reader(sourceName);
    if (!json.is_object())
    {
        reader.Error({}, "a controller should be an object");
        return Empty(sourceName);
    }
    reader.CheckKeys(json, {"parameters", "layers"}, {});
    auto c = std::make_shared<AnimatorController>();
    c->m_Source = sourceName;
    // The reader gets a reference to the controller's own parameter vector, so parameters land
    // there directly and need no copying afterwards.
    ControllerReader read(reader, clips, c->m_Parameters);
    read.ReadParameters(json);
    if (const nlohmann::json* layers = reader.Array(json, "layers", "controller", true))
    {
        if (layers->empty())
        {
            reader.Error("controller", "a controller needs at least one layer");
        }
        for (std::size_t i = 0; i < layers->size(); ++i)
        {
            AnimatorLayer layer;
            read.ReadLayer((*layers)[i], i, layer);
            // Added in file order, even after errors, so the position in the list equals the index
            // used in messages. That order also matters in playback, where later layers override
            // earlier ones.
            c->m_Layers.push_back(std::move(layer));
        }
    }
    if (reader.ErrorCount() > 0)
    {
        // The count is taken before this message is itself reported, so it covers only the
        // preceding errors: one bad field gives "1 error", two give "2 errors".
        reader.Error({}, fmt::format("the controller is not used ({0} error{1})", reader.ErrorCount(),
                                     reader.ErrorCount() == 1 ? "" : "s"));
        return Empty(sourceName);
    }
    if (!c->m_Layers.empty())
    {
        // Applied after the range check in ReadLayer: a base layer with weight 0.5 is accepted and
        // becomes 1, while one with weight 2 is still refused.
        c->m_Layers.front().Weight = 1.0f; // the base layer is always fully applied
    }
    c->BindClipTracks();
    // Indices are narrowed to 16 bits during binding and may have wrapped by now, but such a
    // controller is thrown away here. Checking the curves covers the paths as well: a new path
    // always brings a new curve, so there are never more paths than curves.
    if (c->m_Curves.size() > std::numeric_limits<std::uint16_t>::max())
    {
        reader.Error({}, "the controller animates too many properties");
        return Empty(sourceName);
    }
    return c;
}

// Gives each distinct pair of path and property one entry in m_Curves, across all layers and
// states. If two clips both move "Arm" and one also rotates it, the result is one path and two
// curves, and both position tracks refer to the same curve. The mapping is kept in the state, not
// in the clip, so the clip itself stays unchanged and can be shared.
void AnimatorController::BindClipTracks()
{
    for (AnimatorLayer& layer : m_Layers)
    {
        for (AnimatorState& state : layer.States)
        {
            if (!state.Clip)
            {
                continue;
            }
            state.TrackCurves.clear();
            for (const AnimationTrack& track : state.Clip->Tracks())
            {
                // Linear search for the track's path, adding it when absent. Either way `path`
                // ends up as its index: if the loop runs off the end, that equals the old size,
                // which is where push_back puts the new entry. The curve search below works the
                // same way.
                std::size_t path = 0;
                while (path < m_Paths.size() && m_Paths[path] != track.Path)
                {
                    ++path;
                }
                if (path == m_Paths.size())
                {
                    m_Paths.push_back(track.Path);
                }
                std::size_t curve = 0;
                while (curve < m_Curves.size() &&
                       !(m_Curves[curve].Path == path && m_Curves[curve].Property == track.Property))
                {
                    ++curve;
                }
                if (curve == m_Curves.size())
                {
                    m_Curves.push_back({static_cast<std::uint16_t>(path), track.Property});
                }
                // One entry per track, in the clip's order, so TrackCurves[k] is the curve that
                // Tracks()[k] drives. An entry is needed even for a curve that already exists, or
                // the later tracks would be paired with the wrong curves.
                state.TrackCurves.push_back(static_cast<std::uint16_t>(curve));
            }
        }
    }
}

// Linear search; -1 when no parameter has that name. The index is the same one that conditions and
// speed parameters hold.
int AnimatorController::FindParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
    {
        if (m_Parameters[i].Name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns -1 when not found. Reading does not require layer names to be unique, so if two layers
// share a name the lower one is returned and the other can be reached only by index.
int AnimatorController::FindLayer(std::string_view name) const
{
    for (std::size_t i = 0; i < m_Layers.size(); ++i)
    {
        if (m_Layers[i].Name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}
} // namespace Engine
