/*
 * Stores the points of a line with bounds-checked access, converts them to world space on request,
 * and reads points, widths and colours from template fields.
 */
#include "engine/rendering/LineRenderer.h"

#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"

#include <cassert>
#include <nlohmann/json.hpp>

namespace Engine
{
void LineRenderer::SetPosition(std::size_t index, const Vec3& position)
{
    assert(index < m_Points.size() && "LineRenderer::SetPosition past the end; call SetPositionCount first.");
    // With asserts compiled out, a write past the end is dropped, and GetPosition gives the origin
    // instead of reading outside the list.
    if (index < m_Points.size())
    {
        m_Points[index] = position;
    }
}

Vec3 LineRenderer::GetPosition(std::size_t index) const
{
    assert(index < m_Points.size() && "LineRenderer::GetPosition past the end.");
    return index < m_Points.size() ? m_Points[index] : Vec3(0.0f);
}

Vec3 LineRenderer::WorldPosition(std::size_t index) const
{
    const Vec3 p = GetPosition(index);
    return UseWorldSpace ? p : GetTransform().TransformPoint(p);
}

void LineRenderer::Deserialize(const nlohmann::json& fields, TemplateContext& ctx)
{
    Renderer::Deserialize(fields, ctx);
    Json::Read(fields, "worldSpace", UseWorldSpace, ctx);
    // The shared value is applied before the separate ends, so those win: "width" 0.2 with
    // "endWidth" 0 tapers from 0.2 to 0.
    float width = 0.0f;
    if (Json::Read(fields, "width", width, ctx))
    {
        StartWidth = EndWidth = width;
    }
    Json::Read(fields, "startWidth", StartWidth, ctx);
    Json::Read(fields, "endWidth", EndWidth, ctx);
    Color color;
    if (Json::Read(fields, "color", color, ctx))
    {
        StartColor = EndColor = color;
    }
    Json::Read(fields, "startColor", StartColor, ctx);
    Json::Read(fields, "endColor", EndColor, ctx);
    if (auto it = fields.find("points"); it != fields.end())
    {
        // The list is built aside and replaces the old points only if every entry reads well; the
        // first bad one ends the loop. An empty list is valid and clears the line.
        std::vector<Vec3> points;
        bool ok = it->is_array();
        for (std::size_t i = 0; ok && i < it->size(); ++i)
        {
            Vec3 p;
            ok = Json::ReadVec3((*it)[i], p);
            points.push_back(p);
        }
        if (!ok)
        {
            ctx.Error("field 'points' should be a list of [x, y, z]");
        }
        else
        {
            m_Points = std::move(points);
        }
    }
}
} // namespace Engine
