/*
 * Puts the explosion at the world pose its data carries and hands over the lifetime that the
 * countdown inherited from EffectEntityLogic runs against before hiding the entity.
 */
#include "game/entities/CarBoomEffect.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace Quorvane
{
void CarBoomEffect::OnShow(const Engine::UserData& userData)
{
    EffectEntityLogic::OnShow(userData);
    m_BulletData = userData.As<CarBoomEffectData>();
    CarBoomEffectData* data = m_BulletData.Get();
    if (data == nullptr)
    {
        Engine::Log::Warning("特效数据不存在.");
        return;
    }
    // Entity::OnShow applied the same values as a local pose; writing them again in world space
    // makes them hold whatever parent the root has.
    CachedTransform().SetPositionAndRotation(data->Position(), data->Rotation());
    m_SurvivalTime = data->SurvivalTime;
}
} // namespace Quorvane
