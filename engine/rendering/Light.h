#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine
{
class RenderWorld;
enum class LightType
{
    Directional, // shines along its object's forward
    Point,       // from its object's position, out to Range
};

// A light of the scene. The main directional light (RenderWorld::MainLight) also carries the
// scene's ambient colour. Registered with the RenderWorld for its whole life.
class Light final : public Component
{
  public:
    ~Light() override;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsActive() const { return m_Enabled && IsActiveInHierarchy(); }

    LightType Type = LightType::Directional;
    Color LightColor{1.0f, 0.96f, 0.88f, 1.0f};
    float Intensity = 1.0f;
    float Range = 10.0f;
    Color Ambient{0.35f, 0.4f, 0.5f, 1.0f};

    Vec3 Direction() const;

    // Fields: "enabled", "lightType" ("directional" or "point"), "color", "intensity", "range", "ambient".
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  protected:
    void OnAddedToObject() override;
    void OnRemovedFromObject() override;

  private:
    bool m_Enabled = true;
    RenderWorld* m_World = nullptr;
};
} // namespace Engine
