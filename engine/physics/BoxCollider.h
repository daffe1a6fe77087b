#pragma once

#include "engine/physics/Collider.h"

namespace Engine
{
// A box collider: Size along the object's axes around Center (both in the object's local space).
// Changing them at run time reshapes the collider at once.
class BoxCollider final : public Collider
{
  public:
    const Vec3& Center() const { return m_Center; }
    void SetCenter(const Vec3& center);
    const Vec3& Size() const { return m_Size; }
    void SetSize(const Vec3& size);

    WorldShape ComputeWorldShape() const override;
    // Template fields: "center", "size" (and those of Collider).
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    Vec3 m_Center{0.0f};
    Vec3 m_Size{1.0f};
};
} // namespace Engine
