#pragma once

#include "engine/app/Subsystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{
class Application;
class Transform;

// Names one running tween; reads as finished once it ended or was killed, even if its slot was
// reused.
struct TweenHandle
{
    std::uint32_t Slot = ~0u;
    std::uint32_t Generation = 0;
};

// The tweening kit: timed motions of transforms, advanced after LateUpdate in scaled time (a time
// scale of 0 freezes them).
//
// ShakePosition jitters a transform's local position around where it rests: `vibrato` shakes per
// second, each to a random point of at most `strength` (per axis, fading out towards the end), each
// turned from the previous by 180° ± `randomness` degrees; it ends exactly at the rest position.
// Shakes of one transform add up, so several may run side by side; a position that someone else
// writes meanwhile becomes the new rest. When a shake ends its completion runs, after the transform
// is back at rest (minus the shakes still running). A shake whose transform is destroyed ends
// without its completion.
//
// No allocation per frame; a completion whose captures do not fit std::function's small buffer
// allocates once when the shake starts.
class Tween final : public Subsystem
{
  public:
    explicit Tween(Application& app);
    ~Tween() override;

    TweenHandle ShakePosition(Transform& target, float duration, const Vec3& strength, int vibrato = 10,
                              float randomness = 90.0f, std::function<void()> onComplete = {});

    bool IsRunning(TweenHandle handle) const;
    // Ends a tween now, putting its transform back; its completion runs only when `complete`.
    void Kill(TweenHandle handle, bool complete = false);
    void KillAll(const Transform& target, bool complete = false);
    std::size_t RunningCount() const { return m_Running; }

    void OnLateUpdate(float dt) override;

  private:
    struct Shake
    {
        bool Active = false;
        std::uint32_t Generation = 0;
        Ref<Transform> Target;
        float Duration = 0.0f;
        float Elapsed = 0.0f;
        Vec3 Strength{0.0f};
        float Randomness = 0.0f;
        int Segments = 1;
        int Segment = 0;
        float Angle = 0.0f;
        Vec3 From{0.0f};
        Vec3 To{0.0f};
        Vec3 Offset{0.0f};
        std::function<void()> OnComplete;
    };
    struct Rest
    {
        Ref<Transform> Target;
        Vec3 Position{0.0f}; // where the transform rests without shakes
        Vec3 LastSet{0.0f};  // what we wrote last, to notice writes of others
    };

    void PickTarget(Shake& s);
    Rest* FindRest(const Transform* target);
    void ApplyOffsets();
    void Finish(Shake& s, bool runCompletion);
    void RunCompletions();

    Application& m_App;
    std::vector<Shake> m_Shakes;
    std::vector<Rest> m_Rests;
    std::vector<std::function<void()>> m_Completions;
    std::size_t m_Running = 0;
    bool m_Completing = false;
};
} // namespace Engine
