#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/entities/Entity.h"
#include "game/entities/ImpactData.h"
#include "game/entities/TargetableObjectData.h"
#include "game/entry/Enums.h"

#include <string_view>
#include <vector>

namespace Engine
{
class Renderer;
}

namespace Quorvane
{
// Base of every entity that can be hit and killed: the fighter and every monster, sky monster and
// boss. Holds the show's TargetableObjectData and the run's game mode, and supplies the shared parts
// of taking damage and dying. Owned with its instance by the entity manager, like every Entity.
//
// Damage comes in through ApplyDamage only (the combat rules call it): it shakes the main camera,
// hands the hit points to the subclass's OnApplyDamage and knocks the object down for Back and
// HitTheFly blows. The subclass lowers HP and calls OnDead when it reaches 0.
//
// Routines, all on this object, so hiding the entity ends them: "KnockDownSequence" (restarted by
// every knock-down), "HideEntityDelay" (an enemy's death), which waits for "FlickerCoroutine": 2 s,
// then 2 s of blinking, then the kill is counted ("EnemyCount" - 1), paid (10 coins, 50 for a boss)
// and the entity hidden. An entity hidden earlier (restart, game over) is neither counted nor paid.
//
// Hooks for the classes built on it: IsFlicker (sky monsters skip the blinking), IsBoss (the boss
// reward) and IsIgnoreDefense (the fighter's pickup that ignores defence).
class TargetableObject : public Entity
{
  public:
    static constexpr std::string_view KnockDownRoutineName = "KnockDownSequence";
    static constexpr std::string_view HideEntityDelayRoutineName = "HideEntityDelay";
    static constexpr std::string_view FlickerRoutineName = "FlickerCoroutine";
    static constexpr int EnemyReward = 10;
    static constexpr int BossReward = 50;

    // The data of the current show; null when the show carried another kind of data.
    TargetableObjectData* GetTargetableObjectData() const { return m_TargetableObjectData.Get(); }
    GameMode GetGameMode() const { return m_GameMode; }
    // HP at 0 or below. An object without data counts as dead, so nothing damages it.
    bool IsDead() const;

    // True for objects whose death skips the wait and the blinking.
    virtual bool IsFlicker() const { return false; }
    // Whether the death lowers "EnemyCount", the enemies a level needs killed. True here; sky
    // monsters, which a level shows beside its count, return false (they are still paid).
    virtual bool CountsAsEnemy() const { return true; }
    // Whether the death pays a boss's reward. False here; bosses return true.
    virtual bool IsBoss() const { return false; }
    // Whether this object's blows ignore the target's defence. False here; the fighter returns true
    // while its last pickup was the one that ignores defence.
    virtual bool IsIgnoreDefense() const { return false; }
    // The combat values of this object now.
    virtual ImpactData GetImpactData() const = 0;

    // Does nothing here; subclasses subtract the hit points and react.
    virtual void OnApplyDamage(Entity* attacker, int damageHp, bool isPlayAnimation);
    // The one entry of all damage (attacker may be null). Never changes HP itself.
    virtual void ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force);
    // Starts the death routine when the camp is Enemy; nothing for other camps.
    virtual void OnDead(Entity* attacker);
    // Does nothing here (monsters are pushed away).
    virtual void ForceBack(float force, const Engine::Vec3& center, float radius);
    // Stops a running "KnockDownSequence" and starts a new one with this force.
    virtual void KnockDown(float force);

    // Hides this entity if the entity manager still shows it as this logic; otherwise nothing.
    void HideEntitySafe();
    // The death routine: wait, blink, count, pay, hide (see the class comment).
    Engine::Routine FlickerCoroutine(float delayBeforeStart);

  protected:
    // Keeps the data when it is a TargetableObjectData and reads the run's game mode from the data
    // node "GameMode" (warning "Can not get GameMode:{0}" when it can not, keeping the last one);
    // data of another kind logs "Targetable object data is invalid." and the subclass carries on.
    void OnShow(const Engine::UserData& userData) override;
    // Gives the renderers a death blinked their state from before, so the pooled instance shows whole
    // next time.
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    // Waits one frame here; monsters play their knock-down.
    virtual Engine::Routine KnockDownSequence(float force);

  private:
    Engine::Routine HideEntityDelay();
    void ShakeMainCamera();
    void SetFlickerRenderers(bool enabled);
    void CountAndPay();

    Engine::Ref<TargetableObjectData> m_TargetableObjectData;
    GameMode m_GameMode{};
    struct FlickerRenderer
    {
        Engine::Ref<Engine::Renderer> Renderer;
        bool WasEnabled = true;
    };
    // The blinking body, collected once per death; kept to reuse its storage.
    std::vector<Engine::Renderer*> m_FlickerScratch;
    std::vector<FlickerRenderer> m_FlickerRenderers;
};
} // namespace Quorvane
