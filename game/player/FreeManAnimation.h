#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/entities/ICanAttackedObject.h"

#include <string_view>
#include <vector>

namespace Engine
{
class Animator;
class Renderer;
} // namespace Engine

namespace Quorvane
{
// A civilian of the city. Sits on the civilian's model, beside its animator; the model's parent is
// the walker, which carries the path walk (PathFollower) and the box collider on the "FreeMan" layer
// that the fighter's area blows find. Part of the map's scene, not an entity.
//
// A blow makes it cry out (HitTooltip, "Hit2", a spark 1.6 m up, sound 8 or 10) and stop walking for
// good; DeathDelayTime seconds after the last blow the run pays PenaltySeconds (AttackFreeManEventArgs,
// queued) and the model goes out. The hit clip's "Death" event meanwhile turns the walker's collider
// off (later blows miss it) and blinks the body away 2 s later; the walker is destroyed once the
// blinking is over and no penalty is pending, so every civilian hit costs the run exactly once.
// Main thread only.
class FreeManAnimation final : public Engine::Behaviour, public ICanAttackedObject
{
  public:
    static constexpr std::string_view HitTooltip = "英雄~不要伤及无辜呀~！";
    static constexpr float HitTooltipSeconds = 5.0f;
    static constexpr std::string_view HitTrigger = "Hit2";
    static constexpr float SparkHeight = 1.6f;
    static constexpr int ManSoundId = 8;
    static constexpr int WomanSoundId = 10;
    static constexpr float PenaltySeconds = 5.0f;
    static constexpr float BlinkDelay = 2.0f;
    static constexpr std::string_view FlickerRoutineName = "FlickerCoroutine";

    // Seconds from the last blow to the penalty (template field "deathDelayTime").
    float DeathDelayTime = 5.0f;
    // The voice: a man's cry, or a woman's (template field "isMan").
    bool IsMan = true;

    float DeathTimer() const { return m_DeathTimer; }
    bool IsDeath() const { return m_IsDeath; }
    Engine::Animator* GetAnimator() const { return m_Animator.Get(); }

    void Init() override {}
    void OnAttacked(Engine::Transform& attackerTransform) override;
    // The hit clip's event: the walker's collider off, then the blinking. Nothing without a collider.
    void Death();
    // The clip event of the same name; the civilian has no footsteps.
    void PlaySFX() {}
    Engine::Routine FlickerCoroutine(float delayBeforeStart);

    void Awake() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    Engine::GameObject* Walker() const;
    void SetRenderers(bool enabled);

    Engine::Ref<Engine::Animator> m_Animator;
    float m_DeathTimer = 0.0f;
    bool m_IsDeath = false;
    std::vector<Engine::Ref<Engine::Renderer>> m_Renderers;
    std::vector<Engine::Renderer*> m_RendererScratch;
};
} // namespace Quorvane
