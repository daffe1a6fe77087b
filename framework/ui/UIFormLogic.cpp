/*
 * Default behaviour for form logics, which subclasses extend. Opening, resuming, pausing and
 * closing come down to switching the root object on or off, and the layer noted in OnInit is put
 * back in OnClose. The manager sets m_Available around an opening, and it decides whether
 * visibility requests count.
 */
#include "framework/ui/UIFormLogic.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/UIForm.h"

#include <cassert>

namespace Framework
{
Framework::UIForm& UIFormLogic::UIForm() const
{
    assert(m_UIForm && "This logic is not part of a form. Was it opened by the form manager?");
    return *m_UIForm;
}

const std::string& UIFormLogic::Name() const
{
    return GetGameObject().Name();
}

void UIFormLogic::SetName(std::string name)
{
    GetGameObject().SetName(std::move(name));
}

// Reports false outside an opening, even if the root object happens to be active.
bool UIFormLogic::Visible() const
{
    return m_Available && GetGameObject().ActiveSelf();
}

void UIFormLogic::SetVisible(bool visible)
{
    if (!m_Available)
    {
        Engine::Log::Warning("UI form '{0}' is not available.", Name());
        return;
    }
    GetGameObject().SetActive(visible);
}

// An override that skips this base call leaves m_OriginalLayer at 0, and OnClose then writes layer
// 0 over the whole form.
void UIFormLogic::OnInit(const Engine::UserData& /*userData*/)
{
    m_OriginalLayer = GetGameObject().Layer();
}

void UIFormLogic::OnOpen(const Engine::UserData& /*userData*/)
{
    GetGameObject().SetActive(true);
}

void UIFormLogic::OnClose(bool /*isShutdown*/, const Engine::UserData& /*userData*/)
{
    GetGameObject().SetLayerRecursively(m_OriginalLayer);
    GetGameObject().SetActive(false);
}

void UIFormLogic::OnPause()
{
    GetGameObject().SetActive(false);
}

void UIFormLogic::OnResume()
{
    GetGameObject().SetActive(true);
}

void UIFormLogic::OnCover() {}

void UIFormLogic::OnReveal() {}

void UIFormLogic::OnRefocus(const Engine::UserData& /*userData*/) {}

void UIFormLogic::OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void UIFormLogic::OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}
} // namespace Framework
