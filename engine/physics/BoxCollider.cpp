/*
 * Turns a centre and size in object space into the oriented box that physics uses. The setters and
 * template loading store the values, then report the change through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"

#include <cassert>

namespace Engine
{
void BoxCollider::SetCenter(const Vec3& center)
{
    if (center == m_Center)
    {
        return;
    }
    m_Center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size)
{
    assert(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f && "box size must not be negative");
    // With asserts off, a negative size is mirrored, so the stored size stays non-negative.
    Vec3 s = glm::abs(size);
    if (s == m_Size)
    {
        return;
    }
    m_Size = s;
    ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const
{
    const Transform& t = GetTransform();
    WorldShape w;
    w.Kind = ShapeKind::Box;
    w.Position = t.TransformPoint(m_Center);
    w.Rotation = t.Rotation();
    // A mirrored scale still gives positive extents: size 2 at scale -3 gives 3.
    w.HalfExtents = m_Size * glm::abs(t.LossyScale()) * 0.5f;
    return w;
}

void BoxCollider::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    Collider::Deserialize(fields, context);
    Json::Read(fields, "center", m_Center, context);
    // Read into a copy so that a rejected size leaves the old one in place.
    Vec3 size = m_Size;
    if (Json::Read(fields, "size", size, context))
    {
        if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        {
            context.Error("BoxCollider size must not be negative");
        }
        else
        {
            m_Size = size;
        }
    }
    ShapeChanged();
}
} // namespace Engine
