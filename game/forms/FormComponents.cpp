#include "game/forms/FormComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/forms/CommonButton.h"
#include "game/forms/MenuFormComponents.h"
#include "game/forms/ResultForm.h"
#include "game/forms/StoreForm.h"
#include "game/forms/StoreItem.h"
#include "game/forms/TipsForm.h"
#include "game/forms/TipsSmallForm.h"
#include "game/forms/UGuiGroupHelper.h"
#include "game/hud/GameForm.h"
#include "game/hud/MonsterInfo.h"
#include "game/hud/SkillCd.h"
#include "game/world/AbsDragObject.h"

namespace Quorvane
{
namespace
{
// Every form answers the base's methods too.
template <typename TForm>
Engine::ComponentRegistry::Builder<TForm> RegisterForm(Engine::ComponentRegistry& registry,
                                                       const std::string& name)
{
    auto builder = registry.Register<TForm>(name);
    builder.template Method<&UGuiForm::PlayUISound>("PlayUISound");
    return builder;
}
} // namespace

void RegisterFormComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<CommonButton>("CommonButton");
    registry.Register<UGuiGroupHelper>("UGuiGroupHelper");
    // The HUD widgets the game form's layout carries; registering again is harmless.
    registry.Register<SkillCd>("SkillCd");
    registry.Register<MonsterInfo>("MonsterInfo");

    RegisterForm<TipsForm>(registry, "TipsForm")
        .Method<&TipsForm::OnSureBtnClick>("OnSureBtnClick")
        .Method<&TipsForm::OnCancelBtnClick>("OnCancelBtnClick");
    RegisterForm<TipsSmallForm>(registry, "TipsSmallForm")
        .Method<&TipsSmallForm::OnSureBtnClick>("OnSureBtnClick")
        .Method<&TipsSmallForm::OnCancelBtnClick>("OnCancelBtnClick");
    RegisterForm<ResultForm>(registry, "ResultForm")
        .Method<&ResultForm::OnGoBtnClick>("OnGoBtnClick")
        .Method<static_cast<void (ResultForm::*)()>(&ResultForm::OnRestartBtnClick)>("OnRestartBtnClick")
        .Method<&ResultForm::OnReturnBtnClick>("OnReturnBtnClick")
        .Method<&ResultForm::OpenUnlockLevelForm>("OpenUnlockLevelForm")
        .Method<&ResultForm::OnOpenGiftPackageBtnClick>("OnOpenGiftPackageBtnClick")
        .Method<&ResultForm::OnCloseGiftBtnClick>("OnCloseGiftBtnClick");
    RegisterForm<GameForm>(registry, "GameForm")
        .Method<&GameForm::OnPlayerJump>("OnPlayerJump")
        .Method<&GameForm::OnPlayerAttack1>("OnPlayerAttack1")
        .Method<&GameForm::OnPlayerAttack2>("OnPlayerAttack2")
        .Method<&GameForm::OnPlayerSkill1>("OnPlayerSkill1")
        .Method<&GameForm::OnPlayerSkill2>("OnPlayerSkill2")
        .Method<&GameForm::OnPlayerSkill3>("OnPlayerSkill3")
        .Method<&GameForm::OnPlayerFly>("OnPlayerFly")
        .Method<&GameForm::OnPlayerFly2>("OnPlayerFly2")
        .Method<&GameForm::OnUp>("OnUp")
        .Method<&GameForm::OnDown>("OnDown")
        .Method<&GameForm::OnUnlockSkill1BtnClick>("OnUnlockSkill1BtnClick")
        .Method<&GameForm::OnUnlockSkill2BtnClick>("OnUnlockSkill2BtnClick")
        .Method<&GameForm::OnUnlockDeformationBtnClick>("OnUnlockDeformationBtnClick")
        .Method<&GameForm::OnUnlockDeformationSpdBtnClick>("OnUnlockDeformationSpdBtnClick")
        .Method<&GameForm::OnAddHpBtnClick>("OnAddHpBtnClick")
        .Method<&GameForm::OnAddTimeBtnClick>("OnAddTimeBtnClick")
        .Method<&GameForm::OnPauseBgnClick>("OnPauseBgnClick")
        .Method<&GameForm::OnOpenGiftPackageBtnClick>("OnOpenGiftPackageBtnClick")
        .Method<&GameForm::OnCloseGiftBtnClick>("OnCloseGiftBtnClick")
        .Method<&GameForm::OpenUnlockLevelForm>("OpenUnlockLevelForm")
        .Method<&GameForm::RefreshVideoIcon>("RefreshVideoIcon");
    // The store's slots and the drag area that turns its fighter.
    registry.Register<StoreItem>("StoreItem");
    registry.Register<AbsDragObject>("AbsDragObject");
    RegisterForm<StoreForm>(registry, "StoreForm")
        .Method<&StoreForm::OnCloseBtnClick>("OnCloseBtnClick")
        .Method<&StoreForm::OnSaveBtnClick>("OnSaveBtnClick")
        .Method<&StoreForm::OnTooltipCloseBtnClick>("OnTooltipCloseBtnClick")
        .Method<&StoreForm::OnAddCoinBtnClick>("OnAddCoinBtnClick");
    RegisterMenuFormComponents(registry);
}
} // namespace Quorvane
