/*
 * Keeps a sphere's centre and radius in object space, calls ShapeChanged when they are set to new
 * values or read from a template, and derives the world shape from the transform on request.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>
#include <cassert>

namespace Engine
{
void SphereCollider::SetCenter(const Vec3& center)
{
    if (center == m_Center)
    {
        return;
    }
    m_Center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    assert(radius >= 0.0f && "sphere radius must not be negative");
    radius = std::max(radius, 0.0f);
    if (radius == m_Radius)
    {
        return;
    }
    m_Radius = radius;
    ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const
{
    const Transform& t = GetTransform();
    Vec3 s = glm::abs(t.LossyScale());
    WorldShape w;
    w.Kind = ShapeKind::Sphere;
    w.Position = t.TransformPoint(m_Center);
    w.Rotation = t.Rotation();
    // The absolute scale keeps a mirrored object from getting a negative radius: radius 0.5 under
    // scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    w.Radius = m_Radius * std::max({s.x, s.y, s.z});
    return w;
}

void SphereCollider::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    Collider::Deserialize(fields, context);
    Json::Read(fields, "center", m_Center, context);
    // Read into a local first, so that a negative value is reported and the old radius stays.
    float radius = m_Radius;
    if (Json::Read(fields, "radius", radius, context))
    {
        if (radius < 0.0f)
        {
            context.Error("SphereCollider radius must not be negative");
        }
        else
        {
            m_Radius = radius;
        }
    }
    ShapeChanged();
}
} // namespace Engine
