/*
 * Runs one button's cooldown as a countdown from m_SkillCdTime to zero, mirrored in the image's
 * fill and the text. OnBtnClick starts it, OnUpdate advances it and ends it with the ready flash,
 * and Reset ends it without one. m_IsSkillCool is true while the countdown runs, not when the
 * skill is ready, and it gates both the start and the advance.
 */
#include "game/hud/SkillCd.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <fmt/format.h>
#include <iterator>

namespace Quorvane
{
void SkillCd::Awake()
{
    Engine::GameObject& self = GetGameObject();
    m_SkillCdImage = self.GetComponent<Engine::UIImage>();
    m_SkillCdText = self.GetComponentInChildren<Engine::UIText>(true);
    Engine::GameObject* effect = self.Find("Effect");
    m_SkillCdCompleteImage = effect ? effect->GetComponent<Engine::Animator>() : nullptr;
}

void SkillCd::OnBtnClick()
{
    if (m_IsSkillCool)
    {
        return;
    }
    m_SkillCdTimer = m_SkillCdTime;
    SetCatchesTouches(true);
    if (Engine::UIImage* image = m_SkillCdImage.Get())
    {
        image->SetFillAmount(1.0f);
    }
    m_IsSkillCool = true;
    SetTextEnabled(true);
    SetCountdownText(m_SkillCdTime);
}

void SkillCd::OnUpdate()
{
    if (!m_IsSkillCool)
    {
        return;
    }
    m_SkillCdTimer -= Time().DeltaTime();
    if (Engine::UIImage* image = m_SkillCdImage.Get())
    {
        // The fill is the share of time left: 2 s of 8 s gives 0.25. The test avoids dividing by a
        // zero duration.
        image->SetFillAmount(m_SkillCdTime > 0.0f ? m_SkillCdTimer / m_SkillCdTime : 0.0f);
    }
    // On the last frame the timer can already be below zero, but the text is disabled later in
    // this same call.
    SetCountdownText(m_SkillCdTimer);
    if (m_SkillCdTimer <= 0.0f)
    {
        if (Engine::Animator* flash = m_SkillCdCompleteImage.Get())
        {
            flash->Play(ReadyStateName);
        }
        SetCatchesTouches(false);
        SetTextEnabled(false);
        m_IsSkillCool = false;
    }
}

void SkillCd::Reset()
{
    if (Engine::UIImage* image = m_SkillCdImage.Get())
    {
        image->SetFillAmount(0.0f);
    }
    SetCatchesTouches(false);
    SetTextEnabled(false);
    m_IsSkillCool = false;
}

void SkillCd::SetCountdownText(float seconds)
{
    if (Engine::UIText* text = m_SkillCdText.Get())
    {
        // One decimal place; formatted into a stack buffer so the countdown allocates nothing.
        char buffer[32];
        // The write stops at the buffer's size and out points just past the last character stored,
        // so the view built from it needs no terminator.
        const auto end = fmt::format_to_n(buffer, std::size(buffer), "{:.1f}", seconds).out;
        text->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
}

void SkillCd::SetTextEnabled(bool enabled)
{
    if (Engine::UIText* text = m_SkillCdText.Get())
    {
        text->SetEnabled(enabled);
    }
}

void SkillCd::SetCatchesTouches(bool catches)
{
    if (Engine::UIImage* image = m_SkillCdImage.Get())
    {
        image->RaycastTarget = catches;
    }
}

void SkillCd::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "skillCdTime", m_SkillCdTime, context);
}
} // namespace Quorvane
