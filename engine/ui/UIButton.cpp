/*
 * Runs a button's listeners for a left click or a direct Press, both under the same interactable
 * check.
 */
#include "engine/ui/UIButton.h"

namespace Engine
{
void UIButton::Press()
{
    if (!IsInteractable())
    {
        return;
    }
    // A listener may destroy the button, so this is checked before OnClickBindings is touched.
    Ref<UIButton> self(this);
    OnClick.Invoke(*this);
    if (self)
    {
        OnClickBindings.Invoke(*this);
    }
}

void UIButton::OnPointerClick(const PointerEventData& e)
{
    if (e.Button != PointerButton::Left)
    {
        return;
    }
    Press();
}

void UIButton::Deserialize(const nlohmann::json& fields, TemplateContext& context)
{
    ReadSelectableFields(fields, context);
    OnClickBindings.Read(fields, "onClick", context);
}
} // namespace Engine
