/*
 * Plays a controller's layered states on an object and the objects below it. Advance moves the
 * layer times and starts transitions, then clears used triggers, blends a pose over the rest
 * values, writes it to the transforms and finally calls the clip events that were passed. Handlers
 * and activation callbacks can destroy the animator, swap its controller or restart a layer in the
 * middle of this, so the later steps test a weak reference, m_ControllerVersion, IsLive and each
 * layer's Generation before going on. Curves, targets and poses are parallel arrays indexed by the
 * controller's numbering.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{
// A looping clip far shorter than a frame could otherwise call its events without end in one update.
constexpr long long MaxPassesPerUpdate = 256;

// The name getters return references, so their empty answer needs an object that outlives the
// call.
const std::string& NoName()
{
    static const std::string empty;
    return empty;
}

// Compares component by component, so q and -q count as different although they are the same
// rotation; the cost is one needless write. The tolerance keeps rounding from causing a write in
// each update.
bool NearlyEqual(const Quat& a, const Quat& b)
{
    constexpr float e = 1e-6f;
    return std::fabs(a.x - b.x) < e && std::fabs(a.y - b.y) < e && std::fabs(a.z - b.z) < e &&
           std::fabs(a.w - b.w) < e;
}
} // namespace

Animator::Animator() = default;

Animator::~Animator()
{
    // Only reached still registered when the whole application goes down.
    if (m_System && m_SystemIndex >= 0)
    {
        m_System->Remove(*this);
    }
}

void Animator::OnAddedToObject()
{
    m_System = GetApplication().GetSubsystem<AnimationSystem>();
    // With m_System null the animator is not registered, but parameters and states can still be
    // set and read.
    if (!m_System)
    {
        Log::Error("Animator on '{0}': the application has no animation system, so it will not play.",
                   GetGameObject().Name());
    }
}

void Animator::OnActiveInHierarchyChanged(bool /*active*/)
{
    RefreshRegistration();
}

void Animator::OnRemovedFromObject()
{
    // Set before the refresh, because IsLive tests it and the refresh then takes the animator off
    // the system.
    m_Removed = true;
    RefreshRegistration();
}

void Animator::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
    {
        return;
    }
    m_Enabled = enabled;
    RefreshRegistration();
}

bool Animator::IsLive() const
{
    return m_Enabled && !m_Removed && IsActiveInHierarchy() && !GetGameObject().IsDestroying();
}

// Brings the registration in line with IsLive; m_SystemIndex >= 0 means registered. Calling it
// with nothing changed does nothing, so each place that alters one of the conditions can simply
// call it.
void Animator::RefreshRegistration()
{
    const bool live = IsLive() && m_System;
    if (live == (m_SystemIndex >= 0))
    {
        return;
    }
    if (!live)
    {
        m_System->Remove(*this);
        return;
    }
    m_System->Add(*this);
    if (!m_Controller || m_Controller->IsEmpty())
    {
        return;
    }
    // The first start with a controller keeps what was set beforehand, such as parameters or a
    // Play call. Later starts go back to the defaults, unless the state is to be kept while
    // disabled.
    if (m_HasRun && !m_KeepStateOnDisable)
    {
        Restart();
    }
    m_HasRun = true;
    // Shows the starting pose at once instead of at the next Advance. It is left out during an
    // Advance, because sampling again would overwrite m_Pose and m_Written while WritePose is
    // still walking through them.
    if (m_ApplyOnStart && !m_Advancing)
    {
        EnsureBound();
        SamplePose();
        WritePose();
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_Controller = std::move(controller);
    // Tells a WritePose or FireLayerEvents loop further up the call stack that its controller is
    // gone and it has to stop.
    ++m_ControllerVersion;
    m_Bound = false;
    // If already registered, this controller counts as started, so the next disable and enable
    // restarts it. If not, its first start is still to come.
    m_HasRun = m_SystemIndex >= 0;
    m_Targets.clear();
    // Holds addresses of events inside the old controller's clips, which may be freed and reused
    // once that controller is released.
    m_WarnedEvents.clear();
    m_WarnedParameters.clear();
    ResetPlayback();
}

void Animator::ResetPlayback()
{
    // Rebuilds both lists in the controller's order, so a parameter or layer index from the
    // controller can be used directly in m_Parameters and m_Layers.
    m_Parameters.clear();
    m_Layers.clear();
    if (!m_Controller)
    {
        return;
    }
    for (const AnimatorParameter& p : m_Controller->Parameters())
    {
        ParameterValue v;
        v.Float = p.DefaultFloat;
        v.Int = p.DefaultInt;
        v.Bool = p.DefaultBool;
        m_Parameters.push_back(v);
    }
    for (const AnimatorLayer& layer : m_Controller->Layers())
    {
        LayerPlayback playback;
        playback.State = layer.DefaultState;
        playback.Weight = layer.Weight;
        m_Layers.push_back(playback);
    }
}

// Puts defaults back in place without resizing the lists. The controller must be set, which
// RefreshRegistration checks before calling.
void Animator::Restart()
{
    const auto& params = m_Controller->Parameters();
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
    {
        m_Parameters[i] =
            ParameterValue{params[i].DefaultFloat, params[i].DefaultInt, params[i].DefaultBool, false};
    }
    const auto& layers = m_Controller->Layers();
    for (std::size_t i = 0; i < m_Layers.size(); ++i)
    {
        LayerPlayback& lp = m_Layers[i];
        const int oldState = lp.State;
        const int oldNext = lp.Next;
        // Carried over the reset and raised, so an event loop running on this layer notices the
        // restart and drops the remaining events.
        const std::uint32_t generation = lp.Generation + 1;
        lp = LayerPlayback{};
        lp.State = layers[i].DefaultState;
        lp.Weight = layers[i].Weight;
        lp.Generation = generation;
        // The default state may not animate what the old states did. Noting them makes the next
        // SamplePose write those curves back to the value below this layer.
        lp.RestFrom[0] = oldState;
        lp.RestFrom[1] = oldNext;
    }
}

// Looks the targets up again and takes their present values as the new rest values, including any
// pose that is written on them at this moment.
void Animator::Rebind()
{
    m_Bound = false;
    if (m_Controller && !m_Controller->IsEmpty())
    {
        EnsureBound();
    }
}

void Animator::EnsureBound()
{
    if (m_Bound)
    {
        return;
    }
    m_Bound = true;
    const AnimatorController& c = *m_Controller;
    Transform& self = GetTransform();
    m_Targets.clear();
    for (const std::string& path : c.Paths())
    {
        Transform* t = path.empty() ? &self : self.Find(path);
        if (!t)
        {
            Log::Warning("Animator on '{0}': '{1}', animated by '{2}', is not found.", GetGameObject().Name(),
                         path, c.SourceName());
        }
        // A target that was not found is added as null, so that curve.Path still picks the right
        // entry for the paths after it.
        m_Targets.emplace_back(t);
    }
    const std::size_t n = c.Curves().size();
    // Rest values are what the transforms hold at binding, before this controller has written to
    // them. SamplePose starts from them in each update.
    m_Rest.assign(n, CurveValue{});
    for (std::size_t i = 0; i < n; ++i)
    {
        const AnimatorCurve& curve = c.Curves()[i];
        if (Transform* t = m_Targets[curve.Path].Get())
        {
            CurveValue& v = m_Rest[i];
            switch (curve.Property)
            {
            case AnimatedProperty::Position:
                v.Vector = t->LocalPosition();
                break;
            case AnimatedProperty::Rotation:
                v.Rotation = t->LocalRotation();
                break;
            case AnimatedProperty::Scale:
                v.Vector = t->LocalScale();
                break;
            case AnimatedProperty::Active:
                v.Active = t->GetGameObject().ActiveSelf();
                break;
            }
        }
    }
    // Sized once per binding and reused by each update. The flags must start at zero, since
    // SamplePose relies on finding m_HasFrom and m_HasTo clear.
    m_Pose.assign(n, CurveValue{});
    m_From.assign(n, CurveValue{});
    m_To.assign(n, CurveValue{});
    m_Written.assign(n, 0);
    m_HasFrom.assign(n, 0);
    m_HasTo.assign(n, 0);
    Life(); // made now, so weak references to this animator during events cost no allocation
}

// ---- parameters ----

void Animator::UnknownParameter(std::string_view name) const
{
    // Warns once per name until the controller is replaced, so a script that sets a wrong name
    // each frame does not flood the log.
    for (const std::string& warned : m_WarnedParameters)
    {
        if (warned == name)
        {
            return;
        }
    }
    m_WarnedParameters.emplace_back(name);
    Log::Warning("Animator on '{0}': parameter '{1}' of that type is not defined in '{2}'.",
                 GetGameObject().Name(), name,
                 m_Controller ? m_Controller->SourceName() : std::string("no controller"));
}

// Accepts either of two types; callers wanting one type pass it twice. A missing name and a wrong
// type both give -1, which setters ignore and getters answer with zero or false.
int Animator::Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const
{
    const int index = m_Controller ? m_Controller->FindParameter(name) : -1;
    if (index >= 0)
    {
        const AnimatorParameterType type = m_Controller->Parameters()[index].Type;
        if (type == a || type == b)
        {
            return index;
        }
    }
    UnknownParameter(name);
    return -1;
}

bool Animator::HasParameter(std::string_view name) const
{
    return m_Controller && m_Controller->FindParameter(name) >= 0;
}

void Animator::SetTrigger(std::string_view name)
{
    const int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0)
    {
        // Stays set until a transition with a trigger condition on it starts, or until
        // ResetTrigger, a restart or a new controller clears it.
        m_Parameters[i].Bool = true;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    const int i = Parameter(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (i >= 0)
    {
        m_Parameters[i].Bool = false;
    }
}

void Animator::SetFloat(std::string_view name, float value)
{
    const int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    if (i >= 0)
    {
        m_Parameters[i].Float = value;
    }
}

float Animator::GetFloat(std::string_view name) const
{
    const int i = Parameter(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    return i >= 0 ? m_Parameters[i].Float : 0.0f;
}

void Animator::SetInt(std::string_view name, int value)
{
    const int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    if (i >= 0)
    {
        m_Parameters[i].Int = value;
    }
}

int Animator::GetInt(std::string_view name) const
{
    const int i = Parameter(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    return i >= 0 ? m_Parameters[i].Int : 0;
}

void Animator::SetBool(std::string_view name, bool value)
{
    const int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Bool);
    if (i >= 0)
    {
        m_Parameters[i].Bool = value;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    const int i = Parameter(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    return i >= 0 && m_Parameters[i].Bool;
}

// ---- layers and states ----

int Animator::GetLayerIndex(std::string_view name) const
{
    return m_Controller ? m_Controller->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? m_Layers[layer].Weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    // Layer 0 is refused because SamplePose plays it at full weight whatever is stored.
    if (layer > 0 && layer < LayerCount())
    {
        m_Layers[layer].Weight = Math::Clamp01(weight);
    }
}

void Animator::Play(std::string_view stateName, int layer)
{
    int state = -1;
    if (layer < 0)
    {
        // `layer` follows `i`, so when the loop ends on a match it names the layer that holds the
        // state. A name found in layers 1 and 2 plays in layer 1.
        for (int i = 0; i < LayerCount() && state < 0; ++i)
        {
            state = m_Controller->Layers()[i].FindState(stateName);
            layer = i;
        }
    }
    else if (layer < LayerCount())
    {
        state = m_Controller->Layers()[layer].FindState(stateName);
    }
    if (state < 0)
    {
        Log::Warning("Animator on '{0}': no state '{1}' to play in '{2}'.", GetGameObject().Name(), stateName,
                     m_Controller ? m_Controller->SourceName() : std::string("no controller"));
        return;
    }
    LayerPlayback& lp = m_Layers[layer];
    // Both states of a running blend are left at once, so both are noted for SamplePose to release
    // their curves.
    lp.RestFrom[0] = lp.State;
    lp.RestFrom[1] = lp.Next;
    lp.State = state;
    lp.Time = 0.0;
    lp.Next = -1;
    // Makes events at time 0 due in the next update. Clearing EventState drops events collected
    // but not yet called, and the new Generation stops a loop that is already calling them.
    lp.FreshStart = true;
    lp.EventState = -1;
    ++lp.Generation;
}

const std::string& Animator::GetCurrentStateName(int layer) const
{
    if (layer < 0 || layer >= LayerCount())
    {
        return NoName();
    }
    // During a blend this is still the state being left; GetNextStateName gives the one being
    // entered.
    return m_Controller->Layers()[layer].States[m_Layers[layer].State].Name;
}

const std::string& Animator::GetNextStateName(int layer) const
{
    if (layer < 0 || layer >= LayerCount() || m_Layers[layer].Next < 0)
    {
        return NoName();
    }
    return m_Controller->Layers()[layer].States[m_Layers[layer].Next].Name;
}

bool Animator::IsInState(int layer, std::string_view stateName) const
{
    return layer >= 0 && layer < LayerCount() && GetCurrentStateName(layer) == stateName;
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < LayerCount() && m_Layers[layer].Next >= 0;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const
{
    if (layer < 0 || layer >= LayerCount())
    {
        return 0.0f;
    }
    const LayerPlayback& lp = m_Layers[layer];
    // Time is not wrapped for looping clips, so this grows past 1: 2.5 seconds in a state of
    // length 1 gives 2.5.
    return static_cast<float>(lp.Time / m_Controller->Layers()[layer].States[lp.State].Length());
}

// ---- the update ----

float Animator::StateSpeed(const AnimatorState& state) const
{
    float speed = state.Speed;
    if (state.SpeedParameter >= 0)
    {
        speed *= m_Parameters[state.SpeedParameter].Float;
    }
    // A negative product stops the state instead of playing it backwards: speed 1.5 with a
    // parameter of -1 gives 0. Event times therefore do not run backwards through the state speed.
    return speed > 0.0f ? speed : 0.0f;
}

// Only tests and changes nothing, so a refused transition uses up no trigger. All conditions must
// hold, and an empty list holds. The exit time counts in state lengths: with ExitTime 0.9 and a
// length of 2 seconds it is met from 1.8 seconds on, and stays met in later loops.
bool Animator::CanTake(const AnimatorTransition& t, const AnimatorState& current,
                       const LayerPlayback& lp) const
{
    if (t.HasExitTime && lp.Time / current.Length() < t.ExitTime)
    {
        return false;
    }
    for (const AnimatorCondition& c : t.Conditions)
    {
        const ParameterValue& v = m_Parameters[c.Parameter];
        const bool isInt = m_Controller->Parameters()[c.Parameter].Type == AnimatorParameterType::Int;
        bool holds = false;
        switch (c.Mode)
        {
        case AnimatorConditionMode::Greater:
            holds = isInt ? v.Int > c.IntThreshold : v.Float > c.Threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = isInt ? v.Int < c.IntThreshold : v.Float < c.Threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = v.Int == c.IntThreshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = v.Int != c.IntThreshold;
            break;
        case AnimatorConditionMode::True:
        case AnimatorConditionMode::Trigger:
            holds = v.Bool;
            break;
        case AnimatorConditionMode::False:
            holds = !v.Bool;
            break;
        }
        if (!holds)
        {
            return false;
        }
    }
    return true;
}

void Animator::StartTransition(LayerPlayback& lp, const AnimatorTransition& t)
{
    for (const AnimatorCondition& c : t.Conditions)
    {
        if (c.Mode == AnimatorConditionMode::Trigger)
        {
            // Only marked here. Advance clears the flag after all layers are updated, so one
            // trigger can start a transition in several layers in the same update.
            m_Parameters[c.Parameter].Consumed = true;
        }
    }
    // The events passed in this update came before the transition; they are still due.
    ++lp.Generation;
    lp.FreshStart = true;
    if (t.Duration <= 0.0f)
    {
        // Without a duration the state changes at once and this update's pose already shows the
        // destination at time 0. EventState still names the old state, so its passed events are
        // called.
        lp.RestFrom[0] = lp.State;
        lp.State = t.Destination;
        lp.Time = 0.0;
        return;
    }
    lp.Next = t.Destination;
    lp.NextTime = 0.0;
    lp.Elapsed = 0.0f;
    lp.Duration = t.Duration;
}

// Moves one layer on by dt, notes the stretch of time whose events are due, and starts at most one
// transition. Events are not called here, because the pose has to be written first.
void Animator::UpdateLayer(std::size_t index, float dt)
{
    const AnimatorLayer& layer = m_Controller->Layers()[index];
    LayerPlayback& lp = m_Layers[index];
    const double step = static_cast<double>(dt);

    if (lp.Next >= 0)
    {
        // Blending: both states play on; only the next one's events are due. No other transition
        // starts until the blend has ended.
        lp.Time += step * StateSpeed(layer.States[lp.State]);
        lp.EventState = lp.Next;
        lp.EventFrom = lp.NextTime;
        lp.NextTime += step * StateSpeed(layer.States[lp.Next]);
        lp.EventTo = lp.NextTime;
        lp.EventInclusive = lp.FreshStart;
        lp.FreshStart = false;
        // The blend runs on the animator's time, unaffected by the speed of either state.
        lp.Elapsed += dt;
        if (lp.Elapsed >= lp.Duration)
        {
            // The entered state keeps the time it gathered in the blend. With a duration of 0.25,
            // steps of 0.1 and speed 1, the third update ends the blend at 0.3 and the state goes
            // on from 0.3, not from 0.
            lp.RestFrom[0] = lp.State;
            lp.State = lp.Next;
            lp.Time = lp.NextTime;
            lp.Next = -1;
        }
        return;
    }

    const AnimatorState& current = layer.States[lp.State];
    lp.EventState = lp.State;
    lp.EventFrom = lp.Time;
    lp.Time += step * StateSpeed(current);
    lp.EventTo = lp.Time;
    lp.EventInclusive = lp.FreshStart;
    lp.FreshStart = false;

    // Checked with the time just reached, so an exit time starts its transition in the update
    // that gets there.
    for (const AnimatorTransition& t : layer.AnyStateTransitions)
    {
        // Any-state transitions come before the state's own, and within a list the first that can
        // be taken wins. Without CanTransitionToSelf a condition that stays true would otherwise
        // restart its destination in each update.
        if ((t.CanTransitionToSelf || t.Destination != lp.State) && CanTake(t, current, lp))
        {
            StartTransition(lp, t);
            return;
        }
    }
    for (const AnimatorTransition& t : current.Transitions)
    {
        if (CanTake(t, current, lp))
        {
            StartTransition(lp, t);
            return;
        }
    }
}

// Writes the clip's values at `time` into `out`, at the curve index that TrackCurves gives for
// each track, and flags them in `has`. Other entries of `out` keep stale values, so readers must
// go by the flags. A state without a clip sets nothing.
void Animator::SampleState(const AnimatorState& state, double time, std::vector<CurveValue>& out,
                           std::vector<std::uint8_t>& has)
{
    if (!state.Clip)
    {
        return;
    }
    const float t = state.Clip->LocalTime(time);
    const std::vector<AnimationTrack>& tracks = state.Clip->Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        const std::uint16_t c = state.TrackCurves[i];
        const AnimationTrack& track = tracks[i];
        CurveValue& v = out[c];
        switch (track.Property)
        {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            v.Vector = track.SampleVector(t);
            break;
        case AnimatedProperty::Rotation:
            // Interpolated as Euler degrees first and converted afterwards: halfway between keys
            // at 0 and 360 this gives 180, where blending the two quaternions would not turn at
            // all.
            v.Rotation = Math::Euler(track.SampleVector(t));
            break;
        case AnimatedProperty::Active:
            v.Active = track.SampleActive(t);
            break;
        }
        has[c] = 1;
    }
}

namespace
{
// Moves `a` towards `b` in place. At the ends it copies or leaves the value, which avoids
// rounding. In between, a position going from 0 to 10 at t 0.25 becomes 2.5, and an active flag
// switches over at 0.5.
template <typename V> void Mix(AnimatedProperty property, V& a, const V& b, float t)
{
    if (t >= 1.0f)
    {
        a = b;
        return;
    }
    if (t <= 0.0f)
    {
        return;
    }
    switch (property)
    {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale:
        a.Vector += (b.Vector - a.Vector) * t;
        break;
    case AnimatedProperty::Rotation:
        a.Rotation = glm::slerp(a.Rotation, b.Rotation, t);
        break;
    case AnimatedProperty::Active:
        a.Active = t >= 0.5f ? b.Active : a.Active;
        break;
    }
}
} // namespace

// Builds m_Pose from the rest values upwards, each layer mixing over the result of those below it.
// m_Written marks the curves WritePose may touch; unmarked ones are left to whatever else moves
// the object.
void Animator::SamplePose()
{
    const AnimatorController& c = *m_Controller;
    const std::vector<AnimatorCurve>& curves = c.Curves();
    std::copy(m_Rest.begin(), m_Rest.end(), m_Pose.begin());
    std::fill(m_Written.begin(), m_Written.end(), std::uint8_t{0});

    for (std::size_t li = 0; li < m_Layers.size(); ++li)
    {
        const AnimatorLayer& layer = c.Layers()[li];
        LayerPlayback& lp = m_Layers[li];
        // Done before the weight test, so a layer of weight 0 also releases the curves of states
        // it has left.
        for (int& rest : lp.RestFrom)
        {
            if (rest >= 0)
            {
                for (std::uint16_t curve : layer.States[rest].TrackCurves)
                {
                    m_Written[curve] = 1; // the value below this layer, or the rest value
                }
                rest = -1;
            }
        }
        const float weight = li == 0 ? 1.0f : lp.Weight;
        if (weight <= 0.0f)
        {
            continue;
        }
        const AnimatorState& current = layer.States[lp.State];
        SampleState(current, lp.Time, m_From, m_HasFrom);
        if (lp.Next < 0)
        {
            for (std::uint16_t curve : current.TrackCurves)
            {
                // With a value of 1 from below, 3 from this layer and weight 0.5, the pose becomes
                // 2.
                Mix(curves[curve].Property, m_Pose[curve], m_From[curve], weight);
                m_Written[curve] = 1;
                m_HasFrom[curve] = 0;
            }
            continue;
        }
        const AnimatorState& next = layer.States[lp.Next];
        SampleState(next, lp.NextTime, m_To, m_HasTo);
        const float progress = lp.Duration > 0.0f ? Math::Clamp01(lp.Elapsed / lp.Duration) : 1.0f;
        for (std::uint16_t curve : current.TrackCurves)
        {
            const AnimatedProperty property = curves[curve].Property;
            CurveValue v = m_From[curve];
            // A curve the next state does not animate fades to the value below this layer. The
            // blend is made in a copy, since m_Pose must still hold that lower value when the
            // weight is applied.
            Mix(property, v, m_HasTo[curve] ? m_To[curve] : m_Pose[curve], progress);
            Mix(property, m_Pose[curve], v, weight);
            m_Written[curve] = 1;
        }
        for (std::uint16_t curve : next.TrackCurves)
        {
            // Curves in both states were finished by the loop above; mixing them again would apply
            // the layer's weight twice.
            if (m_HasFrom[curve])
            {
                continue;
            }
            const AnimatedProperty property = curves[curve].Property;
            CurveValue v = m_Pose[curve];
            Mix(property, v, m_To[curve], progress);
            Mix(property, m_Pose[curve], v, weight);
            m_Written[curve] = 1;
        }
        // Resets just the flags this layer set, so the next layer starts with clear ones. It has
        // to wait until the loop over the next state's curves has read m_HasFrom.
        for (std::uint16_t curve : current.TrackCurves)
        {
            m_HasFrom[curve] = 0;
        }
        for (std::uint16_t curve : next.TrackCurves)
        {
            m_HasTo[curve] = 0;
        }
    }
}

// Returns false when an activation callback has destroyed the animator, replaced its controller or
// stopped it, in which case the caller must not go on to events. Values that already match are not
// set again.
bool Animator::WritePose()
{
    const AnimatorController& c = *m_Controller;
    const std::vector<AnimatorCurve>& curves = c.Curves();
    bool anyActive = false;
    for (std::size_t i = 0; i < curves.size(); ++i)
    {
        if (!m_Written[i])
        {
            continue;
        }
        Transform* t = m_Targets[curves[i].Path].Get();
        // Null for a path EnsureBound could not find; its curves are skipped.
        if (!t)
        {
            continue;
        }
        const CurveValue& v = m_Pose[i];
        switch (curves[i].Property)
        {
        case AnimatedProperty::Position:
            if (t->LocalPosition() != v.Vector)
            {
                t->SetLocalPosition(v.Vector);
            }
            break;
        case AnimatedProperty::Rotation:
            if (!NearlyEqual(t->LocalRotation(), v.Rotation))
            {
                t->SetLocalRotation(v.Rotation);
            }
            break;
        case AnimatedProperty::Scale:
            if (t->LocalScale() != v.Vector)
            {
                t->SetLocalScale(v.Vector);
            }
            break;
        case AnimatedProperty::Active:
            anyActive = true;
            break;
        }
    }
    if (!anyActive)
    {
        return true;
    }
    // Last, because it runs the objects' enable and disable callbacks, which may do anything.
    Ref<Animator> self(this);
    const std::uint32_t version = m_ControllerVersion;
    for (std::size_t i = 0; i < curves.size(); ++i)
    {
        if (!m_Written[i] || curves[i].Property != AnimatedProperty::Active)
        {
            continue;
        }
        Transform* t = m_Targets[curves[i].Path].Get();
        if (!t || t->GetGameObject().ActiveSelf() == m_Pose[i].Active)
        {
            continue;
        }
        t->GetGameObject().SetActive(m_Pose[i].Active);
        // `self` is tested first because the members can not be read once the animator is
        // destroyed. The version is tested before the loop touches `curves` again, which belongs
        // to the controller that was current at the start.
        if (!self || m_ControllerVersion != version || !IsLive())
        {
            return false;
        }
    }
    return true;
}

void Animator::Advance(float deltaSeconds)
{
    if (m_Advancing || !m_Controller || m_Controller->IsEmpty() || !IsLive())
    {
        return;
    }
    // Held for the whole update: an event handler may replace the controller or destroy us.
    const std::shared_ptr<const AnimatorController> keep = m_Controller;
    EnsureBound();
    // Blocks a nested Advance from a handler, and the start pose in RefreshRegistration, until
    // this update is over.
    m_Advancing = true;
    const float dt = deltaSeconds * m_Speed;
    for (std::size_t i = 0; i < m_Layers.size(); ++i)
    {
        UpdateLayer(i, dt);
    }
    for (ParameterValue& p : m_Parameters)
    {
        if (p.Consumed)
        {
            p.Bool = false;
            p.Consumed = false;
        }
    }
    SamplePose();
    Ref<Animator> self(this);
    // The pose is written before the events, so handlers see the objects where this update put
    // them.
    if (WritePose())
    {
        FireEvents();
    }
    // If a handler destroyed the animator, there is no member left to reset.
    if (self)
    {
        m_Advancing = false;
    }
}

void Animator::FireEvents()
{
    for (std::size_t li = 0; li < m_Layers.size(); ++li)
    {
        if (!FireLayerEvents(li))
        {
            return;
        }
    }
}

// Calls the events between EventFrom and EventTo on one layer. False means the animator itself can
// not continue, so the remaining layers are skipped; true lets them have their turn.
bool Animator::FireLayerEvents(std::size_t li)
{
    LayerPlayback& lp = m_Layers[li];
    if (lp.EventState < 0)
    {
        return true;
    }
    if (li > 0 && lp.Weight <= 0.0f)
    {
        lp.EventState = -1;
        return true; // a layer that is switched off shows nothing, so it strikes nothing
    }
    const AnimationClip* clip = m_Controller->Layers()[li].States[lp.EventState].Clip.get();
    // Copied out before the first call, because a handler can restart the layer or replace the
    // controller, and `lp` then holds other values or is gone.
    const double from = lp.EventFrom;
    const double to = lp.EventTo;
    const bool inclusive = lp.EventInclusive;
    const std::uint32_t generation = lp.Generation;
    lp.EventState = -1;
    if (!clip || clip->Events().empty() || to < from)
    {
        return true;
    }
    // The clip stays alive while Advance holds the controller, even if a handler replaces it.
    const double length = clip->Duration();
    long long firstPass = 0;
    long long lastPass = 0;
    if (clip->Loop())
    {
        // Passes are counted from the start of the state. With length 1, from 0.9 to 2.1 covers
        // passes 0 to 2, and an event at 0.3 falls at 0.3, 1.3 and 2.3, of which only 1.3 is
        // called.
        firstPass = static_cast<long long>(std::floor(from / length));
        lastPass = static_cast<long long>(std::floor(to / length));
        lastPass = std::min(lastPass, firstPass + MaxPassesPerUpdate - 1);
    }
    Ref<Animator> self(this);
    const std::uint32_t version = m_ControllerVersion;
    const std::vector<AnimationEvent>& events = clip->Events();
    for (long long pass = firstPass; pass <= lastPass; ++pass)
    {
        for (const AnimationEvent& e : events)
        {
            const double at = static_cast<double>(pass) * length + e.Time;
            // Events are sorted by time, so the rest of this pass lies beyond `to` as well.
            if (at > to)
            {
                break;
            }
            // The start is left out because the previous update already called events at exactly
            // that time. After a fresh start there was no such update, so an event at time 0 is
            // let in.
            if (at < from || (at == from && !inclusive))
            {
                continue;
            }
            Dispatch(e, *clip);
            if (!self || m_ControllerVersion != version || !IsLive())
            {
                return false;
            }
            // Looked up again rather than through `lp`, and only after the version test has shown
            // that the layers are still those of this controller.
            if (m_Layers[li].Generation != generation)
            {
                return true; // the clip stopped playing: its later events are not due
            }
        }
    }
    return true;
}

void Animator::Dispatch(const AnimationEvent& e, const AnimationClip& clip)
{
    const ComponentRegistry& registry = GetApplication().Components();
    MethodArgs args;
    args.Float = e.Float;
    args.Float2 = e.Float2;
    args.Int = e.Int;
    args.String = e.String;
    Ref<Animator> self(this);
    GameObject& go = GetGameObject();
    int called = 0;
    // Index loop: a handler may add components. Looked up by the method's own string, so a call
    // builds no text.
    for (std::size_t i = 0; i < go.Components().size(); ++i)
    {
        Component& component = *go.Components()[i];
        ComponentRegistry::Invoker invoker = nullptr;
        // Searches the component's own type first and then its bases, so the method registered
        // nearest to the actual type is called. Each component gets at most one call, and a
        // component of unknown type gets none.
        for (const ComponentRegistry::TypeInfo* type = registry.TypeOf(component); type && !invoker;
             type = type->Base)
        {
            auto it = type->Methods.find(e.Method);
            if (it != type->Methods.end())
            {
                invoker = it->second;
            }
        }
        if (!invoker)
        {
            continue;
        }
        invoker(component, args);
        ++called;
        if (!self)
        {
            return; // the handler destroyed the object (and us with it)
        }
    }
    // Events are told apart by address, which works because clips do not change after parsing.
    // Each event without a receiver is reported once per controller set.
    if (called == 0 && std::find(m_WarnedEvents.begin(), m_WarnedEvents.end(), &e) == m_WarnedEvents.end())
    {
        m_WarnedEvents.push_back(&e);
        Log::Warning("Animator on '{0}': event '{1}' of clip '{2}' has no receiver.", go.Name(), e.Method,
                     clip.Name());
    }
}

// ---- templates ----

void Animator::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    // Starts from the present value and goes through the setter, as `enabled` does below, where
    // SetEnabled also has to update the registration.
    float speed = m_Speed;
    if (Json::Read(fields, "speed", speed, context))
    {
        SetSpeed(speed);
    }
    Json::Read(fields, "applyOnStart", m_ApplyOnStart, context);
    Json::Read(fields, "keepStateOnDisable", m_KeepStateOnDisable, context);
    bool enabled = m_Enabled;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    auto it = fields.find("controller");
    if (it == fields.end())
    {
        return;
    }
    if (it->is_string())
    {
        // Without a system there is no library to load from; OnAddedToObject has already logged
        // that this animator will not play.
        if (m_System)
        {
            SetController(m_System->Library().LoadController(it->get<std::string>()));
        }
        return;
    }
    if (!it->is_object())
    {
        context.Error("field 'controller' should be an asset path or a controller");
        return;
    }
    AnimatorController::ClipResolver clips;
    if (m_System)
    {
        AnimationLibrary& library = m_System->Library();
        clips = [&library](const std::string& path) { return library.LoadClip(path); };
    }
    // An inline controller is parsed for this object alone and not cached, while clips it names by
    // path still come from the library. The composed source name lets its faults be traced to the
    // object.
    SetController(AnimatorController::FromJson(
        *it, fmt::format("{0}: object '{1}': inline controller", context.SourceName(), context.ObjectPath()),
        clips));
}
} // namespace Engine
