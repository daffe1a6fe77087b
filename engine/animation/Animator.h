#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AnimationSystem;
class Transform;

// Plays an AnimatorController on its object: keeps the parameter values, runs each layer's state
// machine, writes the clips' poses onto the objects below (bound by path) and calls the clips'
// events on the components of its own object. Owned by its GameObject; advanced once per frame by
// the AnimationSystem (OnAnimate, scaled time × Speed) while enabled on an object active in the
// hierarchy.
//
// One update, in this order:
//   1. time advances on every layer; a blend that reaches its duration ends and its next state
//      becomes current;
//   2. each layer that was not blending takes the first transition that can go with the time just
//      reached (any-state transitions first, then the current state's, in file order); it starts
//      now and its next state plays from the next update. Triggers used by a transition are reset
//      once every layer has been checked, so one trigger may move several layers;
//   3. the pose is written: layers in order, each overriding the ones below, by its weight, on the
//      properties it animates; during a blend the two states' poses are mixed by its progress;
//      properties the new state does not animate return to their rest value (their value when the
//      controller was bound) and are then left alone;
//   4. the events that playback passed are called, layer by layer: those of the current state, or
//      of the next one while blending (the old clip calls nothing more once a transition has
//      begun). An event at time 0 is called when the state starts; a looping clip calls each event
//      on every pass, several times in one long update (up to 256 passes). Layers of weight 0 call
//      none.
// An event calls the method of its name, with its arguments, on every component of the animator's
// object whose type registered that method with the application's ComponentRegistry (the game's
// animation components: "Check4Hit", "AddForce"...); an event nobody receives is logged once.
// An event handler may change parameters, play states, disable, deactivate or destroy the object:
// the events still due from a clip that is no longer playing are dropped, and nothing more is
// called once the animator is gone, disabled or inactive.
//
// Layer and state names are the controller's; a layer index out of range reads as "no state".
class Animator final : public Component
{
  public:
    Animator();
    ~Animator() override;

    // Starts every layer in its default state with default parameter values. Null: nothing plays.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Multiplies the time of every layer and blend (monsters play faster with their move speed).
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed < 0.0f ? 0.0f : speed; }
    // Each time the animator starts (its object becomes active, or it is enabled) it starts afresh:
    // default parameter values and layer weights, every layer in its default state at time 0, and
    // the properties the old states animated back at rest. With KeepStateOnDisable it carries on
    // where it stopped.
    bool KeepStateOnDisable() const { return m_KeepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_KeepStateOnDisable = keep; }
    // Whether the start pose is written at once when the animator starts, instead of at the next
    // animation pass (so an object shown late in a frame is never drawn unposed). On by default.
    bool ApplyOnStart() const { return m_ApplyOnStart; }
    void SetApplyOnStart(bool apply) { m_ApplyOnStart = apply; }

    // Parameters by name. Unknown names are logged once per name and ignored (getters give 0/false).
    bool HasParameter(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(m_Layers.size()); }
    int GetLayerIndex(std::string_view name) const;
    // Weights start at the controller's; the base layer (0) always weighs 1.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Jumps to a state at time 0, ending any blend; the state counts as current at once. Layer -1:
    // the first layer that has a state of that name. An unknown name is logged and ignored.
    void Play(std::string_view stateName, int layer = -1);
    // The current state; while blending, the state being left, until the blend ends.
    const std::string& GetCurrentStateName(int layer) const;
    // The state being blended to; empty when not blending.
    const std::string& GetNextStateName(int layer) const;
    bool IsInState(int layer, std::string_view stateName) const;
    bool IsInTransition(int layer) const;
    // Passes of the current state played so far (1.5: half-way through the second pass).
    float GetCurrentStateNormalizedTime(int layer) const;

    // One update of `deltaSeconds` (before Speed). Called by the AnimationSystem; does nothing
    // while the animator is disabled or its object inactive.
    void Advance(float deltaSeconds);
    // Finds the animated objects again by path (after the hierarchy below changed) and takes their
    // rest values from them as they are now. Binding otherwise happens once per controller, when
    // the animator first starts or updates with it.
    void Rebind();

    // Template fields: "controller" (an asset path or an inline controller), "speed",
    // "applyOnStart", "keepStateOnDisable", "enabled".
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  protected:
    void OnAddedToObject() override;
    void OnActiveInHierarchyChanged(bool active) override;
    void OnRemovedFromObject() override;

  private:
    friend class AnimationSystem;

    struct ParameterValue
    {
        float Float = 0.0f;
        int Int = 0;
        bool Bool = false;     // bools and triggers
        bool Consumed = false; // a trigger used by a transition in this update
    };
    struct LayerPlayback
    {
        int State = 0;
        double Time = 0.0; // seconds into the current state, at its speed, not wrapped
        int Next = -1;     // the state being blended to
        double NextTime = 0.0;
        float Elapsed = 0.0f; // of the blend
        float Duration = 0.0f;
        int RestFrom[2] = {-1, -1}; // states left abruptly: their properties go back to rest once
        float Weight = 1.0f;
        bool FreshStart = true;       // the playing state starts now: its events at 0 are due
        std::uint32_t Generation = 0; // bumped whenever the playing state changes
        // What the last update passed, for the events.
        int EventState = -1;
        double EventFrom = 0.0;
        double EventTo = 0.0;
        bool EventInclusive = false;
    };
    struct CurveValue
    {
        Vec3 Vector{0.0f};
        Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool Active = true;
    };

    bool IsLive() const;
    void RefreshRegistration();
    void ResetPlayback();
    void Restart();
    void EnsureBound();
    int Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b) const;
    void UnknownParameter(std::string_view name) const;
    float StateSpeed(const AnimatorState& state) const;
    bool CanTake(const AnimatorTransition& t, const AnimatorState& current,
                 const LayerPlayback& playback) const;
    void UpdateLayer(std::size_t index, float dt);
    void StartTransition(LayerPlayback& playback, const AnimatorTransition& t);
    void SamplePose();
    void SampleState(const AnimatorState& state, double time, std::vector<CurveValue>& out,
                     std::vector<std::uint8_t>& has);
    bool WritePose();
    void FireEvents();
    bool FireLayerEvents(std::size_t layer);
    void Dispatch(const AnimationEvent& e, const AnimationClip& clip);

    std::shared_ptr<const AnimatorController> m_Controller;
    AnimationSystem* m_System = nullptr;
    int m_SystemIndex = -1;
    float m_Speed = 1.0f;
    bool m_Enabled = true;
    bool m_ApplyOnStart = true;
    bool m_KeepStateOnDisable = false;
    bool m_HasRun = false; // has been live since the controller was set
    bool m_Removed = false;
    bool m_Advancing = false;
    bool m_Bound = false;
    std::uint32_t m_ControllerVersion = 0;

    std::vector<ParameterValue> m_Parameters;
    std::vector<LayerPlayback> m_Layers;

    // Bindings, made once per controller: one target per path, rest value and scratch per curve.
    std::vector<Ref<Transform>> m_Targets;
    std::vector<CurveValue> m_Rest;
    std::vector<CurveValue> m_Pose;
    std::vector<CurveValue> m_From;
    std::vector<CurveValue> m_To;
    std::vector<std::uint8_t> m_Written;
    std::vector<std::uint8_t> m_HasFrom;
    std::vector<std::uint8_t> m_HasTo;

    // Said once each, so a fault in the data does not flood the log every frame.
    mutable std::vector<std::string> m_WarnedParameters;
    std::vector<const AnimationEvent*> m_WarnedEvents;
};
} // namespace Engine
