#pragma once

#include "game/entities/NormalEntityLogic.h"

namespace Quorvane
{
// Base of short-lived effects (hit sparks, explosions, bullets): hides the entity in the first
// update that starts with at least SurvivalTime seconds of game time shown. The clock is scaled time,
// so a paused game stops it. Subclasses set m_SurvivalTime in their OnShow.
class EffectEntityLogic : public NormalEntityLogic
{
  public:
    float LifeTimer() const { return m_LifeTimer; }
    bool IsHide() const { return m_IsHide; }
    float SurvivalTime() const { return m_SurvivalTime; }

  protected:
    void OnShow(const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    float m_SurvivalTime = 0.0f;

  private:
    float m_LifeTimer = 0.0f;
    bool m_IsHide = false;
};
} // namespace Quorvane
