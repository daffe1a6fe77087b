/*
 * Finds the object's rigid body once at start and turns a blow into a sound and a push on that
 * body.
 */
#include "game/world/TrafficLight.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"

namespace Quorvane
{
void TrafficLight::Start()
{
    m_Rigidbody = GetComponent<Engine::Rigidbody>();
}

void TrafficLight::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "force", Force, context);
}

void TrafficLight::OnAttacked(Engine::Transform& attackerTransform)
{
    SoundExtension::PlaySoundWav(GameEntry::Sound(), CrashSoundId);
    // The reference is still empty if Start found no body. The one added here is stored, so later
    // blows push the same body.
    if (m_Rigidbody.Get() == nullptr)
    {
        m_Rigidbody = &GetGameObject().GetOrAddComponent<Engine::Rigidbody>();
    }
    // Towards the attacker, not away from it.
    m_Rigidbody->AddForce(-attackerTransform.Forward() * Force, Engine::ForceMode::Force);
}
} // namespace Quorvane
