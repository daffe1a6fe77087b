/*
 * Turns a form id into calls on the UI manager: the id picks a row of the data table, the row's
 * asset name becomes an asset path, and the manager is asked by that path. Opening works from the
 * row itself because it also needs the group and the two flags, while the queries share one lookup
 * of the open form. The other open and query overloads convert or fill in arguments and end in the
 * versions that take an int id and a table. The two coroutines are separate from this: they step a
 * value frame by frame and test their target again after every wait.
 */
#include "game/forms/UIExtension.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISlider.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRUIForm.h"
#include "game/entry/GameEntry.h"
#include "game/forms/UGuiForm.h"

#include <string>

namespace Quorvane
{
namespace
{
// A table that is not loaded and an id without a row both come back as null, so callers need a
// single check and cannot tell the two apart.
const DRUIForm* FindRow(const Framework::DataTableManager& dataTable, int uiFormId)
{
    const Framework::DataTable<DRUIForm>* table = dataTable.GetDataTable<DRUIForm>();
    return table != nullptr ? table->GetDataRow(uiFormId) : nullptr;
}

// The open form of that row's asset, in the named group when one is given.
Framework::UIForm* FindOpen(const Framework::UIManager& uiComponent,
                            const Framework::DataTableManager& dataTable, int uiFormId,
                            std::string_view uiGroupName)
{
    const DRUIForm* row = FindRow(dataTable, uiFormId);
    if (row == nullptr)
    {
        return nullptr;
    }
    // The manager is asked by asset path, not by row id, so two rows with the same asset name
    // would answer for each other.
    const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
    if (uiGroupName.empty())
    {
        return uiComponent.GetUIForm(assetName);
    }
    // With a group name the search stays inside that group: the same asset open in another group
    // gives null.
    const Framework::UIGroup* group = uiComponent.GetUIGroup(uiGroupName);
    return group != nullptr ? group->GetUIForm(assetName) : nullptr;
}
} // namespace

std::optional<int> UIExtension::OpenUIForm(Framework::UIManager& uiComponent,
                                           const Framework::DataTableManager& dataTable, int uiFormId,
                                           Engine::UserData userData)
{
    const DRUIForm* row = FindRow(dataTable, uiFormId);
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load UI form '{0}' from data table.", uiFormId);
        return std::nullopt;
    }
    const std::string assetName = AssetUtility::GetUIFormAsset(row->AssetName());
    if (!row->AllowMultiInstance())
    {
        // Both states count as taken. Without the loading test, a second request made before the
        // first form has finished loading would get through and leave two instances.
        if (uiComponent.IsLoadingUIForm(assetName) || uiComponent.HasUIForm(assetName))
        {
            return std::nullopt;
        }
    }
    // The user data is handed on here alone; on the early returns above it is dropped with the
    // parameter.
    return uiComponent.OpenUIForm(assetName, row->UIGroupName(), 0, row->PauseCoveredUIForm(),
                                  std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIManager& uiComponent,
                                           const Framework::DataTableManager& dataTable, UIFormId uiFormId,
                                           Engine::UserData userData)
{
    // The converted id is an int, which selects the overload above rather than this one again.
    return OpenUIForm(uiComponent, dataTable, ToValue(uiFormId), std::move(userData));
}

bool UIExtension::HasUIForm(const Framework::UIManager& uiComponent,
                            const Framework::DataTableManager& dataTable, int uiFormId,
                            std::string_view uiGroupName)
{
    return FindOpen(uiComponent, dataTable, uiFormId, uiGroupName) != nullptr;
}

bool UIExtension::HasUIForm(const Framework::UIManager& uiComponent,
                            const Framework::DataTableManager& dataTable, UIFormId uiFormId,
                            std::string_view uiGroupName)
{
    return HasUIForm(uiComponent, dataTable, ToValue(uiFormId), uiGroupName);
}

UGuiForm* UIExtension::GetUIForm(const Framework::UIManager& uiComponent,
                                 const Framework::DataTableManager& dataTable, int uiFormId,
                                 std::string_view uiGroupName)
{
    Framework::UIForm* form = FindOpen(uiComponent, dataTable, uiFormId, uiGroupName);
    // dynamic_cast passes null through, so a form without logic ends the same way as one whose
    // logic is another type.
    return form != nullptr ? dynamic_cast<UGuiForm*>(form->Logic()) : nullptr;
}

UGuiForm* UIExtension::GetUIForm(const Framework::UIManager& uiComponent,
                                 const Framework::DataTableManager& dataTable, UIFormId uiFormId,
                                 std::string_view uiGroupName)
{
    return GetUIForm(uiComponent, dataTable, ToValue(uiFormId), uiGroupName);
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIManager& uiComponent, int uiFormId,
                                           Engine::UserData userData)
{
    return OpenUIForm(uiComponent, GameEntry::DataTable(), uiFormId, std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIManager& uiComponent, UIFormId uiFormId,
                                           Engine::UserData userData)
{
    return OpenUIForm(uiComponent, GameEntry::DataTable(), ToValue(uiFormId), std::move(userData));
}

bool UIExtension::HasUIForm(const Framework::UIManager& uiComponent, UIFormId uiFormId,
                            std::string_view uiGroupName)
{
    return HasUIForm(uiComponent, GameEntry::DataTable(), ToValue(uiFormId), uiGroupName);
}

UGuiForm* UIExtension::GetUIForm(const Framework::UIManager& uiComponent, UIFormId uiFormId,
                                 std::string_view uiGroupName)
{
    return GetUIForm(uiComponent, GameEntry::DataTable(), ToValue(uiFormId), uiGroupName);
}

void UIExtension::CloseUIForm(Framework::UIManager& uiComponent, UGuiForm& uiForm)
{
    uiComponent.CloseUIForm(uiForm);
}

// The reference is taken by value so that the coroutine keeps its own copy across the waits, after
// the caller's variable may be gone.
Engine::Routine UIExtension::FadeToAlpha(Engine::Ref<Engine::CanvasGroup> canvasGroup, float alpha,
                                         float duration)
{
    if (!canvasGroup)
    {
        co_return;
    }
    float time = 0.0f;
    // Read once, before the loop: each step is worked out from this start and the elapsed time,
    // which keeps the fade linear. From 0 to 1 over 0.5 s, frames of 0.1 s give 0.2, 0.4, 0.6 and
    // so on.
    const float start = canvasGroup->Alpha;
    // A duration of 0 or less skips the loop, so there is no division by zero and the target is
    // set at once.
    while (time < duration)
    {
        time += canvasGroup->Time().DeltaTime();
        // The last step can carry the time past the duration: 0.48 + 0.05 over 0.5 is a ratio of
        // 1.06. The assignment after the loop settles the exact value, whatever this step gave.
        canvasGroup->Alpha = Engine::Math::Lerp(start, alpha, time / duration);
        co_await Engine::WaitForEndOfFrame{};
        // The group can be destroyed during the wait, and the next pass would read its clock, so
        // it is tested before anything else touches it.
        if (!canvasGroup)
        {
            co_return;
        }
    }
    canvasGroup->Alpha = alpha;
}

// Steps like FadeToAlpha. A value that other code sets on the slider in the meantime is
// overwritten at the next step, because steps do not read the current value back.
Engine::Routine UIExtension::SmoothValue(Engine::Ref<Engine::UISlider> slider, float value, float duration)
{
    if (!slider)
    {
        co_return;
    }
    float time = 0.0f;
    const float start = slider->Value();
    while (time < duration)
    {
        time += slider->Time().DeltaTime();
        slider->SetValue(Engine::Math::Lerp(start, value, time / duration));
        co_await Engine::WaitForEndOfFrame{};
        if (!slider)
        {
            co_return;
        }
    }
    slider->SetValue(value);
}
} // namespace Quorvane
