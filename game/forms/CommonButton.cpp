/*
 * Shows the state of a button through the opacity of its CanvasGroup and passes hover and press on
 * to the bound form methods. Enter and exit start timed fades, while press, release and disable
 * set the opacity at once. Awake must run first, as it finds or adds the group.
 */
#include "game/forms/CommonButton.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/CanvasGroup.h"
#include "game/forms/UIExtension.h"

namespace Quorvane
{
void CommonButton::Awake()
{
    m_CanvasGroup = &GetGameObject().GetOrAddComponent<Engine::CanvasGroup>();
}

void CommonButton::SetAlpha(float alpha)
{
    if (Engine::CanvasGroup* group = m_CanvasGroup.Get())
    {
        group->Alpha = alpha;
    }
}

void CommonButton::OnPointerEnter(const Engine::PointerEventData& e)
{
    if (e.Button != Engine::PointerButton::Left)
    {
        return;
    }
    // Ends the fade still running, so a quick enter and exit do not leave two fades writing the
    // same opacity.
    StopAllRoutines();
    StartRoutine("FadeToAlpha", UIExtension::FadeToAlpha(m_CanvasGroup, OnHoverAlpha, FadeTime));
    OnHover.Invoke(*this);
}

void CommonButton::OnPointerExit(const Engine::PointerEventData& e)
{
    if (e.Button != Engine::PointerButton::Left)
    {
        return;
    }
    StopAllRoutines();
    StartRoutine("FadeToAlpha", UIExtension::FadeToAlpha(m_CanvasGroup, 1.0f, FadeTime));
}

void CommonButton::OnPointerDown(const Engine::PointerEventData& e)
{
    if (e.Button != Engine::PointerButton::Left)
    {
        return;
    }
    SetAlpha(OnClickAlpha);
    // Fires on the press, not on the release, so moving off the button before letting go does not
    // cancel the click.
    OnClick.Invoke(*this);
}

void CommonButton::OnPointerUp(const Engine::PointerEventData& e)
{
    if (e.Button != Engine::PointerButton::Left)
    {
        return;
    }
    SetAlpha(OnHoverAlpha);
}

void CommonButton::OnDisable()
{
    SetAlpha(1.0f);
}

void CommonButton::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    bool enabled = true;
    if (Engine::Json::Read(fields, "enabled", enabled, context))
    {
        SetEnabled(enabled);
    }
    OnHover.Read(fields, "onHover", context);
    OnClick.Read(fields, "onClick", context);
}
} // namespace Quorvane
