#pragma once

#include "engine/core/Object.h"
#include "game/enemies/BossSkillData.h"
#include "game/entities/NormalEntityLogic.h"

namespace Quorvane
{
// A skill visual: shown at its data's start position, it follows its parent's world position (not
// its rotation) for SkillTime seconds and then hides itself, at the end of the frame in which that
// time is passed. Shown in the "BossSkill" group by BossExtension::ShowBossSkill, by a boss using
// its skill and by a pickup being picked up; like every NormalEntityLogic it also vanishes when a
// run is lost, won or restarted. Owned with its instance by the entity manager.
class BossSkill : public NormalEntityLogic
{
  public:
    BossSkillData* SkillData() const { return m_SkillData.Get(); }
    float LifeTime() const { return m_LifeTime; }

  protected:
    // Without BossSkillData: warning, and the visual hides at its first update. With a parent the
    // visual is put on it at once, so that it never shows a frame at its start position first.
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    void FollowParent();

    Engine::Ref<BossSkillData> m_SkillData;
    float m_LifeTime = 0.0f;
};
} // namespace Quorvane
