#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "game/entry/IGameForm.h"
#include "game/forms/UGuiForm.h"
#include "game/hostservices/IRewardGameForm.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{
class CanvasGroup;
class GameObject;
class TouchButton;
class UIImage;
class UIText;
} // namespace Engine

namespace Framework
{
class GameEventArgs;
class OpenUIFormSuccessEventArgs;
} // namespace Framework

namespace Quorvane
{
class GameOverEventArgs;
class MonsterInfoChangeEventArgs;
class PlayerFlyingToGroundEventArgs;
class PlayerHpChangeEventArgs;
class PlayerJumpToGroundEventArgs;
class IMainProcedure;
class RestartGameEventArgs;
class ReLifeOfferEventArgs;
class ShowPromptEventArgs;
class ShowTooltipEventArgs;
class SkillCd;
} // namespace Quorvane

class MonsterInfo;

// The in-game HUD, opened by the main procedure for every run with the procedure as user data. Its
// controls only fire the player's input events (at once, so the fighter acts in the frame of the
// touch); it shows the timer (written by the main procedure), the health bar, the monster panel,
// the tooltip banner and a red flash when the fighter is hurt, and swaps the ground and flight
// button sets as the fighter takes off and lands. Pooled by the form manager; what it subscribes in
// OnOpen lasts until it closes. Deliberately outside the game's namespace, like the layout
// code that names it.
//
// Layout paths (from the form's root), read once in OnInit:
//   "TimeText" (text)            "HpBar/HpSlider" (filled image)   "HpBar/HpText" (text)
//   "NormalButtons"              the ground set: "Attack1", "Attack2", "Skill1", "Skill2", "Skill3"
//   "FlyBtns"                    the flight set, with "UpBtn", "DownBtn", "AttackBtn"
//   "FlyBtn1", "FlyBtn2"         the transformation buttons; each has "Btn" (image and touch button)
//                                and "Cd" (cooldown overlay); "FlyBtn2/Unlock" is the unlock control
//   "JumpBtn"                    the jump button (the touch-control kit's "JumpBtn")
//   "NormalButtons/Skill1/Cd", "NormalButtons/Skill2/Cd"       cooldown overlays of skills 1 and 2
//   "NormalButtons/Skill1/Unlock", "NormalButtons/Skill2/Unlock" unlock controls
//   "NormalButtons/Skill1/VideoBadge", "NormalButtons/Skill2/VideoBadge", "FlyBtn2/VideoBadge",
//   "FlyBtn1/VideoBadge"         the video badges of skill 1, skill 2, transformation 2 and 1
//   "AddHpBtn/VideoBadge", "AddTimeBtn/VideoBadge"             badges shown on the Oppo channel only
//   "Tooltip" (with a group opacity), "Tooltip/Text"           the banner
//   "ScreenEffect" (image and group opacity)                   the red flash
//   "MonsterInfo"                the monster panel             "Sight" the aiming sight, kept hidden
// Layout fields: "flyBtnSprites" (4 sprite paths: transformation 1 usable, 2 usable, 1 not usable,
// 2 not usable) and "sprites" (the monster portraits, matched by sprite name).
class GameForm final : public Quorvane::UGuiForm, public Quorvane::IGameForm, public Corvath::IRewardGameForm
{
  public:
    static constexpr float DefaultTooltipTime = 10.0f;

    // What the main procedure calls: the timer text, and a close at once or after the fade-out.
    void SetTimeText(std::string_view text) override;
    void Close(bool ignoreFade) override { UGuiForm::Close(ignoreFade); }
    using UGuiForm::Close;

    // Written every frame by the main procedure.
    Engine::Ref<Engine::UIText> TimeText;
    Engine::Ref<Engine::UIImage> HpSlider;
    Engine::Ref<Engine::UIText> HpText;

    // Control handlers, bound by the layout.
    void OnPlayerJump();
    void OnPlayerAttack1();
    void OnPlayerAttack2();
    void OnPlayerSkill1();
    void OnPlayerSkill2();
    void OnPlayerSkill3();
    void OnPlayerFly();
    void OnPlayerFly2();
    void OnUp();
    void OnDown();
    void OnUnlockSkill1BtnClick();
    void OnUnlockSkill2BtnClick();
    void OnUnlockDeformationBtnClick();
    void OnUnlockDeformationSpdBtnClick();
    void OnAddHpBtnClick();
    void OnAddTimeBtnClick();
    void OnPauseBgnClick();
    void OnOpenGiftPackageBtnClick() {}
    void OnCloseGiftBtnClick() {}
    void OpenUnlockLevelForm() {}
    void RefreshVideoIcon() {}

    // Unlocks granted by rewards: hide the unlock control (or badge) and store the feature's flag.
    void UnlockSkill1() override;
    void UnlockSkill2() override;
    void UnlockDeformation() override;
    void UnlockDeformationSpd() override;

    // The first portrait of that exact name, else a new empty picture.
    Engine::SpritePtr GetSprite(std::string_view spriteName) const;

    bool IsShowTooltip() const { return m_IsShowTooltip; }
    float ShowTooltipTime() const { return m_ShowTooltipTime; }
    float ShowTooltipTimeCd() const { return m_ShowTooltipTimeCd; }
    bool IsShowScreenEffect() const { return m_IsShowScreenEffect; }
    // 1 skill 1, 2 skill 2, 3 transformation 2, 4 transformation 1; 0 none.
    std::uint8_t UnlockState() const { return m_UnlockState; }
    // The procedure that opened the form; null while closed.
    Quorvane::IMainProcedure* ProcedureMain() const;

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  protected:
    void OnInit(const Engine::UserData& userData) override;
    void OnOpen(const Engine::UserData& userData) override;
    void OnClose(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    void OnActivePlayerJumpBtn(Engine::Object* sender, const Quorvane::PlayerJumpToGroundEventArgs& e);
    void OnPlayerFlyingToGround(Engine::Object* sender, const Quorvane::PlayerFlyingToGroundEventArgs& e);
    void OnPlayerHpChange(Engine::Object* sender, const Quorvane::PlayerHpChangeEventArgs& e);
    void OnGameOver(Engine::Object* sender, const Quorvane::GameOverEventArgs& e);
    void OnGameRestart(Engine::Object* sender, const Quorvane::RestartGameEventArgs& e);
    void OnReturnToMenu(Engine::Object* sender, const Framework::GameEventArgs& e);
    void OnShowTooltip(Engine::Object* sender, const Quorvane::ShowTooltipEventArgs& e);
    void OnMonsterInfoChange(Engine::Object* sender, const Quorvane::MonsterInfoChangeEventArgs& e);
    void OnOpenUiFormSuccess(Engine::Object* sender, const Framework::OpenUIFormSuccessEventArgs& e);

    void Subscribe();
    void ApplyUnlockControls();
    void ActiveTooltip(bool isActive);
    void ChangeEtcBtnState(bool isFlyCarValid);
    void ShowBtnSpace(bool normal, bool fly);
    void InitButtons();
    void ResetSkillState();
    void ShowVideoIcon(bool show);
    void ShowBothFlyButtons();
    void SetScreenEffectAlpha(float alpha);
    // Skills and transformations: the Oppo lock, the cooldown, then the event.
    bool IsLockedOnThisChannel(std::string_view settingKey) const;
    void OpenUnlockPrompt(std::uint8_t unlockState);
    void OnShowPrompt(Engine::Object* sender, const Quorvane::ShowPromptEventArgs& e);
    void OnReLifeOffer(Engine::Object* sender, const Quorvane::ReLifeOfferEventArgs& e);
    // Opens the tips form for the first waiting offer, unless the form is busy.
    void OpenWaitingPrompt();
    static void RequestRewardedVideo(std::string_view rewardKey);
    static void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active);

    Engine::Ref<Engine::GameObject> m_NormalButtons;
    Engine::Ref<Engine::GameObject> m_FlyBtns;
    Engine::Ref<Engine::GameObject> m_FlyUpBtn;
    Engine::Ref<Engine::GameObject> m_FlyDownBtn;
    Engine::Ref<Engine::GameObject> m_FlyAttackBtn;
    std::array<Engine::Ref<Engine::GameObject>, 2> m_FlyBtn;
    std::array<Engine::Ref<Engine::UIImage>, 2> m_FlyBtnImage;
    std::array<Engine::Ref<Engine::TouchButton>, 2> m_FlyBtnTouch;
    std::array<Engine::SpritePtr, 4> m_FlyBtnSprites;
    Engine::Ref<Engine::GameObject> m_JumpBtn;
    Engine::Ref<Engine::TouchButton> m_JumpBtnTouch;
    Engine::Ref<Engine::GameObject> m_TooltipGo;
    Engine::Ref<Engine::UIText> m_TooltipText;
    Engine::Ref<Engine::GameObject> m_SightImage;
    Engine::Ref<Quorvane::SkillCd> m_SkillCd1;
    Engine::Ref<Quorvane::SkillCd> m_SkillCd2;
    Engine::Ref<Quorvane::SkillCd> m_SkillCdFlyBtn;
    Engine::Ref<Quorvane::SkillCd> m_SkillCdFlyBtn2;
    Engine::Ref<MonsterInfo> m_MonsterInfo;
    std::vector<Engine::SpritePtr> m_Sprites;
    Engine::Ref<Engine::CanvasGroup> m_TooltipCanvasGroup;
    Engine::Ref<Engine::CanvasGroup> m_ScreenEffectCanvasGroup;
    Engine::Ref<Engine::UIImage> m_ScreenEffectImage;
    Engine::Ref<Engine::GameObject> m_UnlockSkill1Go;
    Engine::Ref<Engine::GameObject> m_UnlockSkill2Go;
    Engine::Ref<Engine::GameObject> m_UnlockDeformationGo;
    Engine::Ref<Engine::GameObject> m_IconVdSk1;
    Engine::Ref<Engine::GameObject> m_IconVdSk2;
    Engine::Ref<Engine::GameObject> m_IconVdDfmAc;
    Engine::Ref<Engine::GameObject> m_IconVdDfmSpd;
    std::vector<Engine::Ref<Engine::GameObject>> m_VideoIcons;

    Engine::UserData m_ProcedureMain;
    bool m_IsShowTooltip = false;
    float m_ShowTooltipTime = 0.0f;
    float m_ShowTooltipTimeCd = DefaultTooltipTime;
    bool m_IsShowScreenEffect = false;
    std::uint8_t m_UnlockState = 0;
    // An advert offer of the run on its way to the tips form: the user data the form opens with.
    struct PromptOffer;
    struct ReLifeOffer;
    // The offers that found the tips form busy, oldest first.
    std::vector<std::shared_ptr<PromptOffer>> m_WaitingPrompts;
};
