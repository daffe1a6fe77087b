#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/entry/Enums.h"

#include <optional>
#include <string_view>

namespace Engine
{
class CanvasGroup;
class UISlider;
} // namespace Engine

namespace Framework
{
class DataTableManager;
class UIManager;
} // namespace Framework

namespace Quorvane
{
class UGuiForm;

// The one way game code opens, finds and closes forms: by UIFormId, through the rows of the UIForm
// data table (asset name, group, single-instance and pause-covered flags), plus the fades the forms
// use. Stateless; main thread only.
class UIExtension
{
  public:
    // Opens the form of row `uiFormId` with the caller's user data; the serial id of the open, or
    // none when the table has no such row (warning) or the row is single-instance and a form of
    // that asset is already open or still loading (no log line).
    static std::optional<int> OpenUIForm(Framework::UIManager& uiComponent,
                                         const Framework::DataTableManager& dataTable, int uiFormId,
                                         Engine::UserData userData = {});
    static std::optional<int> OpenUIForm(Framework::UIManager& uiComponent,
                                         const Framework::DataTableManager& dataTable, UIFormId uiFormId,
                                         Engine::UserData userData = {});

    // A form of that id's asset is open (loading ones do not count), in the named group when a
    // group name is given. False for an unknown id or group.
    static bool HasUIForm(const Framework::UIManager& uiComponent,
                          const Framework::DataTableManager& dataTable, int uiFormId,
                          std::string_view uiGroupName = {});
    static bool HasUIForm(const Framework::UIManager& uiComponent,
                          const Framework::DataTableManager& dataTable, UIFormId uiFormId,
                          std::string_view uiGroupName = {});
    // The logic of that open form; null for an unknown id or group, no such open form, or a form
    // whose logic is not a UGuiForm. Valid while the form stays open.
    static UGuiForm* GetUIForm(const Framework::UIManager& uiComponent,
                               const Framework::DataTableManager& dataTable, int uiFormId,
                               std::string_view uiGroupName = {});
    static UGuiForm* GetUIForm(const Framework::UIManager& uiComponent,
                               const Framework::DataTableManager& dataTable, UIFormId uiFormId,
                               std::string_view uiGroupName = {});
    // The same four through the game's data table store (GameEntry::DataTable()).
    static std::optional<int> OpenUIForm(Framework::UIManager& uiComponent, int uiFormId,
                                         Engine::UserData userData = {});
    static std::optional<int> OpenUIForm(Framework::UIManager& uiComponent, UIFormId uiFormId,
                                         Engine::UserData userData = {});
    static bool HasUIForm(const Framework::UIManager& uiComponent, UIFormId uiFormId,
                          std::string_view uiGroupName = {});
    static UGuiForm* GetUIForm(const Framework::UIManager& uiComponent, UIFormId uiFormId,
                               std::string_view uiGroupName = {});

    // Closes the form at once (no fade).
    static void CloseUIForm(Framework::UIManager& uiComponent, UGuiForm& uiForm);

    // Moves the group's alpha to `alpha` over `duration` seconds of scaled time (a game speed of 0
    // holds it), one step at the end of each frame, and ends exactly on `alpha`. Ends early when the
    // group is destroyed. Start it on a behaviour that lives no longer than the group.
    static Engine::Routine FadeToAlpha(Engine::Ref<Engine::CanvasGroup> canvasGroup, float alpha,
                                       float duration);
    // The same for a slider's value.
    static Engine::Routine SmoothValue(Engine::Ref<Engine::UISlider> slider, float value, float duration);
};
} // namespace Quorvane
