#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/entities/ICanAttackedObject.h"

#include <string_view>

namespace Engine
{
class Rigidbody;
}

namespace Quorvane
{
// A fire hydrant of the street. A player's blow, the fighter touching it (tag "Player" or
// "PlayerBody") or a monster walking into it (its trigger volume) turns it into a free physical
// object and opens its "Fountain" child; a second time changes nothing more. Scene data, owned by
// its object.
class Fireplug final : public Engine::Behaviour, public ICanAttackedObject
{
  public:
    static constexpr std::string_view FountainName = "Fountain";

    // Template field "force"; the hydrant pushes nothing.
    float Force = 140.0f;

    Engine::Rigidbody* Body() const { return m_Rigidbody.Get(); }

    void Init() override {}
    void OnAttacked(Engine::Transform& attackerTransform) override;

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    void Burst();

    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
};
} // namespace Quorvane
