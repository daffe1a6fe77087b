#pragma once

#include "engine/rendering/Renderer.h"

#include <vector>

namespace Engine
{
// A strip through points (beams, trails, aim lines), drawn facing the camera, its width and colour
// blended from start to end. Points are in world space, or in the object's local space when
// UseWorldSpace is off (then the line moves with its object).
class LineRenderer final : public Renderer
{
  public:
    LineRenderer() : Renderer(RendererKind::Line) {}

    bool UseWorldSpace = true;
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    Color StartColor{1.0f};
    Color EndColor{1.0f};

    std::size_t PositionCount() const { return m_Points.size(); }
    // New points are at the origin.
    void SetPositionCount(std::size_t count) { m_Points.resize(count, Vec3(0.0f)); }
    // Index must be below PositionCount().
    void SetPosition(std::size_t index, const Vec3& position);
    Vec3 GetPosition(std::size_t index) const;
    void SetPositions(std::vector<Vec3> points) { m_Points = std::move(points); }
    const std::vector<Vec3>& Positions() const { return m_Points; }
    // Point `index` in world space, whatever the line's space.
    Vec3 WorldPosition(std::size_t index) const;

    // Renderer fields, and "points" ([[x, y, z], ...]), "worldSpace", "width" (both ends),
    // "startWidth", "endWidth", "color" (both ends), "startColor", "endColor".
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    std::vector<Vec3> m_Points;
};
} // namespace Engine
