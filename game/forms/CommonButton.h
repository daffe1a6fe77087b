#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIMethodBinding.h"

namespace Engine
{
class CanvasGroup;
}

namespace Quorvane
{
// A button look for the forms: fades to 0.7 while the pointer hovers it, drops to 0.6 while it is
// pressed and back to 1 when the pointer leaves or the button is disabled. Only the left button
// counts. The layout binds methods of the form to OnHover ("onHover") and OnClick ("onClick"),
// called on hover and on press. Owned by the button's object; uses (or adds) its opacity group.
class CommonButton final : public Engine::Behaviour,
                           public Engine::IPointerEnterHandler,
                           public Engine::IPointerExitHandler,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler
{
  public:
    static constexpr float FadeTime = 0.3f;
    static constexpr float OnHoverAlpha = 0.7f;
    static constexpr float OnClickAlpha = 0.6f;

    Engine::UIMethodBindings OnHover;
    Engine::UIMethodBindings OnClick;

    Engine::CanvasGroup* CanvasGroup() const { return m_CanvasGroup.Get(); }

    void OnPointerEnter(const Engine::PointerEventData& e) override;
    void OnPointerExit(const Engine::PointerEventData& e) override;
    void OnPointerDown(const Engine::PointerEventData& e) override;
    void OnPointerUp(const Engine::PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    void SetAlpha(float alpha);

    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
};
} // namespace Quorvane
