#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace Quorvane
{
// Removes its own object Lifetime seconds (game time) after the object first becomes active: for
// effect parts that outlive the effect that threw them. Deactivating the object first calls the
// removal off. Scene and asset data, owned by its object.
class Destroy final : public Engine::Behaviour
{
  public:
    // Template field "lifetime".
    float Lifetime = 2.0f;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    Engine::Routine DestroyLater();
};
} // namespace Quorvane
