#pragma once

#include "game/entities/CarBoomEffectData.h"
#include "game/entities/EffectEntityLogic.h"

namespace Quorvane
{
// The explosion a destroyed sky monster leaves (group "Boom", entity row 27).
class CarBoomEffect : public EffectEntityLogic
{
  protected:
    // Takes world position, world rotation and lifetime from the CarBoomEffectData. Without it:
    // warning "特效数据不存在." and the explosion expires with its last lifetime, like an empty spark.
    void OnShow(const Engine::UserData& userData) override;

  private:
    Engine::Ref<CarBoomEffectData> m_BulletData;
};
} // namespace Quorvane
