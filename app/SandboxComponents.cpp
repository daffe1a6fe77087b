/*
 * Moves a camera rig after a tagged object and hands a tagged object to a minimap. The follow runs
 * in LateUpdate, after the frame's ordinary updates, so it reads where the target ended up.
 */
#include "app/SandboxComponents.h"

#include "engine/app/Application.h"
#include "engine/kits/Minimap.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

#include <cmath>

namespace App
{
void SandboxFollowCamera::LateUpdate()
{
    Engine::GameObject* target = m_Target.Get();
    // The tag is searched again only when the target is gone or inactive; with none found the rig
    // stays put.
    if (!target || !target->ActiveInHierarchy())
    {
        target = GetApplication().FindWithTag(TargetTag);
        m_Target = target;
        if (!target)
        {
            return;
        }
    }
    const Engine::Transform& t = target->GetTransform();
    Engine::Vec3 back = -t.Forward();
    back.y = 0.0f;
    // A target facing straight up or down leaves no horizontal direction, and normalizing that
    // would divide by zero.
    back = Engine::Math::Length(back) > 1e-4f ? Engine::Math::Normalize(back) : Engine::Vec3(0, 0, -1);
    const Engine::Vec3 wanted = t.Position() + back * Distance + Engine::Vec3(0.0f, Height, 0.0f);
    Engine::Transform& self = GetTransform();
    // The first placement jumps all the way. Later the exponential makes easing independent of
    // frame rate: sharpness 6 at 1/60 s moves about 9.5% of the way.
    const float blend = m_Placed ? 1.0f - std::exp(-Sharpness * Time().DeltaTime()) : 1.0f;
    m_Placed = true;
    self.SetPosition(Engine::Math::LerpUnclamped(self.Position(), wanted, blend));
    self.LookAt(t.Position() + Engine::Vec3(0.0f, LookHeight, 0.0f));
}

void SandboxFollowCamera::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Engine::Json::Read(fields, "targetTag", TargetTag, context);
    Engine::Json::Read(fields, "distance", Distance, context);
    Engine::Json::Read(fields, "height", Height, context);
    Engine::Json::Read(fields, "lookHeight", LookHeight, context);
    Engine::Json::Read(fields, "sharpness", Sharpness, context);
}
void SandboxMinimapTarget::Start()
{
    if (auto* minimap = GetGameObject().GetComponentInChildren<Engine::Minimap>(true))
    {
        minimap->SetTarget(GetApplication().FindWithTag(TargetTag));
    }
}

void SandboxMinimapTarget::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Engine::Json::Read(fields, "targetTag", TargetTag, context);
}
} // namespace App
