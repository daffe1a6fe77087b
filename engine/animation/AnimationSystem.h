#pragma once

#include "engine/animation/AnimationLibrary.h"
#include "engine/app/Subsystem.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace Engine
{
class Animator;

// Advances every live Animator (enabled, on an object active in the hierarchy) once per frame in
// OnAnimate, in the order they went live, and owns the library their controllers and clips are
// loaded from. One per Application, made by RegisterEngineSubsystems; it outlives every scene.
//
// Animators that go live during the pass (an event handler activating an object) first play in the
// next frame; animators that stop during it are skipped from then on.
class AnimationSystem final : public Subsystem
{
  public:
    explicit AnimationSystem(const std::filesystem::path& contentRoot = {}) : m_Library(contentRoot) {}
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    AnimationLibrary& Library() { return m_Library; }
    std::size_t LiveAnimatorCount() const { return m_Count; }

    void OnAnimate(float dt) override;

  private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Compact();

    AnimationLibrary m_Library;
    std::vector<Animator*> m_Animators; // null: stopped during a pass, removed at the next compaction
    std::size_t m_Count = 0;
    bool m_NeedsCompact = false;
};
} // namespace Engine
