/*
 * Runs a skill visual as a timer over the data it was shown with. OnShow takes the data and
 * restarts the timer, each update then either copies the parent's position or asks for the hide,
 * and OnHide lets go of the data.
 */
#include "game/enemies/BossSkill.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace Quorvane
{
void BossSkill::OnShow(const Engine::UserData& userData)
{
    NormalEntityLogic::OnShow(userData);
    m_SkillData = userData.As<BossSkillData>();
    m_LifeTime = 0.0f;
    const BossSkillData* data = m_SkillData.Get();
    if (data == nullptr)
    {
        Engine::Log::Warning("Boss skill '{0}' was shown without skill data; it hides at once.", Name());
        return;
    }
    CachedTransform().SetPosition(data->StartPosition);
    FollowParent();
}

void BossSkill::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    NormalEntityLogic::OnHide(isShutdown, userData);
    m_SkillData.Reset();
}

void BossSkill::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    NormalEntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    const BossSkillData* data = m_SkillData.Get();
    if (data != nullptr && m_LifeTime < data->SkillTime)
    {
        // The time is tested before it is added, so the visual hides one update after passing
        // SkillTime: with 1.0 s and frames of 0.4 s it reaches 1.2 in the third update and hides
        // in the fourth.
        m_LifeTime += elapseSeconds;
        FollowParent();
        return;
    }
    m_LifeTime = 0.0f;
    HideEntitySafe();
}

void BossSkill::FollowParent()
{
    const BossSkillData* data = m_SkillData.Get();
    if (data == nullptr)
    {
        return;
    }
    if (const Engine::Transform* parent = data->Parent.Get())
    {
        CachedTransform().SetPosition(parent->Position());
    }
}
} // namespace Quorvane
