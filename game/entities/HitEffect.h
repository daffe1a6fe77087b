#pragma once

#include "game/entities/EffectData.h"
#include "game/entities/EffectEntityLogic.h"

namespace Quorvane
{
// The spark where a blow or a bullet lands (group "HitEffect", entity and effect row 24).
class HitEffect : public EffectEntityLogic
{
  protected:
    // Without EffectData: warning "特效数据不存在."; the spark keeps its last lifetime (0 when new,
    // so it hides at its first update).
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    Engine::Ref<EffectData> m_EffectData;
};
} // namespace Quorvane
