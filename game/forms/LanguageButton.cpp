/*
 * Keeps the label in step with the current language by comparing that language on every update
 * with the last one shown, so a change made elsewhere reaches the label too.
 */
#include "game/forms/LanguageButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIText.h"
#include "framework/localization/LocalizationManager.h"
#include "game/entry/GameEntry.h"
#include "game/forms/UiTextLanguage.h"

namespace Quorvane
{
void LanguageButton::Awake()
{
    m_Label = GetGameObject().GetComponentInChildren<Engine::UIText>(true);
}

void LanguageButton::OnLanguageBtnClick()
{
    if (!GameEntry::IsReady())
    {
        return;
    }
    UiTextLanguage::Choose(UiTextLanguage::Next(GameEntry::Localization().GetLanguage()));
    RefreshLabel();
}

void LanguageButton::Update()
{
    // m_Shown starts as Unspecified, so the first update with the game ready and a real language
    // fills the label.
    if (GameEntry::IsReady() && GameEntry::Localization().GetLanguage() != m_Shown)
    {
        RefreshLabel();
    }
}

void LanguageButton::RefreshLabel()
{
    m_Shown = GameEntry::Localization().GetLanguage();
    if (Engine::UIText* label = m_Label.Get())
    {
        label->SetText(UiTextLanguage::OwnName(m_Shown));
    }
}
} // namespace Quorvane
