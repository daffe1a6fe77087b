#pragma once

#include "engine/core/Object.h"
#include "game/enemies/BulletData.h"
#include "game/entities/EffectEntityLogic.h"

#include <memory>
#include <vector>

namespace Engine
{
class Collider;
}

namespace Quorvane
{
class EffectData;

// A shot in flight (group "Bullet"): flies straight along its own forward at Speed for the data's
// SurvivalTime, then vanishes. It acts on the first suitable thing its trigger volume meets and
// stops there with a hit spark:
//   - an enemy bullet hurts the collider tagged "Player" (the combat rules' monster blow) and
//     passes through everything else but buildings;
//   - a player bullet hurts what is tagged "SkyMonster" on the monster layer; any other monster
//     only gets the hint that ground targets can not be hurt from the air;
//   - either stops at the building layer; a bullet of another camp meets nothing else.
// One bullet acts at most once per show, even when it touches two colliders in the same physics
// step. Owned with its instance by the entity manager and reused from the "Bullet" pool; like every
// NormalEntityLogic it is hidden when a run ends or restarts.
class Bullet : public EffectEntityLogic
{
  public:
    static constexpr float Speed = 20.0f;
    static constexpr std::string_view GroundTargetHint =
        "战机状态中无法对陆地目标造成伤害,请变身后再进行攻击~";
    static constexpr float GroundTargetHintSeconds = 5.0f;

    // The data of the current show, or null.
    BulletData* GetBulletData() const { return m_BulletData.Get(); }
    // The bullet has met its target or a building this show.
    bool IsStopped() const { return m_IsStopped; }

    void OnTriggerEnter(Engine::Collider& other) override;

  protected:
    // Without BulletData the bullet is hidden at its first update.
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    // A hit spark where the bullet is, then the bullet is hidden.
    void ShowEffectAndHideSelf();

    Engine::Ref<BulletData> m_BulletData;
    bool m_IsStopped = false;
    std::vector<std::shared_ptr<EffectData>> m_HitEffectData;
};
} // namespace Quorvane
