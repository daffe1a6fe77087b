#pragma once

#include "engine/physics/Collider.h"

namespace Engine
{
// A capsule collider: Height end to end (caps included) along the Direction axis of the object
// (0 = x, 1 = y, 2 = z), Radius around it, centred on Center (object space). The axis scale
// stretches the height, the larger of the other two the radius.
class CapsuleCollider final : public Collider
{
  public:
    const Vec3& Center() const { return m_Center; }
    void SetCenter(const Vec3& center);
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float Height() const { return m_Height; }
    void SetHeight(float height);
    int Direction() const { return m_Direction; }
    void SetDirection(int axis);

    WorldShape ComputeWorldShape() const override;
    // Template fields: "center", "radius", "height", "direction" (and those of Collider).
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    Vec3 m_Center{0.0f};
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};
} // namespace Engine
