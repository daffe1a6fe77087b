#pragma once

#include "engine/physics/Collider.h"

namespace Engine
{
// A sphere collider of Radius around Center (object space); the largest scale axis scales it.
class SphereCollider final : public Collider
{
  public:
    const Vec3& Center() const { return m_Center; }
    void SetCenter(const Vec3& center);
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

    WorldShape ComputeWorldShape() const override;
    // Template fields: "center", "radius" (and those of Collider).
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    Vec3 m_Center{0.0f};
    float m_Radius = 0.5f;
};
} // namespace Engine
