#pragma once

#include "engine/core/Object.h"
#include "game/forms/UGuiForm.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine
{
class UIText;
}

namespace Quorvane
{
// A prompt dialog: a message and a sure and a cancel button, filled by its opener from the opener's
// handler of the form-opened event. Until it is filled it shows the texts of its layout and has no
// actions; a close forgets the actions and puts the layout texts back, so a reused instance starts
// clean. Pooled by the form manager like every form.
//
// Layout paths (from the form's root): "Panel/TipsText", "Panel/SureBtn/Text" and, where the cancel
// button has a text of the opener's, "Panel/CancelBtn/Text"; the buttons call OnSureBtnClick and
// OnCancelBtnClick.
class PromptForm : public UGuiForm
{
  public:
    // Click sound, the sure action, then a fading close.
    void OnSureBtnClick();
    // Click sound, the cancel action, then an immediate close.
    void OnCancelBtnClick();

  protected:
    explicit PromptForm(bool hasCancelText) : m_HasCancelText(hasCancelText) {}

    // The actions run once, on the first button pressed; either may be empty. The cancel text is
    // ignored by a layout without one.
    void Fill(std::string_view tips, std::string_view sureBtnText, std::function<void()> sureBtnEvent,
              std::string_view cancelBtnText, std::function<void()> cancelBtnEvent);

    void OnInit(const Engine::UserData& userData) override;
    void OnClose(bool isShutdown, const Engine::UserData& userData) override;

  private:
    void RestoreLayoutTexts();
    void RunOnce(std::function<void()>& action, bool ignoreFade);

    bool m_HasCancelText = false;
    Engine::Ref<Engine::UIText> m_TipsText;
    Engine::Ref<Engine::UIText> m_SureButtonText;
    Engine::Ref<Engine::UIText> m_CancelButtonText;
    std::string m_LayoutTips;
    std::string m_LayoutSure;
    std::string m_LayoutCancel;
    std::function<void()> m_SureBtnEvent;
    std::function<void()> m_CancelBtnEvent;
};
} // namespace Quorvane
