/*
 * Gives a form its canvas, opacity group, fades and sort order. OnInit finds or adds the
 * components that the later callbacks rely on, so it must run first. OnOpen and OnResume start
 * from zero opacity and fade in, while Close fades out in a routine and only then hands the form
 * to the manager for closing. Fades share one opacity group, so running routines are stopped
 * before a new fade starts. OnDepthChanged shifts the form's canvases together by one difference.
 */
#include "game/forms/UGuiForm.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIText.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIManager.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/forms/UGuiGroupHelper.h"
#include "game/forms/UIExtension.h"

#include <exception>

namespace Quorvane
{
int UGuiForm::Depth() const
{
    const Engine::Canvas* canvas = m_CachedCanvas.Get();
    return canvas != nullptr ? canvas->SortOrder : 0;
}

// Looked up on each call instead of being kept, so callers must test for null every time.
Framework::UIManager* UGuiForm::FormManager() const
{
    auto* root = GetApplication().GetSubsystem<Framework::FrameworkRoot>();
    return root != nullptr ? &root->UI() : nullptr;
}

void UGuiForm::ReportMissingWidget(std::string_view path) const
{
    Engine::Log::Error("{0}: form '{1}' has no widget at '{2}'.", UIForm().UIFormAssetName(), Name(), path);
}

Engine::GameObject* UGuiForm::FindObject(std::string_view path) const
{
    Engine::GameObject* go = GetGameObject().Find(path);
    if (go == nullptr)
    {
        ReportMissingWidget(path);
    }
    return go;
}

void UGuiForm::Close(bool ignoreFade)
{
    // Stops every routine of the form, those of derived forms included. A close already fading is
    // dropped too, so calling Close twice does not close the form twice.
    StopAllRoutines();
    if (ignoreFade)
    {
        if (Framework::UIManager* ui = FormManager())
        {
            UIExtension::CloseUIForm(*ui, *this);
        }
        return;
    }
    if (GetGameObject().ActiveInHierarchy())
    {
        StartRoutine("CloseCo", CloseCo(FadeTime));
    }
}

Engine::Routine UGuiForm::CloseCo(float duration)
{
    const Engine::RoutineHandle fade =
        StartRoutine("FadeToAlpha", UIExtension::FadeToAlpha(m_CanvasGroup, 0.0f, duration));
    // The form is handed over only after the fade has ended. If OnOpen or OnResume stops the
    // routines during the wait, this routine ends with them and the form stays open.
    co_await fade;
    if (Framework::UIManager* ui = FormManager())
    {
        UIExtension::CloseUIForm(*ui, *this);
    }
}

void UGuiForm::PlayUISound(int uiSoundId)
{
    SoundExtension::PlayUISound(GameEntry::Sound(), uiSoundId);
}

void UGuiForm::SetMainFont(std::string_view mainFont, Engine::Scene* warmUpScene)
{
    if (mainFont.empty())
    {
        Engine::Log::Error("Main font is invalid.");
        return;
    }
    // Set before the warm-up, because the throwaway text takes its font from here. Texts that
    // already exist are not updated.
    s_MainFont = mainFont;
    if (warmUpScene != nullptr)
    {
        Engine::GameObject& go = warmUpScene->CreateGameObject("Font");
        go.AddComponent<Engine::UIText>().Font = s_MainFont;
        warmUpScene->GetApplication().DestroyImmediate(go);
    }
}

void UGuiForm::StartFadeIn()
{
    StartRoutine("FadeToAlpha", UIExtension::FadeToAlpha(m_CanvasGroup, 1.0f, FadeTime));
}

void UGuiForm::OnInit(const Engine::UserData& userData)
{
    UIFormLogic::OnInit(userData);
    Engine::GameObject& root = GetGameObject();

    Engine::Canvas& canvas = root.GetOrAddComponent<Engine::Canvas>();
    canvas.OverrideSorting = true;
    m_CachedCanvas = &canvas;
    // Read before any depth change: OnDepthChanged later adds to SortOrder, and the authored value
    // could no longer be told from it.
    m_OriginalDepth = canvas.SortOrder;

    m_CanvasGroup = &root.GetOrAddComponent<Engine::CanvasGroup>();
    root.GetOrAddComponent<Engine::RectTransform>().StretchOverParent();
    root.GetOrAddComponent<Engine::UIRaycaster>();
}

void UGuiForm::OnOpen(const Engine::UserData& userData)
{
    UIFormLogic::OnOpen(userData);
    if (Engine::CanvasGroup* group = m_CanvasGroup.Get())
    {
        group->Alpha = 0.0f;
    }
    // Clears fades left from an earlier use of the form. It has to precede StartFadeIn, or it
    // would stop the new fade as well.
    StopAllRoutines();
    StartFadeIn();
}

void UGuiForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    UIFormLogic::OnClose(isShutdown, userData);
}

void UGuiForm::OnPause()
{
    UIFormLogic::OnPause();
}

// An exception derived from std::exception ends here as a warning, so it does not reach the code
// that resumes the form.
void UGuiForm::OnResume()
{
    try
    {
        UIFormLogic::OnResume();
        Engine::CanvasGroup* group = m_CanvasGroup.Get();
        if (group == nullptr)
        {
            Engine::Log::Warning("无法恢复UI，");
            return;
        }
        group->Alpha = 0.0f;
        StopAllRoutines();
        if (group->GetGameObject().ActiveInHierarchy())
        {
            StartFadeIn();
        }
    }
    catch (const std::exception&)
    {
        Engine::Log::Warning("无法恢复UI，");
    }
}

void UGuiForm::OnCover()
{
    UIFormLogic::OnCover();
}

void UGuiForm::OnReveal()
{
    UIFormLogic::OnReveal();
}

void UGuiForm::OnRefocus(const Engine::UserData& userData)
{
    UIFormLogic::OnRefocus(userData);
}

void UGuiForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

// Moves the canvases by the difference between the wanted and the current order. With authored
// order 5, group 2 and place 3, the first delta is 20000 + 300 - 5 + 5 = 20300, giving 20305; a
// nested canvas at 7 goes to 20307. Moving to place 1 then gives 20000 + 100 - 20305 + 5 = -200,
// so they become 20105 and 20107 and keep their distance of 2.
void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup)
{
    const int oldDepth = Depth();
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    const int deltaDepth = UGuiGroupHelper::DepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup -
                           oldDepth + m_OriginalDepth;
    m_Canvases.clear();
    // Inactive canvases are included, since one left out would be at the wrong order when
    // activated later.
    GetGameObject().GetComponentsInChildren<Engine::Canvas>(m_Canvases, true);
    for (Engine::Canvas* canvas : m_Canvases)
    {
        canvas->SortOrder += deltaDepth;
    }
    // Cleared so that no raw canvas pointers are held after the call, when the canvases may be
    // destroyed.
    m_Canvases.clear();
}
} // namespace Quorvane
