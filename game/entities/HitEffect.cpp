/*
 * Shows a spark at a world position for as long as its data says. OnShow only supplies the values;
 * the inherited OnUpdate does the counting and the hiding.
 */
#include "game/entities/HitEffect.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace Quorvane
{
void HitEffect::OnShow(const Engine::UserData& userData)
{
    EffectEntityLogic::OnShow(userData);
    m_EffectData = userData.As<EffectData>();
    EffectData* data = m_EffectData.Get();
    if (data == nullptr)
    {
        Engine::Log::Warning("特效数据不存在.");
        return;
    }
    // The base OnShow restarts the timer but leaves the lifetime alone, so a reused spark needs it
    // set again here.
    m_SurvivalTime = data->SurvivalTime();
    // Only the position is rewritten in world space; the rotation stays the local one from
    // Entity::OnShow.
    CachedTransform().SetPosition(data->Position());
}

void HitEffect::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    EffectEntityLogic::OnHide(isShutdown, userData);
}

void HitEffect::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    EffectEntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}
} // namespace Quorvane
