#include "game/world/AbsDragObject.h"

#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>

namespace Quorvane
{
void AbsDragObject::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Engine::Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "maxXAngle", m_MaxXAngle, context);
    Engine::Json::Read(fields, "maxYAngle", m_MaxYAngle, context);
}

void AbsDragObject::SetTarget(Engine::Transform* targeTransform)
{
    m_Target = targeTransform;
}

Engine::Transform* AbsDragObject::Target() const
{
    return m_Target.Get();
}

float AbsDragObject::CheckAngle(float value)
{
    const float shifted = value - 180.0f;
    return shifted > 0.0f ? shifted - 180.0f : shifted + 180.0f;
}

void AbsDragObject::OnDrag(const Engine::PointerEventData& eventData)
{
    Engine::Transform* target = m_Target.Get();
    if (target == nullptr)
    {
        return;
    }
    // A sideways drag turns about Y, an upward one tilts about X. Dragging right turns the target
    // to its left, as if the finger pushed its front round.
    const Engine::Vec2 d{eventData.Delta.y, eventData.Delta.x};
    const Engine::Vec3 angles = target->EulerAngles();
    const float x = std::clamp(CheckAngle(angles.x) + d.x, -m_MaxXAngle, m_MaxXAngle);
    const float y = std::clamp(CheckAngle(angles.y) + d.y, -m_MaxYAngle, m_MaxYAngle);
    target->SetEulerAngles({x, y, 0.0f});
}
} // namespace Quorvane
