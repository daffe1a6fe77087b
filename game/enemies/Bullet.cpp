/*
 * Moves a shot along its own forward direction and turns its first valid contact into a hit.
 * OnShow places it at the pose in its data and sets its remaining time, OnUpdate advances it after
 * the base update, and OnTriggerEnter picks the response by camp, tag and layer. Each accepted
 * contact ends in ShowEffectAndHideSelf, which sets the m_IsStopped flag that the movement and
 * trigger code both test.
 */
#include "game/enemies/Bullet.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/AIUtility.h"
#include "game/entities/TargetableObject.h"
#include "game/entry/Constant.h"
#include "game/hud/UiToolTipUtility.h"
#include "game/player/Player.h"

namespace Quorvane
{
void Bullet::OnShow(const Engine::UserData& userData)
{
    EffectEntityLogic::OnShow(userData);
    // The instance is reused, so a flag left from an earlier hit would keep the new shot from
    // moving or hitting.
    m_IsStopped = false;
    m_BulletData = userData.As<BulletData>();
    const BulletData* data = m_BulletData.Get();
    if (data == nullptr)
    {
        Engine::Log::Warning("Bullet data is invalid.");
        m_SurvivalTime = 0.0f;
        return;
    }
    CachedTransform().SetPositionAndRotation(data->Position(), data->Rotation());
    m_SurvivalTime = data->SurvivalTime;
}

void Bullet::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    EffectEntityLogic::OnHide(isShutdown, userData);
}

void Bullet::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    EffectEntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    if (IsHide() || m_IsStopped)
    {
        return;
    }
    Engine::Transform& transform = CachedTransform();
    // Scaling by the elapsed time keeps the speed independent of the frame rate: at 20 units per
    // second, a frame of 0.05 s moves the bullet 1 unit.
    transform.SetPosition(transform.Position() + transform.Forward() * (Speed * elapseSeconds));
}

void Bullet::OnTriggerEnter(Engine::Collider& other)
{
    const BulletData* data = m_BulletData.Get();
    if (data == nullptr || m_IsStopped || IsHide() || !Available())
    {
        return;
    }
    Engine::GameObject& object = other.GetGameObject();
    if (data->Camp == CampType::Enemy)
    {
        if (object.Tag() == Constant::Tag::Player)
        {
            AIUtility::MonsterHitPlayer(data->Monster.Get(), object.GetComponent<TargetableObject>());
            ShowEffectAndHideSelf();
            return;
        }
    }
    else if (data->Camp == CampType::Player)
    {
        if (object.Layer() == Constant::Layer::MonsterLayer())
        {
            if (object.Tag() == Constant::Tag::SkyMonster)
            {
                // The shooter may be gone by now; the bullet still stops.
                if (Player* shooter = data->Player.Get())
                {
                    AIUtility::PlayerAttack(*shooter, object.GetComponent<TargetableObject>());
                }
            }
            else
            {
                UiToolTipUtility::ShowTooltip(this, GroundTargetHint, GroundTargetHintSeconds);
            }
            ShowEffectAndHideSelf();
            return;
        }
    }
    else
    {
        return;
    }
    if (object.Layer() == Constant::Layer::BuildingLayer())
    {
        ShowEffectAndHideSelf();
    }
}

void Bullet::ShowEffectAndHideSelf()
{
    // Set before the spark and the hide, so a further contact that arrives before the hide takes
    // effect returns early in OnTriggerEnter.
    m_IsStopped = true;
    AIUtility::ShowHitEffect(CachedTransform().Position(), m_HitEffectData);
    HideEntitySafe();
}
} // namespace Quorvane
