/*
 * Gives the layout system its string names for the HUD's component types and for the handlers a
 * layout can bind to controls. It creates no component itself, and the names must match the
 * layouts letter for letter.
 */
#include "game/hud/HudComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/forms/FormComponents.h"
#include "game/hud/GameForm.h"
#include "game/hud/MonsterInfo.h"
#include "game/hud/SkillCd.h"

namespace Quorvane
{
void RegisterHudComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<SkillCd>("SkillCd");
    // MonsterInfo and GameForm are global types, found from inside Quorvane by outer-scope lookup.
    // A type of the same name declared in Quorvane would hide them here.
    registry.Register<MonsterInfo>("MonsterInfo");
    // The compiler checks the member pointer but not the string beside it, so renaming a method
    // must leave its string as the layouts spell it. The last four handlers have empty bodies, so
    // binding them has no effect.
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
}
} // namespace Quorvane
