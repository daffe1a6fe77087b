/*
 * Binds the menu's form and button classes to the type and method names by which layouts refer to
 * them, so that a control can reach its C++ handler through a string.
 */
#include "game/forms/MenuFormComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/forms/LanguageButton.h"
#include "game/forms/LevelForm.h"
#include "game/forms/LevelItem.h"
#include "game/forms/LoadForm.h"
#include "game/forms/MenuForm.h"

namespace Quorvane
{
// The chained Method calls belong to the type registered just before them, so a new handler goes
// into its own form's chain.
void RegisterMenuFormComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<LevelItem>("LevelItem");
    registry.Register<LanguageButton>("LanguageButton")
        .Method<&LanguageButton::OnLanguageBtnClick>("OnLanguageBtnClick");
    // The strings are the contract with the layouts and the template arguments are checked by the
    // compiler. Renaming a C++ method therefore leaves the layouts working as long as its string
    // stays, odd spelling included.
    registry.Register<MenuForm>("MenuForm")
        .Method<&UGuiForm::PlayUISound>("PlayUISound")
        .Method<&MenuForm::OnStartGameBtnClick>("OnStartGameBtnClick")
        .Method<&MenuForm::OnSurvivalGameBtnClick>("OnSurvivalGameBtnClick")
        .Method<&MenuForm::OnEnterSurvivalGameBtnClick>("OnEnterSurvivalGameBtnClick")
        .Method<&MenuForm::OnTipsBtnCloseClick>("OnTipsBtnCloseClick")
        .Method<&MenuForm::OnStoreBtnClick>("OnStoreBtnClick")
        .Method<&MenuForm::OnExitGameBtnClick>("OnExitGameBtnClick")
        .Method<&MenuForm::OnMusicBtnClick>("OnMusicBtnClick")
        .Method<&MenuForm::OnOptionsBtnClick>("OnOptionsBtnClick")
        .Method<&MenuForm::OnPrivacypolicy>("OnPrivacypolicy")
        .Method<&MenuForm::Oncontactservice>("Oncontactservice")
        .Method<&MenuForm::OnMoreBtnClick>("OnMoreBtnClick")
        .Method<&MenuForm::OnStartGiftBtnClick>("OnStartGiftBtnClick")
        .Method<&MenuForm::OnOpenGiftPackageBtnClick>("OnOpenGiftPackageBtnClick")
        .Method<&MenuForm::OnCloseGiftBtnClick>("OnCloseGiftBtnClick")
        .Method<&MenuForm::RefreshVideoIcon>("RefreshVideoIcon");
    // PlayUISound comes from the base form and is listed here again, because each registered type
    // carries its own method names.
    registry.Register<LevelForm>("LevelForm")
        .Method<&UGuiForm::PlayUISound>("PlayUISound")
        .Method<&LevelForm::OnLevelBtnClick>("OnLevelBtnClick")
        .Method<&LevelForm::OnEnterBtnClick>("OnEnterBtnClick")
        .Method<&LevelForm::OnReturnBtnClick>("OnReturnBtnClick")
        .Method<&LevelForm::OnUnLockLevelBtnClick>("OnUnLockLevelBtnClick")
        .Method<&LevelForm::OnUnlockFormCloseBtnClick>("OnUnlockFormCloseBtnClick")
        .Method<&LevelForm::OnTipsBtnClick>("OnTipsBtnClick")
        .Method<&LevelForm::OnTipsCloseBtnClick>("OnTipsCloseBtnClick")
        .Method<&LevelForm::OnBuyBtnClick>("OnBuyBtnClick")
        .Method<&LevelForm::RefereshLevelInfo>("RefereshLevelInfo");
    // Registered by type alone, with no methods for a layout to bind, as is LevelItem above.
    registry.Register<LoadForm>("LoadForm");
}
} // namespace Quorvane
