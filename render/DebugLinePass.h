#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <span>
#include <string>

namespace Render
{
// One end of a debug line, in world space.
struct DebugLineVertex
{
    Engine::Vec3 Position{0.0f};
    Engine::Color Colour{1.0f};
};

// Developer lines (the nav mesh, colliders, triggers, agent paths) drawn into a picture the scene
// renderer has just drawn, tested against its depth through the same camera: what stands in front
// of a line hides it, and the hidden parts show only faintly (HiddenAlpha of their alpha), so a wall
// is no longer crossed by lines at full strength. Each end is pulled DepthNudge metres towards the
// eye, so a line lying on a surface (the nav mesh on a road) is not lost in it. Two draw calls; the
// vertex buffer is reused, so a steady set of lines allocates nothing. Create and destroy it with
// its GLContext current.
class DebugLinePass
{
  public:
    static constexpr float HiddenAlpha = 0.2f;
    static constexpr float DepthNudge = 0.05f;

    // nullptr and `error` when the shaders do not build.
    static std::unique_ptr<DebugLinePass> Create(std::string& error);
    ~DebugLinePass();
    DebugLinePass(const DebugLinePass&) = delete;
    DebugLinePass& operator=(const DebugLinePass&) = delete;

    // Segments as pairs of vertices into `framebuffer` (width x height), whose depth buffer holds the
    // scene as seen through `viewProjection` from `eye`.
    void Draw(std::span<const DebugLineVertex> segments, const Engine::Mat4& viewProjection,
              const Engine::Vec3& eye, unsigned framebuffer, int width, int height);
    int LastDrawCalls() const { return m_DrawCalls; }

  private:
    struct Impl;
    DebugLinePass();

    std::unique_ptr<Impl> m_Impl;
    int m_DrawCalls = 0;
};
} // namespace Render
