#include "game/hud/GameForm.h"

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchButton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/base/BaseService.h"
#include "framework/event/EventManager.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/IMainProcedure.h"
#include "game/forms/TipsSmallForm.h"
#include "game/forms/UIExtension.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/AndroidAdHelper.h"
#include "game/hostservices/NativeMsgReceiver.h"
#include "game/hud/MonsterInfo.h"
#include "game/hud/SkillCd.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/MonsterInfoChangeEventArgs.h"
#include "game/modes/PlayerAttack1EventArgs.h"
#include "game/modes/PlayerAttack2EventArgs.h"
#include "game/modes/PlayerDownEventArgs.h"
#include "game/modes/PlayerFlyEventArgs.h"
#include "game/modes/PlayerFlyingToGroundEventArgs.h"
#include "game/modes/PlayerHpChangeEventArgs.h"
#include "game/modes/PlayerJumpEventArgs.h"
#include "game/modes/PlayerJumpToGroundEventArgs.h"
#include "game/modes/PlayerSkill1EventArgs.h"
#include "game/modes/PlayerSkill2EventArgs.h"
#include "game/modes/PlayerSkill3EventArgs.h"
#include "game/modes/PlayerUpEventArgs.h"
#include "game/modes/ReLifeOfferEventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "game/modes/ReturnToMenuEventArgs.h"
#include "game/modes/ShowPromptEventArgs.h"
#include "game/modes/ShowTooltipEventArgs.h"
#include "game/player/Player.h"

#include <cmath>
#include <fmt/format.h>
#include <iterator>
#include <numbers>

using Quorvane::GameEntry;
namespace Setting = Quorvane::Constant::Setting;

namespace
{
constexpr std::string_view UnlockSureText = "解锁";

// Ties the setting that stores an unlock to the question shown for it; the key also serves as the
// reward key of the video request.
struct UnlockFeature
{
    std::string_view SettingKey;
    std::string_view PromptText;
};

// By unlock state 1 to 4.
constexpr std::array<UnlockFeature, 4> s_UnlockFeatures{{
    {Setting::Skill1, "是否要解锁技能[惊雷斩]?"},
    {Setting::Skill2, "是否要解锁技能[雷霆万钧]?"},
    {Setting::Deformation, "是否要解锁技能[装甲变身]?"},
    {Setting::Deformation_Spd, "是否要解锁技能[仿生变身]?"},
}};

template <typename T> void FireNow(GameForm* sender)
{
    GameEntry::Event().FireNow(sender, Framework::ReferencePool::Acquire<T>());
}

bool IsOppo()
{
    return GameEntry::Platform().CurrentPlatformType() == Quorvane::PlatformType::Oppo;
}

// A setting that was never stored reads as false, so a feature counts as locked until
// StoreUnlocked has run for it.
bool IsLocked(std::string_view settingKey)
{
    return !GameEntry::Setting().GetBool(settingKey, false);
}

void StoreUnlocked(std::string_view settingKey)
{
    Framework::SettingManager& settings = GameEntry::Setting();
    settings.SetBool(settingKey, true);
    // Saved at once, so an unlock does not depend on some later save.
    settings.Save();
}
} // namespace

// ---- layout ----------------------------------------------------------------------------------

void GameForm::SetTimeText(std::string_view text)
{
    if (Engine::UIText* timeText = TimeText.Get())
    {
        timeText->SetText(text);
    }
}

Quorvane::IMainProcedure* GameForm::ProcedureMain() const
{
    return m_ProcedureMain.As<Quorvane::IMainProcedure>();
}

void GameForm::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    UGuiForm::Deserialize(fields, context);
    std::vector<Engine::SpritePtr> flyBtnSprites;
    if (Engine::UIEventSystem::ReadSprites(fields, "flyBtnSprites", flyBtnSprites, context))
    {
        if (flyBtnSprites.size() != m_FlyBtnSprites.size())
        {
            context.Error(
                fmt::format("field 'flyBtnSprites' should hold {0} sprites", m_FlyBtnSprites.size()));
        }
        for (std::size_t i = 0; i < m_FlyBtnSprites.size() && i < flyBtnSprites.size(); ++i)
        {
            m_FlyBtnSprites[i] = flyBtnSprites[i];
        }
    }
    Engine::UIEventSystem::ReadSprites(fields, "sprites", m_Sprites, context);
}

void GameForm::OnInit(const Engine::UserData& userData)
{
    UGuiForm::OnInit(userData);
    TimeText = FindWidget<Engine::UIText>("TimeText");
    HpSlider = FindWidget<Engine::UIImage>("HpBar/HpSlider");
    HpText = FindWidget<Engine::UIText>("HpBar/HpText");
    m_NormalButtons = FindObject("NormalButtons");
    m_FlyBtns = FindObject("FlyBtns");
    m_FlyUpBtn = FindObject("FlyBtns/UpBtn");
    m_FlyDownBtn = FindObject("FlyBtns/DownBtn");
    m_FlyAttackBtn = FindObject("FlyBtns/AttackBtn");
    // Index 0 is FlyBtn1 and index 1 is FlyBtn2 in all three fly button arrays. FlyBtn1 is guarded
    // by the Deformation_Spd setting and FlyBtn2 by Deformation, as OnPlayerFly and OnPlayerFly2
    // show.
    m_FlyBtn[0] = FindObject("FlyBtn1");
    m_FlyBtn[1] = FindObject("FlyBtn2");
    m_FlyBtnImage[0] = FindWidget<Engine::UIImage>("FlyBtn1/Btn");
    m_FlyBtnImage[1] = FindWidget<Engine::UIImage>("FlyBtn2/Btn");
    m_FlyBtnTouch[0] = FindWidget<Engine::TouchButton>("FlyBtn1/Btn");
    m_FlyBtnTouch[1] = FindWidget<Engine::TouchButton>("FlyBtn2/Btn");
    m_JumpBtn = FindObject("JumpBtn");
    m_JumpBtnTouch = FindWidget<Engine::TouchButton>("JumpBtn");
    m_TooltipGo = FindObject("Tooltip");
    m_TooltipText = FindWidget<Engine::UIText>("Tooltip/Text");
    m_SightImage = FindObject("Sight");
    m_SkillCd1 = FindWidget<Quorvane::SkillCd>("NormalButtons/Skill1/Cd");
    m_SkillCd2 = FindWidget<Quorvane::SkillCd>("NormalButtons/Skill2/Cd");
    m_SkillCdFlyBtn = FindWidget<Quorvane::SkillCd>("FlyBtn1/Cd");
    m_SkillCdFlyBtn2 = FindWidget<Quorvane::SkillCd>("FlyBtn2/Cd");
    m_MonsterInfo = FindWidget<MonsterInfo>("MonsterInfo");
    // Group and image sit on the same object: the group's alpha carries the fade, while the
    // image's own colour alpha keeps the strength set in the layout.
    m_ScreenEffectCanvasGroup = FindWidget<Engine::CanvasGroup>("ScreenEffect");
    m_ScreenEffectImage = FindWidget<Engine::UIImage>("ScreenEffect");
    m_UnlockSkill1Go = FindObject("NormalButtons/Skill1/Unlock");
    m_UnlockSkill2Go = FindObject("NormalButtons/Skill2/Unlock");
    m_UnlockDeformationGo = FindObject("FlyBtn2/Unlock");
    m_IconVdSk1 = FindObject("NormalButtons/Skill1/VideoBadge");
    m_IconVdSk2 = FindObject("NormalButtons/Skill2/VideoBadge");
    m_IconVdDfmAc = FindObject("FlyBtn2/VideoBadge");
    m_IconVdDfmSpd = FindObject("FlyBtn1/VideoBadge");
    // Cleared first so that a repeated OnInit does not list the same badges twice.
    m_VideoIcons.clear();
    for (std::string_view path : {"AddHpBtn/VideoBadge", "AddTimeBtn/VideoBadge"})
    {
        if (Engine::GameObject* icon = FindObject(path))
        {
            m_VideoIcons.emplace_back(icon);
        }
    }
}

// ---- open and close --------------------------------------------------------------------------

void GameForm::OnOpen(const Engine::UserData& userData)
{
    UGuiForm::OnOpen(userData);
    m_ProcedureMain = userData;
    m_WaitingPrompts.clear();
    m_TooltipCanvasGroup = m_TooltipGo ? m_TooltipGo->GetComponent<Engine::CanvasGroup>() : nullptr;

    ApplyUnlockControls();

    m_ShowTooltipTime = 0.0f;
    m_ShowTooltipTimeCd = DefaultTooltipTime;
    m_IsShowScreenEffect = false;
    ActiveTooltip(false);

    Subscribe();
    Corvath::NativeMsgReceiver::SetGameForm(this);
    Corvath::AndroidAdHelper::SetGameForm(this);

    SetScreenEffectAlpha(0.0f);
    ResetSkillState();

    if (GameEntry::Platform().AllowPlayPlatformAd(Quorvane::PlatformType::HuaWei) &&
        IsLocked(Setting::Deformation))
    {
        // A HuaWei run starts with the offer to unlock transformation 2.
        OpenUnlockPrompt(3);
    }
    ShowVideoIcon(IsOppo());
}

void GameForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    SetScreenEffectAlpha(0.0f);
    m_IsShowScreenEffect = false;
    UGuiForm::OnClose(isShutdown, userData);
    Corvath::NativeMsgReceiver::RemoveGameForm(this);
    m_WaitingPrompts.clear();
    m_ProcedureMain = Engine::UserData();
}

void GameForm::Subscribe()
{
    Framework::EventManager& events = GameEntry::Event();
    Framework::EventSubscriptions& on = Subscriptions();
    on.Bind<&GameForm::OnActivePlayerJumpBtn>(events, this);
    on.Bind<&GameForm::OnPlayerFlyingToGround>(events, this);
    on.Bind<&GameForm::OnPlayerHpChange>(events, this);
    on.Bind<&GameForm::OnGameOver>(events, this);
    on.Bind<&GameForm::OnGameRestart>(events, this);
    on.Bind<Quorvane::GameSuccessEventArgs, &GameForm::OnReturnToMenu>(events, this);
    on.Bind<Quorvane::ReturnToMenuEventArgs, &GameForm::OnReturnToMenu>(events, this);
    on.Bind<&GameForm::OnShowTooltip>(events, this);
    on.Bind<&GameForm::OnMonsterInfoChange>(events, this);
    on.Bind<&GameForm::OnOpenUiFormSuccess>(events, this);
    on.Bind<&GameForm::OnShowPrompt>(events, this);
    on.Bind<&GameForm::OnReLifeOffer>(events, this);
}

void GameForm::ApplyUnlockControls()
{
    const bool freeApp = GameEntry::Ad().IsFreeApp();
    const bool oppo = IsOppo();
    const bool skill1Locked = IsLocked(Setting::Skill1);
    const bool skill2Locked = IsLocked(Setting::Skill2);
    const bool deformationLocked = IsLocked(Setting::Deformation);
    const bool deformationSpdLocked = IsLocked(Setting::Deformation_Spd);

    // On the Oppo channel the unlock controls stay as laid out.
    if (!oppo)
    {
        SetActive(m_UnlockSkill1Go, !freeApp && skill1Locked);
        SetActive(m_UnlockSkill2Go, !freeApp && skill2Locked);
        SetActive(m_UnlockDeformationGo, !freeApp && deformationLocked);
    }
    // The badges mark the case in which pressing a locked button asks for a video, so they need
    // the Oppo channel; they also need a free app and a feature that is still locked.
    const bool badges = freeApp && oppo;
    SetActive(m_IconVdSk1, badges && skill1Locked);
    SetActive(m_IconVdSk2, badges && skill2Locked);
    SetActive(m_IconVdDfmAc, badges && deformationLocked);
    SetActive(m_IconVdDfmSpd, badges && deformationSpdLocked);
}

// ---- frame -----------------------------------------------------------------------------------

void GameForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    OpenWaitingPrompt();

    if (m_IsShowTooltip)
    {
        m_ShowTooltipTime += elapseSeconds;
        if (m_ShowTooltipTime > m_ShowTooltipTimeCd)
        {
            ActiveTooltip(false);
            m_ShowTooltipTime = 0.0f;
        }
        else if (Engine::CanvasGroup* group = m_TooltipCanvasGroup.Get())
        {
            const double pulse = std::sin(Time().GameTime() * std::numbers::pi) * 0.5 + 0.5;
            group->Alpha = static_cast<float>(pulse);
        }
    }

    for (const Engine::Ref<Quorvane::SkillCd>* cd :
         {&m_SkillCd1, &m_SkillCd2, &m_SkillCdFlyBtn, &m_SkillCdFlyBtn2})
    {
        if (Quorvane::SkillCd* overlay = cd->Get())
        {
            overlay->OnUpdate();
        }
    }

    if (m_IsShowScreenEffect)
    {
        Engine::CanvasGroup* flash = m_ScreenEffectCanvasGroup.Get();
        const float alpha = flash != nullptr ? flash->Alpha - elapseSeconds : 0.0f;
        if (alpha <= 0.0f)
        {
            SetScreenEffectAlpha(0.0f);
            m_IsShowScreenEffect = false;
        }
        else
        {
            SetScreenEffectAlpha(alpha);
        }
    }
}

// ---- controls --------------------------------------------------------------------------------

void GameForm::OnPlayerJump()
{
    FireNow<Quorvane::PlayerJumpEventArgs>(this);
}

void GameForm::OnPlayerAttack1()
{
    FireNow<Quorvane::PlayerAttack1EventArgs>(this);
}

void GameForm::OnPlayerAttack2()
{
    FireNow<Quorvane::PlayerAttack2EventArgs>(this);
}

// Not a pure test: on the Oppo channel a locked feature also triggers the video request. On other
// channels it returns false even for a locked feature.
bool GameForm::IsLockedOnThisChannel(std::string_view settingKey) const
{
    if (IsOppo() && IsLocked(settingKey))
    {
        RequestRewardedVideo(settingKey);
        return true;
    }
    return false;
}

void GameForm::OnPlayerSkill1()
{
    Quorvane::SkillCd* cd = m_SkillCd1.Get();
    // The lock is tested first, and a locked press returns without looking at the cooldown or
    // starting it. A missing overlay means no cooldown, so the skill fires on each press.
    if (IsLockedOnThisChannel(Setting::Skill1) || (cd != nullptr && cd->IsSkillCool()))
    {
        return;
    }
    if (cd != nullptr)
    {
        // Starts the overlay's handling of the press before the event goes out, since FireNow runs
        // the subscribers before it returns.
        cd->OnBtnClick();
    }
    FireNow<Quorvane::PlayerSkill1EventArgs>(this);
}

void GameForm::OnPlayerSkill2()
{
    Quorvane::SkillCd* cd = m_SkillCd2.Get();
    if (IsLockedOnThisChannel(Setting::Skill2) || (cd != nullptr && cd->IsSkillCool()))
    {
        return;
    }
    if (cd != nullptr)
    {
        cd->OnBtnClick();
    }
    FireNow<Quorvane::PlayerSkill2EventArgs>(this);
}

void GameForm::OnPlayerSkill3()
{
    FireNow<Quorvane::PlayerSkill3EventArgs>(this);
}

void GameForm::OnPlayerFly()
{
    Quorvane::SkillCd* cd = m_SkillCdFlyBtn.Get();
    if (IsLockedOnThisChannel(Setting::Deformation_Spd) || (cd != nullptr && cd->IsSkillCool()))
    {
        return;
    }
    if (cd != nullptr)
    {
        cd->OnBtnClick();
    }
    // The other fly button disappears for the duration; ShowBothFlyButtons brings it back when the
    // player lands or the round is reset.
    SetActive(m_FlyBtn[1], false);
    auto* e = Framework::ReferencePool::Acquire<Quorvane::PlayerFlyEventArgs>();
    // The event must be filled before it is fired, because the handlers read it during FireNow.
    // This button sends 1, OnPlayerFly2 sends 2.
    e->Fill(1);
    GameEntry::Event().FireNow(this, e);
}

void GameForm::OnPlayerFly2()
{
    Quorvane::SkillCd* cd = m_SkillCdFlyBtn2.Get();
    if (IsLockedOnThisChannel(Setting::Deformation) || (cd != nullptr && cd->IsSkillCool()))
    {
        return;
    }
    if (cd != nullptr)
    {
        cd->OnBtnClick();
    }
    // Mirror of OnPlayerFly: here it is the first fly button that is hidden.
    SetActive(m_FlyBtn[0], false);
    auto* e = Framework::ReferencePool::Acquire<Quorvane::PlayerFlyEventArgs>();
    e->Fill(2);
    GameEntry::Event().FireNow(this, e);
}

void GameForm::OnUp()
{
    FireNow<Quorvane::PlayerUpEventArgs>(this);
}

void GameForm::OnDown()
{
    FireNow<Quorvane::PlayerDownEventArgs>(this);
}

// The state is a single slot, stored before the form opens and read when the open-success event
// arrives, so the last request made before that event decides the text. The form passes itself as
// user data so that the event can be told apart from other forms' openings.
void GameForm::OpenUnlockPrompt(std::uint8_t unlockState)
{
    m_UnlockState = unlockState;
    Quorvane::UIExtension::OpenUIForm(GameEntry::UI(), Quorvane::UIFormId::TipsSmallForm,
                                      Engine::UserData(this));
}

struct GameForm::PromptOffer final : Engine::Object
{
    std::string Tips;
    std::string SureButtonText;
    std::string RewardKey;
};

void GameForm::OnShowPrompt(Engine::Object* /*sender*/, const Quorvane::ShowPromptEventArgs& e)
{
    auto offer = std::make_shared<PromptOffer>();
    offer->Tips = e.Tips;
    offer->SureButtonText = e.SureButtonText;
    offer->RewardKey = e.RewardKey;
    m_WaitingPrompts.push_back(std::move(offer));
    OpenWaitingPrompt();
}

// The fighter that asked for its revival; the cancel button ends the run in its name.
struct GameForm::ReLifeOffer final : Engine::Object
{
    Engine::Ref<Engine::Object> Fighter;
};

void GameForm::OnReLifeOffer(Engine::Object* sender, const Quorvane::ReLifeOfferEventArgs& e)
{
    auto offer = std::make_shared<ReLifeOffer>();
    offer->Fighter = Engine::Ref<Engine::Object>(sender);
    // Never queued like the run's offers: the fighter lies dead until it is answered.
    if (e.Taken && Quorvane::UIExtension::OpenUIForm(GameEntry::UI(), Quorvane::UIFormId::TipsSmallForm,
                                                     Engine::UserData(std::move(offer))))
    {
        *e.Taken = true;
    }
}

void GameForm::OpenWaitingPrompt()
{
    if (m_WaitingPrompts.empty())
    {
        return;
    }
    // A single-instance form: while another prompt is up or loading the offer waits.
    if (Quorvane::UIExtension::OpenUIForm(GameEntry::UI(), Quorvane::UIFormId::TipsSmallForm,
                                          Engine::UserData(m_WaitingPrompts.front())))
    {
        m_WaitingPrompts.erase(m_WaitingPrompts.begin());
    }
}

void GameForm::OnUnlockSkill1BtnClick()
{
    OpenUnlockPrompt(1);
}

void GameForm::OnUnlockSkill2BtnClick()
{
    OpenUnlockPrompt(2);
}

void GameForm::OnUnlockDeformationBtnClick()
{
    OpenUnlockPrompt(3);
}

void GameForm::OnUnlockDeformationSpdBtnClick()
{
    OpenUnlockPrompt(4);
}

void GameForm::OnAddHpBtnClick()
{
    RequestRewardedVideo(Setting::HpBuff);
}

void GameForm::OnAddTimeBtnClick()
{
    RequestRewardedVideo(Setting::AddTime);
}

void GameForm::OnPauseBgnClick()
{
    if (GameEntry::Base().IsGamePaused())
    {
        return;
    }
    if (Quorvane::IMainProcedure* procedure = ProcedureMain())
    {
        procedure->SetGamePaused(true);
    }
    Quorvane::UIExtension::OpenUIForm(GameEntry::UI(), Quorvane::UIFormId::ResultForm, m_ProcedureMain);
}

// Passes the key as the only argument and ignores the result. Nothing is unlocked or granted by
// the request itself; storing an unlock is left to the Unlock methods.
void GameForm::RequestRewardedVideo(std::string_view rewardKey)
{
    GameEntry::Ad().ShowRewardedVideoAd({std::string(rewardKey)});
}

// ---- unlocks ---------------------------------------------------------------------------------

void GameForm::UnlockSkill1()
{
    SetActive(m_UnlockSkill1Go, false);
    StoreUnlocked(Setting::Skill1);
}

void GameForm::UnlockSkill2()
{
    SetActive(m_UnlockSkill2Go, false);
    StoreUnlocked(Setting::Skill2);
}

void GameForm::UnlockDeformation()
{
    SetActive(m_UnlockDeformationGo, false);
    StoreUnlocked(Setting::Deformation);
}

void GameForm::UnlockDeformationSpd()
{
    // This feature has no unlock object among the widgets, so its video badge is hidden instead.
    SetActive(m_IconVdDfmSpd, false);
    StoreUnlocked(Setting::Deformation_Spd);
}

// ---- events ----------------------------------------------------------------------------------

void GameForm::OnOpenUiFormSuccess(Engine::Object* /*sender*/,
                                   const Framework::OpenUIFormSuccessEventArgs& opened)
{
    if (!opened.UIForm)
    {
        return;
    }
    if (const PromptOffer* offer = opened.UserData.As<PromptOffer>())
    {
        if (auto* tips = dynamic_cast<Quorvane::TipsSmallForm*>(opened.UIForm->Logic()))
        {
            tips->Refresh(
                offer->Tips, offer->SureButtonText,
                [rewardKey = offer->RewardKey] { GameEntry::Ad().ShowRewardedVideoAd({rewardKey}); }, {});
        }
        return;
    }
    if (const ReLifeOffer* offer = opened.UserData.As<ReLifeOffer>())
    {
        if (auto* tips = dynamic_cast<Quorvane::TipsSmallForm*>(opened.UIForm->Logic()))
        {
            tips->Refresh(
                Quorvane::Player::ReLifeTips, Quorvane::Player::ReLifeSureText,
                [] { GameEntry::Ad().ShowRewardedVideoAd({std::string(Setting::ReLife)}); },
                [fighter = offer->Fighter]
                {
                    auto* gameOver = Framework::ReferencePool::Acquire<Quorvane::GameOverEventArgs>();
                    GameEntry::Event().Fire(fighter.Get(), gameOver);
                });
            GameEntry::Platform().SetReLifeState(false);
        }
        return;
    }
    if (!opened.UserData.Refers(this))
    {
        return;
    }
    auto* prompt = dynamic_cast<Quorvane::TipsSmallForm*>(opened.UIForm->Logic());
    if (prompt == nullptr || m_UnlockState < 1 || m_UnlockState > s_UnlockFeatures.size())
    {
        return;
    }
    const UnlockFeature& feature = s_UnlockFeatures[m_UnlockState - 1];
    const std::string_view rewardKey = feature.SettingKey;
    prompt->Refresh(
        feature.PromptText, UnlockSureText, [rewardKey] { RequestRewardedVideo(rewardKey); }, nullptr);
}

void GameForm::OnActivePlayerJumpBtn(Engine::Object* /*sender*/,
                                     const Quorvane::PlayerJumpToGroundEventArgs& jump)
{
    ShowBothFlyButtons();
    ChangeEtcBtnState(jump.IsJump);
    if (!jump.IsJump)
    {
        ShowBtnSpace(true, false);
    }
}

void GameForm::OnPlayerFlyingToGround(Engine::Object* /*sender*/,
                                      const Quorvane::PlayerFlyingToGroundEventArgs& flying)
{
    if (!flying.IsFly)
    {
        ShowBothFlyButtons();
        ShowBtnSpace(true, false);
        return;
    }
    ShowBtnSpace(false, true);
    switch (flying.FlyIndex)
    {
    case 1:
        Engine::Log::Info("Steel");
        SetActive(m_FlyUpBtn, false);
        SetActive(m_FlyDownBtn, false);
        SetActive(m_FlyAttackBtn, true);
        break;
    case 2:
        Engine::Log::Info("Sheep");
        SetActive(m_FlyUpBtn, true);
        SetActive(m_FlyDownBtn, true);
        SetActive(m_FlyAttackBtn, false);
        break;
    default:
        break;
    }
}

void GameForm::OnPlayerHpChange(Engine::Object* /*sender*/, const Quorvane::PlayerHpChangeEventArgs& hp)
{
    if (hp.HpPercent < 1.0f)
    {
        if (Engine::UIImage* flash = m_ScreenEffectImage.Get())
        {
            // Red, at the strength the layout gives the overlay.
            flash->Color = Engine::Color(1.0f, 0.0f, 0.0f, flash->Color.a);
        }
        SetScreenEffectAlpha(1.0f);
        m_IsShowScreenEffect = true;
    }
    if (Engine::UIImage* bar = HpSlider.Get())
    {
        bar->SetFillAmount(hp.HpPercent);
    }
    if (Engine::UIText* text = HpText.Get())
    {
        // The maximum first; formatted on the stack, a hit allocates nothing.
        char buffer[32];
        const auto end = fmt::format_to_n(buffer, std::size(buffer), "{0}/{1}", hp.MaxHp, hp.CurrentHp).out;
        text->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
}

void GameForm::OnGameOver(Engine::Object* /*sender*/, const Quorvane::GameOverEventArgs& /*e*/)
{
    InitButtons();
    Close(true);
}

void GameForm::OnGameRestart(Engine::Object* /*sender*/, const Quorvane::RestartGameEventArgs& /*e*/)
{
    InitButtons();
}

void GameForm::OnReturnToMenu(Engine::Object* /*sender*/, const Framework::GameEventArgs& /*e*/)
{
    InitButtons();
}

void GameForm::OnShowTooltip(Engine::Object* /*sender*/, const Quorvane::ShowTooltipEventArgs& tooltip)
{
    m_ShowTooltipTime = 0.0f;
    m_ShowTooltipTimeCd = tooltip.ActiveTime;
    if (Engine::UIText* text = m_TooltipText.Get())
    {
        text->SetText(tooltip.Tooltip);
    }
    ActiveTooltip(true);
}

void GameForm::OnMonsterInfoChange(Engine::Object* /*sender*/,
                                   const Quorvane::MonsterInfoChangeEventArgs& info)
{
    MonsterInfo* panel = m_MonsterInfo.Get();
    if (panel == nullptr)
    {
        return;
    }
    panel->Show(info.MonsterName, info.HpPercent, info.HpString, GetSprite(info.HeadName));
}

// ---- buttons ---------------------------------------------------------------------------------

void GameForm::ActiveTooltip(bool isActive)
{
    m_IsShowTooltip = isActive;
    SetActive(m_TooltipGo, isActive);
}

// Exactly one of the two fly buttons answers: true enables the second, false the first. The
// sprites follow, 2 and 1 for true, 0 and 3 for false, so the inactive button also looks inactive.
void GameForm::ChangeEtcBtnState(bool isFlyCarValid)
{
    Engine::Log::Info("是否启用飞船：{0}", isFlyCarValid ? "True" : "False");
    if (Engine::TouchButton* button = m_FlyBtnTouch[0].Get())
    {
        button->Activated = !isFlyCarValid;
    }
    if (Engine::TouchButton* button = m_FlyBtnTouch[1].Get())
    {
        button->Activated = isFlyCarValid;
    }
    const std::size_t first = isFlyCarValid ? 2 : 0;
    const std::size_t second = isFlyCarValid ? 1 : 3;
    if (Engine::UIImage* image = m_FlyBtnImage[0].Get())
    {
        image->SetSprite(m_FlyBtnSprites[first]);
    }
    if (Engine::UIImage* image = m_FlyBtnImage[1].Get())
    {
        image->SetSprite(m_FlyBtnSprites[second]);
    }
}

// Switches between the normal and flight controls. The sight is hidden whichever way it is called,
// and the jump button is scaled to zero instead of being deactivated, so its object stays active.
void GameForm::ShowBtnSpace(bool normal, bool fly)
{
    if (Engine::GameObject* jump = m_JumpBtn.Get())
    {
        jump->GetTransform().SetLocalScale(normal ? Engine::Vec3(1.0f) : Engine::Vec3(0.0f));
    }
    // Shrunk away, the jump button must not answer its key either.
    if (Engine::TouchButton* jump = m_JumpBtnTouch.Get())
    {
        jump->Activated = normal;
    }
    SetActive(m_NormalButtons, normal);
    SetActive(m_FlyBtns, fly);
    SetActive(m_SightImage, false);
}

void GameForm::ShowBothFlyButtons()
{
    SetActive(m_FlyBtn[0], true);
    SetActive(m_FlyBtn[1], true);
}

// Returns the HUD to its state at the start of a round. Game over, restart, success and return to
// menu all pass through here.
void GameForm::InitButtons()
{
    ShowBothFlyButtons();
    ShowBtnSpace(true, false);
    if (MonsterInfo* panel = m_MonsterInfo.Get())
    {
        panel->Hide();
    }
    ResetSkillState();
}

// Resets the overlays of skill 1 and skill 2; those of the two fly buttons are left alone.
void GameForm::ResetSkillState()
{
    if (Quorvane::SkillCd* cd = m_SkillCd1.Get())
    {
        cd->Reset();
    }
    if (Quorvane::SkillCd* cd = m_SkillCd2.Get())
    {
        cd->Reset();
    }
}

// Covers the add-health and add-time badges collected in OnInit; the badges on skills and fly
// buttons are handled by ApplyUnlockControls.
void GameForm::ShowVideoIcon(bool show)
{
    for (const Engine::Ref<Engine::GameObject>& icon : m_VideoIcons)
    {
        SetActive(icon, show);
    }
}

void GameForm::SetScreenEffectAlpha(float alpha)
{
    if (Engine::CanvasGroup* flash = m_ScreenEffectCanvasGroup.Get())
    {
        flash->Alpha = alpha;
    }
}

void GameForm::SetActive(const Engine::Ref<Engine::GameObject>& go, bool active)
{
    if (Engine::GameObject* object = go.Get())
    {
        object->SetActive(active);
    }
}

// Returns the first sprite whose name matches exactly, skipping empty entries. A miss creates a
// new nameless sprite with an empty texture each time, so callers can use the result without a
// null test.
Engine::SpritePtr GameForm::GetSprite(std::string_view spriteName) const
{
    for (const Engine::SpritePtr& sprite : m_Sprites)
    {
        if (sprite && sprite->Name == spriteName)
        {
            return sprite;
        }
    }
    return std::make_shared<Engine::Sprite>(std::string(), std::make_shared<Engine::Texture>());
}
