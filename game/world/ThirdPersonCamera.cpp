#include "game/world/ThirdPersonCamera.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "game/entry/Constant.h"

namespace Quorvane
{
void ThirdPersonCamera::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Engine::Json::Read(fields, "targetTag", TargetTag, context);
    Engine::Json::Read(fields, "distance", Distance, context);
    Engine::Json::Read(fields, "height", Height, context);
    Engine::Json::Read(fields, "lookHeight", LookHeight, context);
    Engine::Json::Read(fields, "smoothing", Smoothing, context);
    Engine::Json::Read(fields, "minDistance", MinDistance, context);
}

void ThirdPersonCamera::Start()
{
    const int map = Constant::Layer::MapLayer();
    if (map < 0)
    {
        return;
    }
    std::vector<Engine::Camera*> cameras;
    GetGameObject().GetComponentsInChildren<Engine::Camera>(cameras, true);
    for (Engine::Camera* camera : cameras)
    {
        camera->CullingMask &= ~(1u << map);
    }
}

void ThirdPersonCamera::LateUpdate()
{
    if (!m_Target || !m_Target->ActiveInHierarchy())
    {
        // The fighter of a run is a pooled entity: look again until one is shown.
        m_Target = GetApplication().FindWithTag(TargetTag);
        m_Snapped = false;
        if (!m_Target)
        {
            return;
        }
    }
    const Engine::Transform& target = m_Target->GetTransform();
    Engine::Vec3 forward = target.Forward();
    forward.y = 0.0f;
    forward = Engine::Math::Normalize(forward);
    if (Engine::Math::Length(forward) < 0.5f)
    {
        forward = Engine::Math::Forward;
    }
    const Engine::Vec3 focus = target.Position() + Engine::Vec3(0.0f, LookHeight, 0.0f);
    Engine::Vec3 wanted = target.Position() - forward * Distance + Engine::Vec3(0.0f, Height, 0.0f);

    // Pull in in front of a building that hides the fighter.
    const int building = Constant::Layer::BuildingLayer();
    if (building >= 0)
    {
        const Engine::Vec3 toCamera = wanted - focus;
        const float length = Engine::Math::Length(toCamera);
        Engine::RaycastHit hit;
        if (length > 0.01f && Engine::Physics::Raycast(GetGameObject().GetScene(), focus, toCamera / length, length,
                                                       1u << building, &hit, Engine::QueryTriggers::Ignore))
        {
            const float keep = std::max(hit.Distance - 0.3f, MinDistance);
            wanted = focus + toCamera / length * keep;
        }
    }

    Engine::Transform& rig = GetTransform();
    const float dt = Time().UnscaledDeltaTime();
    const float blend = m_Snapped ? 1.0f - std::exp(-Smoothing * dt) : 1.0f;
    m_Snapped = true;
    const Engine::Vec3 position = Engine::Math::Lerp(rig.Position(), wanted, blend);
    rig.SetPositionAndRotation(position, Engine::Math::LookRotation(focus - position));
}
} // namespace Quorvane
