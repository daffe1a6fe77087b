#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "game/entities/ICanAttackedObject.h"

namespace Engine
{
class Rigidbody;
}

namespace Quorvane
{
// A traffic light of the street. A player's blow knocks it over: the crash (sound 11), a rigid body
// when it has none, and a one-off force of Force against the attacker's facing, so it falls towards
// whoever hit it. Scene data, owned by its object.
class TrafficLight final : public Engine::Behaviour, public ICanAttackedObject
{
  public:
    static constexpr int CrashSoundId = 11;

    // Template field "force".
    float Force = 140.0f;

    Engine::Rigidbody* Body() const { return m_Rigidbody.Get(); }

    void Init() override {}
    void OnAttacked(Engine::Transform& attackerTransform) override;

    void Start() override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
};
} // namespace Quorvane
