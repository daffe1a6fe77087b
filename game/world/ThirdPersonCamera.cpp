#include "game/world/ThirdPersonCamera.h"

#include "engine/app/Application.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "game/entry/Constant.h"

#include <algorithm>
#include <cmath>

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
    Engine::Json::Read(fields, "cameraRadius", CameraRadius, context);
    Engine::Json::Read(fields, "wallMargin", WallMargin, context);
    Engine::Json::Read(fields, "returnSpeed", ReturnSpeed, context);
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

float ThirdPersonCamera::ClearLength(const Engine::Vec3& focus, const Engine::Vec3& direction, float length)
{
    const int building = Constant::Layer::BuildingLayer();
    Engine::PhysicsSystem* physics = GetApplication().GetSubsystem<Engine::PhysicsSystem>();
    Engine::PhysicsWorld* world = physics ? physics->WorldFor(GetGameObject().GetScene()) : nullptr;
    if (building < 0 || world == nullptr || length < 0.01f)
    {
        return length;
    }
    // A sweep rather than a ray: a ray grazing a corner leaves the near plane inside the wall.
    // Surfaces the sphere only slides along or moves away from (the street below) do not count.
    const Engine::PhysicsWorld::SweepResult hit =
        world->SweepCapsule(CameraRadius, 0.0f, focus, focus + direction * length, 1u << building, nullptr);
    if (!hit.Hit)
    {
        return length;
    }
    return std::max(hit.Distance - WallMargin, std::min(MinDistance, length));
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
    const Engine::Vec3 wanted = target.Position() - forward * Distance + Engine::Vec3(0.0f, Height, 0.0f);

    const float dt = Time().UnscaledDeltaTime();
    m_Follow = m_Snapped ? Engine::Math::Lerp(m_Follow, wanted, 1.0f - std::exp(-Smoothing * dt)) : wanted;

    // The wall test is made on the trailing follow point, where the rig really goes: when the
    // fighter turns a corner the follow point swings through the block that the wanted one skirts.
    const Engine::Vec3 boom = m_Follow - focus;
    const float length = Engine::Math::Length(boom);
    const Engine::Vec3 direction = length > 1e-4f ? boom / length : -forward;
    const float pullIn = length - ClearLength(focus, direction, length);
    if (!m_Snapped || pullIn >= m_PullIn)
    {
        m_PullIn = pullIn;
    }
    else
    {
        m_PullIn = Engine::Math::Lerp(m_PullIn, pullIn, 1.0f - std::exp(-ReturnSpeed * dt));
        if (m_PullIn - pullIn < 1e-3f)
        {
            m_PullIn = pullIn;
        }
    }
    m_Snapped = true;

    const Engine::Vec3 position = focus + direction * (length - m_PullIn);
    Engine::Transform& rig = GetTransform();
    rig.SetPositionAndRotation(position, Engine::Math::LookRotation(focus - position));
}
} // namespace Quorvane
