#include "game/entities/EffectEntityLogic.h"

namespace Quorvane
{
void EffectEntityLogic::OnShow(const Engine::UserData& userData)
{
    NormalEntityLogic::OnShow(userData);
    m_LifeTimer = 0.0f;
    m_IsHide = false;
}

void EffectEntityLogic::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    NormalEntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_IsHide)
    {
        return;
    }
    // Tested before adding, so a lifetime of 0 hides in the first update.
    if (m_LifeTimer >= m_SurvivalTime)
    {
        m_IsHide = true;
        HideEntitySafe();
        return;
    }
    m_LifeTimer += elapseSeconds;
}
} // namespace Quorvane
