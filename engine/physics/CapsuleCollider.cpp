/*
 * Describes a capsule by centre, radius, full height and axis, and converts it to the world
 * capsule that physics uses. The setters correct out-of-range values and call ShapeChanged only on
 * a real change. Template loading reports such values as errors, keeps the old ones, and calls
 * ShapeChanged once at the end.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>
#include <cassert>

namespace Engine
{
void CapsuleCollider::SetCenter(const Vec3& center)
{
    if (center == m_Center)
    {
        return;
    }
    m_Center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius)
{
    assert(radius >= 0.0f && "capsule radius must not be negative");
    radius = std::max(radius, 0.0f);
    if (radius == m_Radius)
    {
        return;
    }
    m_Radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    assert(height >= 0.0f && "capsule height must not be negative");
    height = std::max(height, 0.0f);
    if (height == m_Height)
    {
        return;
    }
    m_Height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis)
{
    assert(axis >= 0 && axis <= 2 && "capsule direction is 0 (x), 1 (y) or 2 (z)");
    // The direction later indexes the scale vector, so it must stay within 0 to 2 even with
    // asserts off.
    axis = std::clamp(axis, 0, 2);
    if (axis == m_Direction)
    {
        return;
    }
    m_Direction = axis;
    ShapeChanged();
}

WorldShape CapsuleCollider::ComputeWorldShape() const
{
    const Transform& t = GetTransform();
    Vec3 s = glm::abs(t.LossyScale());
    float axisScale = s[m_Direction];
    // The modulo picks the two axes across the capsule: for direction 1 these are 2 and 0.
    float radiusScale = std::max(s[(m_Direction + 1) % 3], s[(m_Direction + 2) % 3]);
    WorldShape w;
    w.Kind = ShapeKind::Capsule;
    w.Position = t.TransformPoint(m_Center);
    // The world shape always runs along its own y axis; turn it onto the chosen axis.
    Quat toAxis{1.0f, 0.0f, 0.0f, 0.0f};
    if (m_Direction == 0)
    {
        // A turn of -90 degrees about z carries +y onto +x.
        toAxis = glm::angleAxis(-Math::Pi * 0.5f, Vec3(0.0f, 0.0f, 1.0f));
    }
    else if (m_Direction == 2)
    {
        // A turn of +90 degrees about x carries +y onto +z.
        toAxis = glm::angleAxis(Math::Pi * 0.5f, Vec3(1.0f, 0.0f, 0.0f));
    }
    // The rightmost rotation applies first: onto the chosen axis, then with the object.
    w.Rotation = t.Rotation() * toAxis;
    w.Radius = m_Radius * radiusScale;
    // Half the straight part, without the caps: height 2 and radius 0.5 at scale 1 give 0.5. A
    // height below twice the radius gives 0, a sphere.
    w.HalfHeight = std::max(0.0f, m_Height * axisScale * 0.5f - w.Radius);
    return w;
}

void CapsuleCollider::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    Collider::Deserialize(fields, context);
    Json::Read(fields, "center", m_Center, context);
    float value = 0.0f;
    if (Json::Read(fields, "radius", value, context))
    {
        if (value < 0.0f)
            context.Error("CapsuleCollider radius must not be negative");
        else
            m_Radius = value;
    }
    if (Json::Read(fields, "height", value, context))
    {
        if (value < 0.0f)
            context.Error("CapsuleCollider height must not be negative");
        else
            m_Height = value;
    }
    int direction = m_Direction;
    if (Json::Read(fields, "direction", direction, context))
    {
        if (direction < 0 || direction > 2)
            context.Error("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z)");
        else
            m_Direction = direction;
    }
    ShapeChanged();
}
} // namespace Engine
