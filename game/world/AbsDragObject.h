#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"

namespace Engine
{
class Transform;
}

namespace Quorvane
{
// Turns a target by dragging over a UI area: one degree per pixel, a sideways drag about the
// vertical axis, an upward drag about the X axis, each held within its limit ("maxXAngle",
// "maxYAngle" in the layout). With the default maxXAngle of 0 the target only turns round. The
// store puts one over its free screen area and points it at the store fighter; mouse and touch
// drags arrive through the same pointer events. A target that is gone is simply not turned.
class AbsDragObject final : public Engine::Behaviour, public Engine::IDragHandler
{
  public:
    void SetTarget(Engine::Transform* targeTransform);
    Engine::Transform* Target() const;

    void OnDrag(const Engine::PointerEventData& eventData) override;
    // The turn follows the finger from its first pixel.
    bool UseDragThreshold() const override { return false; }

    // An angle in degrees brought into (-180, 180].
    static float CheckAngle(float value);

    float MaxXAngle() const { return m_MaxXAngle; }
    float MaxYAngle() const { return m_MaxYAngle; }

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    float m_MaxXAngle = 0.0f;
    float m_MaxYAngle = 360.0f;
    Engine::Ref<Engine::Transform> m_Target;
};
} // namespace Quorvane
