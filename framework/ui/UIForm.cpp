/*
 * Reports the record's removal to the form manager, if that still exists.
 */
#include "framework/ui/UIForm.h"

#include "framework/ui/UIManager.h"

namespace Framework
{
void UIForm::OnRemovedFromObject()
{
    if (UIManager* manager = m_Manager.Get())
    {
        manager->OnUIFormDestroyed(*this);
    }
}
} // namespace Framework
