#pragma once

#include "game/enemies/MonsterBase.h"

namespace Quorvane
{
// The sky monster: a MonsterBase that flies instead of walking the nav mesh and has no animations.
// It cruises between random fly points at CruiseMinHeight..CruiseMaxHeight, easing ElapseFactor of
// the remaining way each second; a fighter above NoticeHeight within its view draws it (at cruising
// height) and it shoots from its weapon points on the attack timer. Ramming the fighter (its trigger
// volume on the root) costs it RamSelfDamage and the fighter RamPlayerDamage, once per show: the
// volume is switched off until the next show. It dies at once: the kill is paid (it does not lower
// the level's count of enemies to kill), an explosion (entity 27, sound 6) is shown and it vanishes.
// Shown in the "Aircraft" group by AircraftExtension::ShowAircraft with an AircraftData; its root is
// tagged "SkyMonster" on every show, so that the fighter's bullets hurt it.
class Aircraft final : public MonsterBase
{
  public:
    static constexpr float CruiseMinHeight = 40.0f;
    static constexpr float CruiseMaxHeight = 60.0f;
    static constexpr float NoticeHeight = 35.0f;
    static constexpr float ElapseFactor = 0.4f;
    static constexpr float ObstacleRay = 5.0f;
    static constexpr int RamSelfDamage = 500;
    static constexpr int RamPlayerDamage = 30;
    static constexpr int ExplosionSoundId = 6;
    static constexpr int ExplosionTypeId = 27;
    static constexpr float ExplosionSurvivalTime = 3.0f;

    bool IsAircraft() const override { return true; }
    bool IsFlicker() const override { return true; }
    bool CountsAsEnemy() const override { return false; }

    // The next destination, its height held to the cruising band.
    void SetClampNextPos(const Engine::Vec3& nextPosition);
    void Patrol() override;
    void ReturnToPatrol() override;
    // Anything within ObstacleRay straight ahead.
    bool HitCollider() override;
    void OnDead(Entity* attacker) override;
    // The explosion: sound 6 and an explosion effect where the sky monster was.
    void Dead();

    void OnTriggerEnter(Engine::Collider& other) override;

  protected:
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    void SetRootCollidersEnabled(bool enabled);

    std::vector<Engine::Collider*> m_ColliderScratch;
};
} // namespace Quorvane
