/*
 * Polls the loading procedure once per update and copies its state into the widgets. OnOpen takes
 * the procedure from the user data and resets the remembered values, Refresh writes only what
 * differs from them, and OnUpdate closes the form by the bar's fill. A form opened without a
 * procedure stays at 0%.
 */
#include "game/forms/LoadForm.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/entry/ILoadingStatus.h"

#include <fmt/format.h>
#include <iterator>
#include <string_view>

namespace Quorvane
{
const ILoadingStatus* LoadForm::LoadingStatus() const
{
    // The cast gives null both for empty user data and for an object that is no ILoadingStatus.
    return dynamic_cast<const ILoadingStatus*>(m_ProcedureChangeScene.Get());
}

void LoadForm::OnInit(const Engine::UserData& userData)
{
    UGuiForm::OnInit(userData);
    m_LoadProgressSlider = FindWidget<Engine::UIImage>("LoadBar/Fill");
    m_LoadProgressText = FindWidget<Engine::UIText>("ProgressText");
    m_FailureText = FindWidget<Engine::UIText>("FailureText");
}

void LoadForm::OnOpen(const Engine::UserData& userData)
{
    UGuiForm::OnOpen(userData);
    m_ProcedureChangeScene = userData;
    if (LoadingStatus() == nullptr)
    {
        Engine::Log::Warning(
            "The loading screen was opened without a loading procedure; it shows no progress.");
    }
    // Lies outside the 0 to 1 progress range, so the first Refresh writes the bar and text even at
    // progress 0.
    m_ShownProgress = -1.0f;
    m_ShownFailedFiles.clear();
    if (Engine::UIText* failure = m_FailureText.Get())
    {
        failure->SetText({});
    }
    Refresh();
}

void LoadForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    UGuiForm::OnClose(isShutdown, userData);
    m_ProcedureChangeScene = Engine::UserData();
}

void LoadForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    Refresh();
    // Read after Refresh, so the bar already has this update's progress. Without a fill image the
    // form does not close itself.
    const Engine::UIImage* fill = m_LoadProgressSlider.Get();
    if (fill != nullptr && fill->FillAmount() >= CloseProgress)
    {
        Close(true);
    }
}

void LoadForm::Refresh()
{
    const ILoadingStatus* status = LoadingStatus();
    const float progress = status != nullptr ? status->LoadProgress() : 0.0f;
    if (progress != m_ShownProgress)
    {
        m_ShownProgress = progress;
        if (Engine::UIImage* fill = m_LoadProgressSlider.Get())
        {
            fill->SetFillAmount(progress);
        }
        if (Engine::UIText* text = m_LoadProgressText.Get())
        {
            char buffer[32];
            // Writes at most 32 characters and no terminating zero, so the length comes from the
            // end pointer; 0.375 gives "37.50%", 6 characters.
            const auto end = fmt::format_to_n(buffer, std::size(buffer), "{:.2f}%", progress * 100.0f).out;
            text->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
        }
    }
    if (Engine::UIText* failure = m_FailureText.Get())
    {
        // Our own words, translated where drawn; the loader's English stays in the log.
        const bool failed = status != nullptr && status->HasFailed();
        // The empty-text test covers a first failure whose file list is itself empty and so equals
        // the remembered one.
        if (failed && (failure->Text().empty() || status->FailedFiles() != m_ShownFailedFiles))
        {
            m_ShownFailedFiles = status->FailedFiles();
            failure->SetText(fmt::format(FailureFormat, m_ShownFailedFiles));
        }
        Engine::GameObject& go = failure->GetGameObject();
        // Switches the line only when its state differs, and also hides it again if the failure
        // clears.
        if (go.ActiveSelf() != failed)
        {
            go.SetActive(failed);
        }
    }
}
} // namespace Quorvane
