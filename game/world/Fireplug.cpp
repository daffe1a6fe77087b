/*
 * Leads two triggers, a blow and a touch, into the same Burst, which can run repeatedly because
 * each of its steps leaves an already burst hydrant as it is.
 */
#include "game/world/Fireplug.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "game/entry/Constant.h"

namespace Quorvane
{
void Fireplug::Start()
{
    m_Rigidbody = GetComponent<Engine::Rigidbody>();
}

void Fireplug::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "force", Force, context);
}

void Fireplug::OnAttacked(Engine::Transform& /*attackerTransform*/)
{
    Burst();
}

void Fireplug::OnTriggerEnter(Engine::Collider& other)
{
    const Engine::GameObject& object = other.GetGameObject();
    const std::string& tag = object.Tag();
    // A negative layer index counts as no layer, so only the two tags can match then.
    const int monsterLayer = Constant::Layer::MonsterLayer();
    if (tag == Constant::Tag::Player || tag == Constant::Tag::PlayerBody ||
        (monsterLayer >= 0 && object.Layer() == monsterLayer))
    {
        Burst();
    }
}

void Fireplug::Burst()
{
    // A body found by Start is kept unchanged; otherwise GetOrAddComponent reuses one added since,
    // or one present before Start ran, instead of adding a second.
    if (m_Rigidbody.Get() == nullptr)
    {
        m_Rigidbody = &GetGameObject().GetOrAddComponent<Engine::Rigidbody>();
    }
    if (Engine::GameObject* fountain = GetGameObject().Find(FountainName))
    {
        fountain->SetActive(true);
    }
}
} // namespace Quorvane
