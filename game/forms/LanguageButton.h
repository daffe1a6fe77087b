#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/localization/Language.h"

namespace Engine
{
class UIText;
}

namespace Quorvane
{
// The menu's language control: its label names the current language in that language, and a
// press ("OnLanguageBtnClick") steps to the next one the game speaks, stores it and shows the UI
// in it at once (UiTextLanguage). On the control's object; the label is its first text below it.
class LanguageButton final : public Engine::Behaviour
{
  public:
    void OnLanguageBtnClick();

    void Awake() override;
    void Update() override;

  private:
    void RefreshLabel();

    Engine::Ref<Engine::UIText> m_Label;
    Framework::Language m_Shown = Framework::Language::Unspecified;
};
} // namespace Quorvane
