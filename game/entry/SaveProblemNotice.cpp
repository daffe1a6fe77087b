/*
 * Turns changes of the save state into one short message and holds it in m_Pending until a prompt
 * can show it. The settings store calls OnSaveState, which only chooses the text; Update polls for
 * a suitable moment and opens the form, and the form-opened handler fills it in and empties
 * m_Pending. As opening may finish later, m_PromptOpening and the temporary subscription cover the
 * time between.
 */
#include "game/entry/SaveProblemNotice.h"

#include "framework/event/EventManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIManager.h"
#include "game/entry/Enums.h"
#include "game/entry/GameEntry.h"
#include "game/forms/TipsSmallForm.h"
#include "game/forms/UIExtension.h"

#include <fmt/format.h>

namespace Quorvane
{
// Names the folder, not the file: a File of "/save/a.dat" shows "/save".
std::string SaveProblemNotice::FailureText(const Framework::SettingManager::SaveProblem& problem)
{
    return fmt::format("进度无法保存到 {0}（{1}）。进度仍在游戏中，能保存时会自动保存。",
                       problem.File.parent_path().string(), problem.Reason);
}

// The listener captures this, so the notice must live as long as the store may call it.
void SaveProblemNotice::Listen(Framework::SettingManager& settings)
{
    settings.SetSaveStateListener([this](bool failing, const Framework::SettingManager::SaveProblem& problem)
                                  { OnSaveState(failing, problem); });
}

// A new failure replaces whatever was waiting. On recovery the good news is queued only if the
// failure was really shown; otherwise the waiting text is dropped.
void SaveProblemNotice::OnSaveState(bool failing, const Framework::SettingManager::SaveProblem& problem)
{
    if (failing)
    {
        m_Pending = FailureText(problem);
        m_FailureShown = false;
        return;
    }
    // Saved again before the player heard of the trouble: nothing to say at all.
    m_Pending = m_FailureShown ? std::string(RecoveredText) : std::string();
}

void SaveProblemNotice::Update()
{
    if (m_Pending.empty() || m_PromptOpening || !GameEntry::IsReady())
    {
        return;
    }
    Framework::UIManager& ui = GameEntry::UI();
    const bool playerIsThere =
        UIExtension::HasUIForm(ui, UIFormId::MenuForm) || UIExtension::HasUIForm(ui, UIFormId::GameForm);
    // One prompt at a time: an unlock offer on screen goes first.
    if (playerIsThere && !UIExtension::HasUIForm(ui, UIFormId::TipsSmallForm))
    {
        // Subscription and flag come before the open call, so a form that opens within the call
        // finds its handler, and the flag is not set again after that handler cleared it.
        m_PromptSubscriptions.Bind<&SaveProblemNotice::OnOpenUiFormSuccess>(GameEntry::Event(), this);
        m_PromptOpening = true;
        // When no opening starts, no event will come; undoing the wait lets the next update try
        // again with the same message.
        if (!UIExtension::OpenUIForm(ui, UIFormId::TipsSmallForm, Engine::UserData(this)))
        {
            StopWaitingForPrompt();
        }
    }
}

void SaveProblemNotice::OnOpenUiFormSuccess(Engine::Object* /*sender*/,
                                            const Framework::OpenUIFormSuccessEventArgs& opened)
{
    // Other forms raise this event as well; only the one opened with this notice as user data is
    // ours.
    if (!opened.UserData.Refers(this) || !opened.UIForm)
    {
        return;
    }
    StopWaitingForPrompt();
    if (auto* prompt = dynamic_cast<TipsSmallForm*>(opened.UIForm->Logic()))
    {
        prompt->Refresh(m_Pending, SureText, nullptr, nullptr);
        // Must be read before the clear below. It is true after a failure text and false after the
        // recovery text, which needs no follow-up.
        m_FailureShown = m_Pending != RecoveredText;
        m_Pending.clear();
    }
}

void SaveProblemNotice::StopWaitingForPrompt()
{
    m_PromptOpening = false;
    m_PromptSubscriptions.Release();
}
} // namespace Quorvane
