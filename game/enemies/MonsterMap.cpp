#include "game/enemies/MonsterMap.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"
#include "game/entry/Constant.h"

namespace Quorvane
{
void MonsterMap::Awake()
{
    Engine::Transform& self = GetTransform();
    m_Parent = self.Parent();
    m_HadOwner = self.Parent() != nullptr;
    m_MaxDis = m_MaxDis / 5.0f;
    Engine::GameObject* camera = GetApplication().FindWithTag(Constant::Tag::MiniMapCamera);
    m_Target = camera ? &camera->GetTransform() : nullptr;
    m_TargetPosition.y = self.Position().y;
}

void MonsterMap::Update()
{
    Engine::Transform* target = m_Target.Get();
    Engine::Transform* owner = m_Parent.Get();
    if (!owner && m_HadOwner && GetTransform().Parent() == nullptr)
    {
        // Pinned when its owner was destroyed (a pool releasing the instance): nothing would ever
        // take it back, so it goes too instead of staying on the minimap's edge.
        m_HadOwner = false;
        GetApplication().Destroy(GetGameObject());
        return;
    }
    if (!target || !owner)
    {
        return;
    }
    m_TargetPosition = target->Position();
    const Engine::Vec3 ownerPosition = owner->Position();
    const float distance = Engine::Math::Distance(ownerPosition, m_TargetPosition);
    if (distance > m_MaxDis)
    {
        Engine::Transform& self = GetTransform();
        if (self.Parent() != nullptr)
        {
            self.SetParent(nullptr, true);
        }
        Engine::Vec3 pinned = m_TargetPosition + (ownerPosition - m_TargetPosition) * (m_MaxDis / distance);
        pinned.y = self.Position().y;
        self.SetPosition(pinned);
    }
    else
    {
        Reset();
    }
}

void MonsterMap::Reset()
{
    Engine::Transform* owner = m_Parent.Get();
    if (!owner)
    {
        return;
    }
    Engine::Transform& self = GetTransform();
    if (self.Parent() != owner)
    {
        self.SetParent(owner, true);
    }
    self.SetLocalPosition(Engine::Vec3(0.0f));
}

bool MonsterMap::IsPinned() const
{
    return m_Parent && GetTransform().Parent() != m_Parent.Get();
}

void MonsterMap::OnDestroy()
{
    // Only a marker removed from a living object is put back; when the object itself or its owner
    // goes away there is nothing left behind.
    Engine::Transform* owner = m_Parent.Get();
    if (owner && !owner->GetGameObject().IsDestroying() && !GetGameObject().IsDestroying())
    {
        Reset();
    }
}

void MonsterMap::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "maxDistance", m_MaxDis, context);
}
} // namespace Quorvane
