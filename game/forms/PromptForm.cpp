/*
 * Shows a two-button prompt whose texts and actions arrive through Fill. OnInit keeps the layout's
 * own texts before a fill can overwrite them, and OnClose writes them back and drops the actions.
 * Both buttons go through RunOnce, differing only in which action they hand over and whether the
 * close skips the fade.
 */
#include "game/forms/PromptForm.h"

#include "engine/ui/UIText.h"

#include <utility>

namespace Quorvane
{
namespace
{
std::string TextOf(const Engine::UIText* text)
{
    return text != nullptr ? text->Text() : std::string();
}

void SetText(Engine::UIText* text, std::string_view value)
{
    if (text != nullptr)
    {
        text->SetText(value);
    }
}
} // namespace

void PromptForm::OnInit(const Engine::UserData& userData)
{
    UGuiForm::OnInit(userData);
    m_TipsText = FindWidget<Engine::UIText>("Panel/TipsText");
    m_SureButtonText = FindWidget<Engine::UIText>("Panel/SureBtn/Text");
    if (m_HasCancelText)
    {
        m_CancelButtonText = FindWidget<Engine::UIText>("Panel/CancelBtn/Text");
    }
    // Without a cancel text widget, TextOf yields an empty string and later SetText calls on it do
    // nothing.
    m_LayoutTips = TextOf(m_TipsText.Get());
    m_LayoutSure = TextOf(m_SureButtonText.Get());
    m_LayoutCancel = TextOf(m_CancelButtonText.Get());
}

void PromptForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    UGuiForm::OnClose(isShutdown, userData);
    // The actions may hold on to the opener: they go with the open that brought them.
    m_SureBtnEvent = nullptr;
    m_CancelBtnEvent = nullptr;
    RestoreLayoutTexts();
}

void PromptForm::RestoreLayoutTexts()
{
    SetText(m_TipsText.Get(), m_LayoutTips);
    SetText(m_SureButtonText.Get(), m_LayoutSure);
    SetText(m_CancelButtonText.Get(), m_LayoutCancel);
}

void PromptForm::Fill(std::string_view tips, std::string_view sureBtnText, std::function<void()> sureBtnEvent,
                      std::string_view cancelBtnText, std::function<void()> cancelBtnEvent)
{
    SetText(m_TipsText.Get(), tips);
    SetText(m_SureButtonText.Get(), sureBtnText);
    SetText(m_CancelButtonText.Get(), cancelBtnText);
    m_SureBtnEvent = std::move(sureBtnEvent);
    m_CancelBtnEvent = std::move(cancelBtnEvent);
}

void PromptForm::OnSureBtnClick()
{
    RunOnce(m_SureBtnEvent, false);
}

void PromptForm::OnCancelBtnClick()
{
    RunOnce(m_CancelBtnEvent, true);
}

void PromptForm::RunOnce(std::function<void()>& action, bool ignoreFade)
{
    PlayUISound(ClickUISoundId);
    // Taken out first: a second press during the fade-out must not run it again.
    std::function<void()> taken = std::move(action);
    // Both are cleared, so pressing one button also uses up the other's action. The explicit null
    // matters because a moved-from std::function is left in an unspecified state.
    m_SureBtnEvent = nullptr;
    m_CancelBtnEvent = nullptr;
    const Engine::Ref<PromptForm> self(this);
    // The local keeps the callable alive if the action closes this form and OnClose empties the
    // members. Availability is checked afterwards, so a form the action already closed is not
    // closed again.
    if (taken)
    {
        taken();
    }
    if (self && Available())
    {
        Close(ignoreFade);
    }
}
} // namespace Quorvane
