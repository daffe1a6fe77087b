#pragma once

#include "tools/entitygen/JsonText.h"

#include <string>
#include <utility>
#include <vector>

namespace Tools::EntityGen
{
// A clip event as the clip file writes it: the method and its optional float arguments.
struct ClipEvent
{
    double Time = 0.0;
    std::string Method;
    int FloatCount = 0; // 0, 1 or 2
    double Float = 0.0;
    double Float2 = 0.0;
};

// An animation clip being built: key-frame tracks on paths below the animator and timed events.
// Times are in clip seconds.
class ClipBuilder
{
  public:
    using VectorKeys = std::vector<std::pair<double, V3>>;
    using FlagKeys = std::vector<std::pair<double, bool>>;

    ClipBuilder(std::string name, double duration, bool loop)
        : m_Name(std::move(name)), m_Duration(duration), m_Loop(loop)
    {
    }

    ClipBuilder& Rotation(const std::string& path, VectorKeys keys)
    {
        return Keys(path, "rotation", std::move(keys));
    }
    ClipBuilder& Position(const std::string& path, VectorKeys keys)
    {
        return Keys(path, "position", std::move(keys));
    }
    ClipBuilder& Scale(const std::string& path, VectorKeys keys)
    {
        return Keys(path, "scale", std::move(keys));
    }
    ClipBuilder& Active(const std::string& path, FlagKeys keys);

    ClipBuilder& Event(double time, const std::string& method);
    ClipBuilder& Event(double time, const std::string& method, double value);
    ClipBuilder& Event(double time, const std::string& method, double value, double value2);

    // The same clip with every time multiplied by `factor` (clips of monsters are played faster
    // with their move speed, so they are authored slower by the same factor).
    ClipBuilder Stretched(double factor) const;

    const std::string& Name() const { return m_Name; }
    double Duration() const { return m_Duration; }
    bool Loop() const { return m_Loop; }
    // In time order.
    const std::vector<ClipEvent>& Events() const { return m_Events; }
    // Paths the clip moves.
    std::vector<std::string> Paths() const;

    Json ToJson() const;

  private:
    struct Track
    {
        std::string Path;
        std::string Property;
        VectorKeys Vectors;
        FlagKeys Flags;
    };
    ClipBuilder& Keys(const std::string& path, const std::string& property, VectorKeys keys);
    ClipBuilder& AddEvent(ClipEvent e);

    std::string m_Name;
    double m_Duration;
    bool m_Loop;
    std::vector<Track> m_Tracks;
    std::vector<ClipEvent> m_Events;
};

// A condition of a transition: a trigger, or a float compared with a threshold.
struct Condition
{
    std::string Parameter;
    std::string Mode = "trigger"; // "trigger", "greater", "less"
    double Threshold = 0.0;
};

struct Transition
{
    std::string To;
    std::vector<Condition> Conditions;
    bool HasExitTime = false;
    double ExitTime = 1.0;
    double Duration = 0.0;
    bool CanTransitionToSelf = false; // any-state transitions only

    // Taken when the trigger is set.
    static Transition OnTrigger(std::string to, std::string trigger, double duration = 0.1);
    // Taken when a parameter meets a condition ("greater" or "less" than its threshold).
    static Transition OnCondition(std::string to, Condition condition, double duration = 0.2);
    // Taken once the state has played `exitTime` passes (and the conditions, if any, hold).
    static Transition AfterTime(std::string to, double exitTime, double duration = 0.15);
    Transition& When(Condition condition);
};

struct StateDesc
{
    std::string Name;
    std::string ClipPath; // empty: the state animates nothing
    std::vector<Transition> Transitions;
};

struct LayerDesc
{
    std::string Name;
    double Weight = 1.0;
    std::string DefaultState;
    std::vector<StateDesc> States;
    std::vector<Transition> AnyState;

    StateDesc& Add(std::string name, std::string clipPath = {});
    StateDesc& State(const std::string& name);
};

// An animator controller being built: parameters and layers of states.
class ControllerBuilder
{
  public:
    ControllerBuilder& Float(const std::string& name);
    ControllerBuilder& Trigger(const std::string& name);
    LayerDesc& AddLayer(std::string name, std::string defaultState);

    const std::vector<std::pair<std::string, std::string>>& Parameters() const { return m_Parameters; }
    const std::vector<LayerDesc>& Layers() const { return m_Layers; }
    Json ToJson() const;

  private:
    std::vector<std::pair<std::string, std::string>> m_Parameters; // name, type
    std::vector<LayerDesc> m_Layers;
};
} // namespace Tools::EntityGen
