#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{
class Animator;
class UIImage;
class UIText;
} // namespace Engine

namespace Quorvane
{
// The cooldown overlay of a skill or transformation button: a filled image over the button that
// shrinks from full to empty while the skill cools down and catches touches meanwhile, a countdown
// text, and a ready flash (the state "SkillBtnEffect" of the animator on the child "Effect") when it
// ends. Owned by the overlay object; the game form drives it by calling OnUpdate every frame.
//
// Awake (first activation) finds the image on its own object, the first text below it and the
// animator on "Effect"; any of them may be missing and is then left alone.
class SkillCd final : public Engine::Behaviour
{
  public:
    static constexpr float DefaultSkillCdTime = 8.0f;
    static constexpr std::string_view ReadyStateName = "SkillBtnEffect";

    // Starts the cooldown; nothing while one runs.
    void OnBtnClick();
    // Advances the cooldown by the scaled frame time (a paused game freezes it).
    void OnUpdate();
    // Clears the overlay at once, without the ready flash; SkillCdTimer keeps its value.
    void Reset();

    float SkillCdTime() const { return m_SkillCdTime; }
    void SetSkillCdTime(float seconds) { m_SkillCdTime = seconds; }
    float SkillCdTimer() const { return m_SkillCdTimer; }
    bool IsSkillCool() const { return m_IsSkillCool; }

    void Awake() override;
    // Field: "skillCdTime" (seconds).
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    void SetCountdownText(float seconds);
    void SetTextEnabled(bool enabled);
    void SetCatchesTouches(bool catches);

    Engine::Ref<Engine::UIImage> m_SkillCdImage;
    Engine::Ref<Engine::UIText> m_SkillCdText;
    Engine::Ref<Engine::Animator> m_SkillCdCompleteImage;
    float m_SkillCdTime = DefaultSkillCdTime;
    float m_SkillCdTimer = 0.0f;
    bool m_IsSkillCool = false;
};
} // namespace Quorvane
