/*
 * Ties the type and method names that layouts use to C++ classes and member functions. Forms go
 * through RegisterForm, which adds the base's PlayUISound and returns a builder; the chained
 * Method calls then add the form's own handlers to it. Other components go straight to the
 * registry. The strings are what a layout refers to, so a C++ method can be renamed freely while
 * its string stays, but a changed string has to be changed in the layouts too.
 */
#include "game/forms/FormComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/forms/CommonButton.h"
#include "game/forms/MenuFormComponents.h"
#include "game/forms/OptionsForm.h"
#include "game/forms/ResultForm.h"
#include "game/forms/StoreForm.h"
#include "game/forms/StoreItem.h"
#include "game/forms/TipsForm.h"
#include "game/forms/TipsSmallForm.h"
#include "game/forms/UGuiGroupHelper.h"

namespace Quorvane
{
void RegisterFormComponents(Engine::ComponentRegistry& registry)
{
    // Registered directly rather than through RegisterForm, so these two get no PlayUISound entry.
    registry.Register<CommonButton>("CommonButton");
    registry.Register<UGuiGroupHelper>("UGuiGroupHelper");

    RegisterForm<TipsForm>(registry, "TipsForm")
        .Method<&TipsForm::OnSureBtnClick>("OnSureBtnClick")
        .Method<&TipsForm::OnCancelBtnClick>("OnCancelBtnClick");
    RegisterForm<TipsSmallForm>(registry, "TipsSmallForm")
        .Method<&TipsSmallForm::OnSureBtnClick>("OnSureBtnClick")
        .Method<&TipsSmallForm::OnCancelBtnClick>("OnCancelBtnClick");
    // The cast on OnRestartBtnClick picks the overload without parameters; the bare name of an
    // overloaded method can not be deduced as a template argument.
    RegisterForm<ResultForm>(registry, "ResultForm")
        .Method<&ResultForm::OnGoBtnClick>("OnGoBtnClick")
        .Method<static_cast<void (ResultForm::*)()>(&ResultForm::OnRestartBtnClick)>("OnRestartBtnClick")
        .Method<&ResultForm::OnReturnBtnClick>("OnReturnBtnClick")
        .Method<&ResultForm::OnOptionsBtnClick>("OnOptionsBtnClick")
        .Method<&ResultForm::OpenUnlockLevelForm>("OpenUnlockLevelForm")
        .Method<&ResultForm::OnOpenGiftPackageBtnClick>("OnOpenGiftPackageBtnClick")
        .Method<&ResultForm::OnCloseGiftBtnClick>("OnCloseGiftBtnClick");
    // The store's slots.
    registry.Register<StoreItem>("StoreItem");
    // The handlers are template arguments, so a misspelt or removed method fails to compile, while
    // a wrong string beside it still compiles.
    RegisterForm<StoreForm>(registry, "StoreForm")
        .Method<&StoreForm::OnCloseBtnClick>("OnCloseBtnClick")
        .Method<&StoreForm::OnSaveBtnClick>("OnSaveBtnClick")
        .Method<&StoreForm::OnTooltipCloseBtnClick>("OnTooltipCloseBtnClick")
        .Method<&StoreForm::OnAddCoinBtnClick>("OnAddCoinBtnClick");
    // Gets the same registry, so whatever it registers is in place when this function returns.
    RegisterMenuFormComponents(registry);
    // The options, opened from the menu and the pause.
    RegisterForm<OptionsForm>(registry, "OptionsForm")
        .Method<&OptionsForm::OnMusicVolumeChanged>("OnMusicVolumeChanged")
        .Method<&OptionsForm::OnSoundVolumeChanged>("OnSoundVolumeChanged")
        .Method<&OptionsForm::OnUISoundVolumeChanged>("OnUISoundVolumeChanged")
        .Method<&OptionsForm::OnMusicMuteChanged>("OnMusicMuteChanged")
        .Method<&OptionsForm::OnSoundMuteChanged>("OnSoundMuteChanged")
        .Method<&OptionsForm::OnUISoundMuteChanged>("OnUISoundMuteChanged")
        .Method<&OptionsForm::OnQualityBtnClick>("OnQualityBtnClick")
        .Method<&OptionsForm::OnFullscreenChanged>("OnFullscreenChanged")
        .Method<&OptionsForm::OnResolutionBtnClick>("OnResolutionBtnClick")
        .Method<&OptionsForm::OnVSyncChanged>("OnVSyncChanged")
        .Method<&OptionsForm::OnBindKeyBtnClick>("OnBindKeyBtnClick")
        .Method<&OptionsForm::OnBindPadBtnClick>("OnBindPadBtnClick")
        .Method<&OptionsForm::OnResetBindingsBtnClick>("OnResetBindingsBtnClick")
        .Method<&OptionsForm::OnCloseBtnClick>("OnCloseBtnClick");
}
} // namespace Quorvane
