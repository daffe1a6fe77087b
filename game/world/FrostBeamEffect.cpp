/*
 * Casts a ray each frame and passes the hit distance to SetPosition, which gives the line, the
 * impact parts and the trigger box one common length. Awake looks the parts up once and has to run
 * before OnEnable places them. A part that is missing or later destroyed is skipped, and the
 * others still move.
 */
#include "game/world/FrostBeamEffect.h"

#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/entry/Constant.h"

#include <algorithm>

namespace Quorvane
{
void FrostBeamEffect::Awake()
{
    m_MaxDis = DefaultMaxDistance;
    Engine::GameObject& root = GetGameObject();
    if (Engine::GameObject* beam = root.Find(BeamName))
    {
        m_FrostBeam = beam->GetComponent<Engine::LineRenderer>();
        m_BoxCollider = beam->GetComponent<Engine::BoxCollider>();
    }
    // Names and slots share an index, so FrostBeamImpact(i) is the part called ImpactNames[i], or
    // null if it was not found.
    for (std::size_t i = 0; i < ImpactNames.size(); ++i)
    {
        Engine::GameObject* part = root.Find(ImpactNames[i]);
        m_FrostBeamImpact[i] = part == nullptr ? nullptr : &part->GetTransform();
    }
}

void FrostBeamEffect::OnEnable()
{
    SetPosition(m_MaxDis);
}

void FrostBeamEffect::OnDisable()
{
    SetPosition(m_MaxDis);
}

void FrostBeamEffect::Update()
{
    const Engine::Transform& self = GetTransform();
    m_RayOrigin = self.Position();
    m_RayDirection = Engine::Math::Normalize(self.Forward());
    const int building = Constant::Layer::BuildingLayer();
    const int monster = Constant::Layer::MonsterLayer();
    std::uint32_t mask = 0;
    // Each layer index becomes one bit: layers 8 and 9 would give 256 | 512 = 768. A negative
    // index adds no bit, since shifting by it is undefined.
    mask |= building >= 0 ? 1u << building : 0u;
    mask |= monster >= 0 ? 1u << monster : 0u;
    Engine::RaycastHit hit;
    // Solid things only: the beam's own trigger volume and other triggers do not stop it.
    if (Engine::Physics::Raycast(GetGameObject().GetScene(), m_RayOrigin, m_RayDirection, m_MaxDis, mask,
                                 &hit, Engine::QueryTriggers::Ignore))
    {
        m_HitInfo = hit;
        SetPosition(std::min(hit.Distance, m_MaxDis));
    }
}

void FrostBeamEffect::SetPosition(float dis)
{
    // The line ends where the impact is, also at full reach before anything was hit.
    if (Engine::LineRenderer* line = m_FrostBeam.Get())
    {
        // Point 1 must exist before it is written; point 0, the near end, is left alone.
        if (line->PositionCount() < 2)
        {
            line->SetPositionCount(2);
        }
        line->SetPosition(1, Engine::Vec3(0.0f, 0.0f, dis));
    }
    for (const Engine::Ref<Engine::Transform>& part : m_FrostBeamImpact)
    {
        if (Engine::Transform* t = part.Get())
        {
            t->SetLocalPosition(Engine::Vec3(0.0f, 0.0f, dis));
        }
    }
    if (Engine::BoxCollider* box = m_BoxCollider.Get())
    {
        // A box grows both ways from its centre, so half the length puts its near face at the
        // root: dis 20 gives centre 10 and a span of 0 to 20.
        box->SetCenter(Engine::Vec3(0.0f, 0.0f, dis * 0.5f));
        box->SetSize(Engine::Vec3(1.0f, 1.0f, dis));
    }
}
} // namespace Quorvane
