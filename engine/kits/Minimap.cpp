/*
 * Places the minimap's view above a target and gives the point the map is centred on. LateUpdate
 * writes this object's own transform from the target's, and does nothing without a target or with
 * FollowTarget off.
 */
#include "engine/kits/Minimap.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

namespace Engine
{
Vec3 Minimap::ViewCenter() const
{
    // Uses the target whether or not FollowTarget is on.
    if (const GameObject* target = m_Target.Get())
    {
        return target->GetTransform().Position();
    }
    return GetTransform().Position();
}

void Minimap::LateUpdate()
{
    const GameObject* target = m_Target.Get();
    if (!FollowTarget || !target)
    {
        return;
    }
    const Transform& t = target->GetTransform();
    // A yaw of 0 keeps north up; the pitch of 90 below looks straight down.
    const float yaw = RotateWithTarget ? t.EulerAngles().y : 0.0f;
    GetTransform().SetPositionAndRotation(t.Position() + Vec3(0.0f, Height, 0.0f),
                                          Math::Euler(90.0f, yaw, 0.0f));
}

void Minimap::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    bool enabled = true;
    if (Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    Json::Read(fields, "viewSize", ViewSize, context);
    Json::Read(fields, "height", Height, context);
    Json::Read(fields, "follow", FollowTarget, context);
    Json::Read(fields, "rotateWithTarget", RotateWithTarget, context);
    Json::Read(fields, "mapLayer", MapLayer, context);
    // A size of 0 or less is reported and replaced by the default.
    if (ViewSize <= 0.0f)
    {
        context.Error("field 'viewSize' must be positive");
        ViewSize = 40.0f;
    }
}
} // namespace Engine
