#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{
class Material;
}

namespace Quorvane
{
// Scrolls the main texture of one material of the renderer on its object diagonally, MoveSpeed
// texture units a second along both axes (the renderer's own copy, so other users of the material
// keep still). Scene data, owned by its object.
class MainTextureOffset final : public Engine::Behaviour
{
  public:
    // Template fields "moveSpeed" and "materialIndex".
    float MoveSpeed = 0.1f;
    int MaterialIndex = 0;

    Engine::Material* Target() const { return m_Target.Get(); }

    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    Engine::Ref<Engine::Material> m_Target;
};
} // namespace Quorvane
