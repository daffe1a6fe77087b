#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "game/forms/UGuiForm.h"
#include "game/hostservices/IRewardMenuForm.h"

#include <array>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class UIImage;
class UIText;
} // namespace Engine

namespace Framework
{
class OpenUIFormSuccessEventArgs;
}

class EventUnlockSurvivalGameArgs;

namespace Quorvane
{
class IMenuProcedure;

// The main menu: starts the level game through the level select, the survival game after a
// rewarded video ("UnlockSurvivalGame"), toggles the music, runs a strip of three gift videos and
// links to the host's pages. Opened by the menu procedure (and the level select's return button)
// with the menu procedure as user data, which it keeps until it closes. Pooled by the form manager.
//
// Subscriptions: the form-opened handler lives from OnOpen to OnClose; the survival reward handler
// is subscribed (once) when a video is asked for and removed when the answer arrives or the form
// closes.
//
// Music: the toggle stops the music and silences group "Sound", or plays music 1 and gives "Sound"
// its full volume again. Neither the toggle nor that volume is stored: a new start has music on.
// The options' music mute agrees with it: the button shows music off while the group is muted,
// and a press then unmutes it.
//
// Layout paths (from the form's root): "Title" (image), "MusicBtn" (image), "MoreGameBtn", "Tips"
// (survival hint), "StartGiftBtn", "Gifts", "Gifts/GiftContent" (image), "Gifts/GiftText",
// "ExitGameBtn", and the video badges "SurvivalBtn/VideoBadge", "StartGiftBtn/VideoBadge",
// "Gifts/OpenBtn/VideoBadge". Layout fields: "sprites" (music on, music off), "titleSprites"
// (default, Oppo and HuaWei), "giftSprites" and "giftTooltips" (three each).
class MenuForm final : public UGuiForm, public Corvath::IRewardMenuForm
{
  public:
    static constexpr int GiftCount = 3;
    static constexpr int MenuMusicId = 1;

    // Buttons.
    void OnStartGameBtnClick();
    void OnSurvivalGameBtnClick();
    void OnEnterSurvivalGameBtnClick();
    void OnTipsBtnCloseClick();
    void OnStoreBtnClick();
    void OnExitGameBtnClick();
    void OnMusicBtnClick();
    // Opens the options over the menu (volumes, graphics, language, keys).
    void OnOptionsBtnClick();
    void OnPrivacypolicy();
    void Oncontactservice();
    void OnMoreBtnClick();
    void OnStartGiftBtnClick();
    void OnOpenGiftPackageBtnClick();
    void OnCloseGiftBtnClick();

    // Video badges by channel and survival unlock; elsewhere than Oppo it may open the survival
    // prompt (a TipsForm with this form as user data). Run by the survival-unlock host message.
    void RefreshVideoIcon() override;

    bool IsPlayMusic() const { return m_IsPlayMusic; }
    int CurrentGiftId() const { return m_CurrentGiftId; }
    // The menu procedure that opened the form; null while closed.
    IMenuProcedure* Procedure() const;

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  protected:
    void OnInit(const Engine::UserData& userData) override;
    void OnOpen(const Engine::UserData& userData) override;
    void OnClose(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    static bool MusicMutedInOptions();
    void RefreshMusicImage();
    void OnUnlockSurvivalGame(Engine::Object* sender, const EventUnlockSurvivalGameArgs& e);
    void OnOpenUiFormSuccess(Engine::Object* sender, const Framework::OpenUIFormSuccessEventArgs& e);
    // Asks for the survival video and listens for its answer (once, however often it is asked).
    void RequestSurvivalVideo();
    void SubscribeSurvivalReward(bool subscribe);
    void ShowGift(int giftId);
    void NextGift();
    void SetVideoIconsActive(bool active);
    static bool IsSurvivalUnlocked();

    std::array<Engine::SpritePtr, 2> m_Sprites;
    std::array<Engine::SpritePtr, 2> m_TitleSprites;
    std::array<Engine::SpritePtr, GiftCount> m_GiftSprites;
    std::array<std::string, GiftCount> m_GiftTooltips;

    Engine::Ref<Engine::UIImage> m_MusicImage;
    Engine::Ref<Engine::UIImage> m_TitleImage;
    Engine::Ref<Engine::GameObject> m_MoreGameBtn;
    Engine::Ref<Engine::GameObject> m_Tips;
    std::vector<Engine::Ref<Engine::GameObject>> m_VideoIcons;
    Engine::Ref<Engine::GameObject> m_StartGiftsGo;
    Engine::Ref<Engine::GameObject> m_GiftsGo;
    Engine::Ref<Engine::UIImage> m_GiftContentImage;
    Engine::Ref<Engine::UIText> m_GiftText;
    Engine::Ref<Engine::GameObject> m_ExitGameBtn;

    Engine::UserData m_ProcedureMenu;
    bool m_IsPlayMusic = true;
    bool m_ShowsMusicOn = true; // what the music button's picture shows
    int m_CurrentGiftId = 1;
};
} // namespace Quorvane
