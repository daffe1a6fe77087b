/*
 * Runs the main menu from its layout: sprites and texts come from the layout fields, widgets are
 * looked up at init, and an open brings the menu procedure as user data. Button handlers open
 * other forms, call host services or ask for rewarded videos. A survival request subscribes for
 * the answer before it shows the ad; the answer removes that subscription, sets the mode, starts
 * the game and closes the menu. The gift strip walks a one-based id through parallel arrays. The
 * music picture combines the menu's own toggle with the options' mute.
 */
#include "game/forms/MenuForm.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/event/EventManager.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundGroup.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/economy/DressingComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/IMenuProcedure.h"
#include "game/entry/SoundExtension.h"
#include "game/forms/StoreForm.h"
#include "game/forms/TipsForm.h"
#include "game/forms/UIExtension.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/AndroidAdHelper.h"
#include "game/modes/EventUnlockSurvivalGameArgs.h"

#include <fmt/format.h>
#include <string>
#include <vector>

namespace Quorvane
{
namespace
{
constexpr std::string_view SurvivalRewardKey = "UnlockSurvivalGame";
constexpr std::string_view SurvivalPromptText = "生存模式还未解锁，观看视频后解锁该模式(观看后永久解锁哦~)";
constexpr std::string_view SurvivalPromptSure = "确认观看";
constexpr std::string_view SurvivalPromptCancel = "无需解锁";
constexpr std::string_view SoundGroup = "Sound";
constexpr std::string_view MusicGroup = "Music";
// The gift videos, in the order the strip offers them.
constexpr std::array<std::string_view, MenuForm::GiftCount> GiftRewardKeys = {
    Constant::Setting::Skill1, Constant::Setting::Skill2, Constant::Setting::Deformation};

// A reference that resolves to nothing is skipped, so callers need no check of their own for an
// object the layout lacks.
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active)
{
    if (Engine::GameObject* object = go.Get())
    {
        object->SetActive(active);
    }
}

void SetSprite(const Engine::Ref<Engine::UIImage>& image, const Engine::SpritePtr& sprite)
{
    if (Engine::UIImage* widget = image.Get())
    {
        widget->SetSprite(sprite);
    }
}

PlatformType Channel()
{
    return GameEntry::Platform().CurrentPlatformType();
}

void RequestRewardedVideo(std::string_view rewardKey)
{
    GameEntry::Ad().ShowRewardedVideoAd({std::string(rewardKey)});
}

// N is taken from the target array. A wrong count is reported, yet the common part is still
// copied: two sprites for an array of three fill slots 0 and 1 and leave slot 2 as it was, and a
// fourth sprite would be ignored.
template <std::size_t N>
void ReadSpriteArray(const nlohmann::json& fields, std::string_view key,
                     std::array<Engine::SpritePtr, N>& out, Engine::TemplateContext& context)
{
    std::vector<Engine::SpritePtr> sprites;
    if (!Engine::UIEventSystem::ReadSprites(fields, key, sprites, context))
    {
        return;
    }
    if (sprites.size() != N)
    {
        context.Error(fmt::format("field '{0}' should hold {1} sprites", key, N));
    }
    for (std::size_t i = 0; i < N && i < sprites.size(); ++i)
    {
        out[i] = sprites[i];
    }
}

} // namespace

IMenuProcedure* MenuForm::Procedure() const
{
    return m_ProcedureMenu.As<IMenuProcedure>();
}

// A setting that was never stored counts as locked. The value is read on each call, so an unlock
// shows without any state to update here.
bool MenuForm::IsSurvivalUnlocked()
{
    return GameEntry::Setting().GetBool(Constant::Setting::IsUnlock, false);
}

void MenuForm::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    UGuiForm::Deserialize(fields, context);
    ReadSpriteArray(fields, "sprites", m_Sprites, context);
    ReadSpriteArray(fields, "titleSprites", m_TitleSprites, context);
    ReadSpriteArray(fields, "giftSprites", m_GiftSprites, context);
    // The tooltips come last because a layout without them leaves the method here; a field read
    // added below would be skipped for such a layout.
    const auto tooltips = fields.find("giftTooltips");
    if (tooltips == fields.end())
    {
        return;
    }
    // A list of the wrong length is rejected whole, unlike the sprite arrays, which keep the part
    // that fits.
    if (!tooltips->is_array() || tooltips->size() != GiftCount)
    {
        context.Error(fmt::format("field 'giftTooltips' should be a list of {0} texts", GiftCount));
        return;
    }
    for (std::size_t i = 0; i < GiftCount; ++i)
    {
        const nlohmann::json& text = (*tooltips)[i];
        if (!text.is_string())
        {
            context.Error(fmt::format("field 'giftTooltips' entry {0} is not a text", i));
            // One bad entry keeps its previous text and does not stop the entries after it from
            // being read.
            continue;
        }
        m_GiftTooltips[i] = text.get<std::string>();
    }
}

void MenuForm::OnInit(const Engine::UserData& userData)
{
    UGuiForm::OnInit(userData);
    m_MusicImage = FindWidget<Engine::UIImage>("MusicBtn");
    m_TitleImage = FindWidget<Engine::UIImage>("Title");
    m_MoreGameBtn = FindObject("MoreGameBtn");
    m_Tips = FindObject("Tips");
    m_StartGiftsGo = FindObject("StartGiftBtn");
    m_GiftsGo = FindObject("Gifts");
    m_GiftContentImage = FindWidget<Engine::UIImage>("Gifts/GiftContent");
    m_GiftText = FindWidget<Engine::UIText>("Gifts/GiftText");
    m_ExitGameBtn = FindObject("ExitGameBtn");
    // Emptied first, so that a repeated init does not list the badges twice.
    m_VideoIcons.clear();
    for (std::string_view path :
         {"SurvivalBtn/VideoBadge", "StartGiftBtn/VideoBadge", "Gifts/OpenBtn/VideoBadge"})
    {
        // Only badges found in the layout enter the list.
        if (Engine::GameObject* icon = FindObject(path))
        {
            m_VideoIcons.emplace_back(icon);
        }
    }

    const PlatformType channel = Channel();
    // Index 1 is the title for these two channels and index 0 the one for the rest, in the order
    // of the "titleSprites" field.
    const bool alternativeTitle = channel == PlatformType::Oppo || channel == PlatformType::HuaWei;
    SetSprite(m_TitleImage, m_TitleSprites[alternativeTitle ? 1 : 0]);
}

void MenuForm::OnOpen(const Engine::UserData& userData)
{
    UGuiForm::OnOpen(userData);
    StoreForm::SetMeunForm(this);
    // Kept as user data rather than as a pointer: Procedure() casts it when needed, and the level
    // select is handed the same value.
    m_ProcedureMenu = userData;
    Subscriptions().Bind<&MenuForm::OnOpenUiFormSuccess>(GameEntry::Event(), this);
    Corvath::AndroidAdHelper::SetMenuForm(this);
    const bool oppo = Channel() == PlatformType::Oppo;
    SetActive(m_MoreGameBtn, oppo);
    if (oppo)
    {
        // On other channels the hint keeps whatever state it already has; nothing here shows or
        // hides it.
        SetActive(m_Tips, !IsSurvivalUnlocked());
    }
}

void MenuForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    UGuiForm::OnClose(isShutdown, userData);
    // From here on Procedure() returns null, so handlers that need the procedure have to test for
    // it.
    m_ProcedureMenu = Engine::UserData();
    Corvath::AndroidAdHelper::RemoveMenuForm(this);
}

void MenuForm::SubscribeSurvivalReward(bool subscribe)
{
    if (subscribe)
    {
        Subscriptions().Bind<&MenuForm::OnUnlockSurvivalGame>(GameEntry::Event(), this);
    }
    else
    {
        Subscriptions().Unbind<&MenuForm::OnUnlockSurvivalGame>(this);
    }
}

// ---- game modes ------------------------------------------------------------------------------

void MenuForm::OnStartGameBtnClick()
{
    if (IMenuProcedure* procedure = Procedure())
    {
        procedure->SetCurrentGameMode(GameMode::Simple);
    }
    // The level form opens even without a procedure. It must be opened before Close, because
    // OnClose empties m_ProcedureMenu and there would be nothing left to hand on.
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LevelForm, m_ProcedureMenu);
    Close(true);
}

void MenuForm::RequestSurvivalVideo()
{
    // Listening first: a host that answers at once still finds the handler.
    SubscribeSurvivalReward(true);
    RequestRewardedVideo(SurvivalRewardKey);
}

void MenuForm::OnSurvivalGameBtnClick()
{
    RequestSurvivalVideo();
}

// Makes the same request as OnSurvivalGameBtnClick, but also plays the click sound and takes the
// hint away without waiting for the video's answer.
void MenuForm::OnEnterSurvivalGameBtnClick()
{
    PlayUISound(ClickUISoundId);
    RequestSurvivalVideo();
    SetActive(m_Tips, false);
}

void MenuForm::OnTipsBtnCloseClick()
{
    PlayUISound(ClickUISoundId);
    SetActive(m_Tips, false);
}

void MenuForm::OnUnlockSurvivalGame(Engine::Object* /*sender*/, const EventUnlockSurvivalGameArgs& /*e*/)
{
    // Unsubscribed before the procedure is tested, so the early return below does not leave the
    // handler listening.
    SubscribeSurvivalReward(false);
    IMenuProcedure* procedure = Procedure();
    if (procedure == nullptr)
    {
        Engine::Log::Warning(
            "The menu was opened without the menu procedure; the survival game can not start.");
        return;
    }
    // The mode is set before StartGame so that the game starts with the survival mode already
    // chosen.
    procedure->SetCurrentGameMode(GameMode::Survival);
    procedure->StartGame();
    Close(true);
}

void MenuForm::OnOpenUiFormSuccess(Engine::Object* /*sender*/,
                                   const Framework::OpenUIFormSuccessEventArgs& opened)
{
    // The event also reports forms that others opened; only one that carries this menu as its user
    // data is of interest.
    if (!opened.UserData.Refers(this) || !opened.UIForm)
    {
        return;
    }
    // The user data alone is not enough: OnOptionsBtnClick opens the options form with this menu
    // too, and the cast tells the prompt from it.
    auto* prompt = dynamic_cast<TipsForm*>(opened.UIForm->Logic());
    if (prompt == nullptr)
    {
        return;
    }
    // The callback holds a reference that it resolves when pressed, not a bare this, since the
    // menu may be gone by then.
    const Engine::Ref<MenuForm> self(this);
    prompt->Refresh(
        SurvivalPromptText, SurvivalPromptSure,
        [self]
        {
            // The prompt may outlive the menu's open: a closed menu asks for nothing.
            MenuForm* menu = self.Get();
            if (menu != nullptr && menu->Available())
            {
                menu->RequestSurvivalVideo();
                SetActive(menu->m_Tips, false);
            }
        },
        SurvivalPromptCancel, nullptr);
}

// On Oppo the badges show only for a free app whose survival mode is still locked. On other
// channels they are hidden, and a prompt is opened if HuaWei ads may play and the mode is locked.
// Each call that meets both conditions opens a prompt again.
void MenuForm::RefreshVideoIcon()
{
    if (Channel() == PlatformType::Oppo)
    {
        const bool show = GameEntry::Ad().IsFreeApp() && !IsSurvivalUnlocked();
        if (show)
        {
            Engine::Log::Info("白包，未解锁，显示视频角标");
        }
        SetVideoIconsActive(show);
        return;
    }
    SetVideoIconsActive(false);
    if (GameEntry::Platform().AllowPlayPlatformAd(PlatformType::HuaWei) && !IsSurvivalUnlocked())
    {
        // Passing this as user data is what lets OnOpenUiFormSuccess recognise the prompt and fill
        // in its texts and callbacks.
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipsForm, this);
    }
}

void MenuForm::SetVideoIconsActive(bool active)
{
    for (const Engine::Ref<Engine::GameObject>& icon : m_VideoIcons)
    {
        SetActive(icon, active);
    }
}

// ---- store, exit, music, host pages ----------------------------------------------------------

void MenuForm::OnStoreBtnClick()
{
    PlayUISound(ClickUISoundId);
    GameEntry::Dressing().Enter();
    // The store scene covers the menu; the store form brings it back when it closes.
    SetVisible(false);
}

void MenuForm::OnExitGameBtnClick()
{
    Corvath::AdComponent& ad = GameEntry::Ad();
    // Only logged here: Quit asks again and either quits or hands the quit to the host.
    ad.AllowVorelQuit();
    ad.Quit();
}

void MenuForm::OnOptionsBtnClick()
{
    // The options form uses the menu it is given to read IsPlayMusic and to press the music button
    // when the user unmutes stopped music.
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::OptionsForm, this);
}

// Without a sound manager or a music group the answer is false, so the button then follows the
// menu's toggle alone.
bool MenuForm::MusicMutedInOptions()
{
    Framework::SoundManager* sound = GameEntry::Sound();
    Framework::SoundGroup* music = sound != nullptr ? sound->GetSoundGroup(MusicGroup) : nullptr;
    return music != nullptr && music->Mute();
}

void MenuForm::RefreshMusicImage()
{
    // The button shows whether music is heard: the options' mute silences it too.
    const bool on = m_IsPlayMusic && !MusicMutedInOptions();
    // This runs on every update, so the sprite is set only on a change. With music playing and the
    // group muted, on is false and sprite 1 is shown.
    if (on != m_ShowsMusicOn)
    {
        m_ShowsMusicOn = on;
        SetSprite(m_MusicImage, m_Sprites[on ? 0 : 1]);
    }
}

void MenuForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    RefreshMusicImage();
}

void MenuForm::OnMusicBtnClick()
{
    Framework::SoundManager* sound = GameEntry::Sound();
    // m_IsPlayMusic stays true here, as the music was never stopped. If it is both stopped and
    // muted, this test fails and the press starts it; the next update still shows it off because
    // of the mute, and a second press comes through here.
    if (m_IsPlayMusic && MusicMutedInOptions())
    {
        // Music plays but the options muted it: the button that shows it off turns it back on.
        SoundExtension::Mute(sound, MusicGroup, false);
        RefreshMusicImage();
        return;
    }
    // Straight on the group: the toggle lasts for this run only, so the stored volume stays.
    Framework::SoundGroup* soundGroup = sound != nullptr ? sound->GetSoundGroup(SoundGroup) : nullptr;
    m_IsPlayMusic = !m_IsPlayMusic;
    if (!m_IsPlayMusic)
    {
        SoundExtension::StopMusic(sound);
        if (soundGroup != nullptr)
        {
            soundGroup->SetVolume(0.0f);
        }
        SetSprite(m_MusicImage, m_Sprites[1]);
        // Recorded together with the picture, since RefreshMusicImage compares against this value
        // and not against the widget.
        m_ShowsMusicOn = false;
    }
    else
    {
        SoundExtension::PlayMusic(sound, MenuMusicId);
        if (soundGroup != nullptr)
        {
            soundGroup->SetVolume(1.0f);
        }
        SetSprite(m_MusicImage, m_Sprites[0]);
        m_ShowsMusicOn = true;
    }
}

void MenuForm::OnPrivacypolicy()
{
    GameEntry::Ad().PrivacyPolicy({});
}

void MenuForm::Oncontactservice()
{
    GameEntry::Ad().ContactCustomerService({});
}

void MenuForm::OnMoreBtnClick()
{
    GameEntry::Ad().MoreWonderful({});
}

// ---- gift strip ------------------------------------------------------------------------------

void MenuForm::OnStartGiftBtnClick()
{
    // NextGift later hides the strip without bringing this button back.
    SetActive(m_StartGiftsGo, false);
    m_CurrentGiftId = 1;
    SetActive(m_GiftsGo, true);
    ShowGift(1);
}

// giftId must lie between 1 and GiftCount; it is not checked. The arrays start at 0, so gift 3
// uses entry 2.
void MenuForm::ShowGift(int giftId)
{
    m_CurrentGiftId = giftId;
    if (Engine::UIText* text = m_GiftText.Get())
    {
        text->SetText(m_GiftTooltips[giftId - 1]);
    }
    SetSprite(m_GiftContentImage, m_GiftSprites[giftId - 1]);
}

// Steps 1, 2, 3 and then hides the strip. The id stays at 3 after that, until OnStartGiftBtnClick
// sets it to 1 again.
void MenuForm::NextGift()
{
    if (m_CurrentGiftId >= GiftCount)
    {
        SetActive(m_GiftsGo, false);
        return;
    }
    ShowGift(m_CurrentGiftId + 1);
}

void MenuForm::OnCloseGiftBtnClick()
{
    NextGift();
}

void MenuForm::OnOpenGiftPackageBtnClick()
{
    // Taken before NextGift, which moves the id on. With gift 2 on show the strip advances to 3,
    // while the video is requested with key entry 1, Skill2. The strip does not wait for the
    // video's outcome.
    const int giftId = m_CurrentGiftId;
    NextGift();
    RequestRewardedVideo(GiftRewardKeys[giftId - 1]);
}
} // namespace Quorvane
