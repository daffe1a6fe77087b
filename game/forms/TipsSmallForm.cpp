/*
 * Works as the prompt in TipsForm.cpp does, but handles no text for the cancel button. The
 * layout's message and sure text are saved at init, replaced by Refresh and restored on close,
 * while the two actions live from Refresh to the first press or the close.
 */
#include "game/forms/TipsSmallForm.h"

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

void TipsSmallForm::OnInit(const Engine::UserData& userData)
{
    UGuiForm::OnInit(userData);
    m_TipsText = FindWidget<Engine::UIText>("Panel/TipsText");
    m_SureButtonText = FindWidget<Engine::UIText>("Panel/SureBtn/Text");
    // Saved while the widgets still show the authored texts; a missing widget saves as an empty
    // string.
    m_LayoutTips = TextOf(m_TipsText.Get());
    m_LayoutSure = TextOf(m_SureButtonText.Get());
}

void TipsSmallForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    UGuiForm::OnClose(isShutdown, userData);
    // The actions may hold on to the opener: they go with the open that brought them.
    m_SureBtnEvent = nullptr;
    m_CancelBtnEvent = nullptr;
    RestoreLayoutTexts();
}

void TipsSmallForm::RestoreLayoutTexts()
{
    SetText(m_TipsText.Get(), m_LayoutTips);
    SetText(m_SureButtonText.Get(), m_LayoutSure);
}

// Replaces the texts and both actions together, so none of an earlier filling remains. An empty
// action is allowed and makes its button a plain close.
void TipsSmallForm::Refresh(std::string_view tips, std::string_view sureBtnText, std::function<void()> sureBtnEvent,
                            std::function<void()> cancelBtnEvent)
{
    SetText(m_TipsText.Get(), tips);
    SetText(m_SureButtonText.Get(), sureBtnText);
    m_SureBtnEvent = std::move(sureBtnEvent);
    m_CancelBtnEvent = std::move(cancelBtnEvent);
}

void TipsSmallForm::OnSureBtnClick()
{
    PlayUISound(ClickUISoundId);
    // Taken out first: a second press during the fade-out must not run it again.
    std::function<void()> action = std::move(m_SureBtnEvent);
    m_SureBtnEvent = nullptr;
    // Both actions are dropped before the chosen one runs, so one filling leads to one action at
    // most, even if the other button is pressed during the fade-out.
    m_CancelBtnEvent = nullptr;
    // Checked after the action, which may itself have closed or destroyed the form. Without the
    // check, Close could be called on an object that is gone.
    const Engine::Ref<TipsSmallForm> self(this);
    if (action)
    {
        action();
    }
    if (self && Available())
    {
        Close(false);
    }
}

void TipsSmallForm::OnCancelBtnClick()
{
    PlayUISound(ClickUISoundId);
    // Moved to a local, so the callable stays alive while it runs even if the action ends this
    // form and its members with it.
    std::function<void()> action = std::move(m_CancelBtnEvent);
    m_SureBtnEvent = nullptr;
    m_CancelBtnEvent = nullptr;
    const Engine::Ref<TipsSmallForm> self(this);
    if (action)
    {
        action();
    }
    if (self && Available())
    {
        Close(true);
    }
}
} // namespace Quorvane
