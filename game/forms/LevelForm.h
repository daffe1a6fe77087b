#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/forms/UGuiForm.h"
#include "game/hostservices/IRewardLevelSelect.h"

#include <vector>

namespace Engine
{
class GameObject;
}

class EventShowRewardedVideoAdOverArgs;

namespace Quorvane
{
class LevelItem;
class IMenuProcedure;

// The level select: shows which of the levels 9001..9010 are open, opens a locked one after a
// rewarded video ("RefereshLevelSelect") and starts the chosen level. Opened by the menu's start
// button with the menu procedure as user data, which it keeps until it closes; it then replaces
// itself with the menu (return) or hands over to the procedure (enter). Pooled by the form manager.
//
// A level is open when its flag "Setting.Level<id>" is stored true; 9001 is the first level and
// always playable, though no flag is written for it until it is selected after a video.
//
// The reward handler is subscribed (once) when a video is asked for and removed when the answer
// arrives or the form closes; the answer opens the level selected at that moment.
//
// Layout paths (from the form's root): "LevelItemsBg" (the LevelItems, inactive ones included),
// "Tips" (the hint panel, shown on the Oppo channel), "UnlockForm", "UnlockLevelBtn/VideoBadge"
// (the video badges). Layout fields: "normalColor", "selectedColor" (tints of a level button).
class LevelForm final : public UGuiForm, public Corvath::IRewardLevelSelect
{
  public:
    static constexpr int FirstLevel = 9001;
    static constexpr int LastLevel = 9010;

    // Buttons.
    void OnLevelBtnClick(int level);
    void OnEnterBtnClick();
    void OnReturnBtnClick();
    void OnUnLockLevelBtnClick();
    void OnUnlockFormCloseBtnClick();
    void OnTipsBtnClick();
    void OnTipsCloseBtnClick();
    void OnBuyBtnClick() {}

    // Reads every level's flag into its button; logs "刷新关卡状态". Also run by the all-levels unlock.
    void RefereshLevelInfo() override;
    // The video badges show while any of the levels 9002..9010 is still locked.
    void RefreshVideoIcon();
    static bool IsLevelUnlock(int levelId);
    static bool AreAllLevelsUnlocked();

    int CurrentSelectLevel() const { return m_CurrentSelectLevel; }
    // The menu procedure that opened the form; null while closed.
    IMenuProcedure* Procedure() const;

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  protected:
    void OnInit(const Engine::UserData& userData) override;
    void OnOpen(const Engine::UserData& userData) override;
    void OnClose(bool isShutdown, const Engine::UserData& userData) override;

  private:
    void OnRefereshLevelSelectInfo(Engine::Object* sender, const EventShowRewardedVideoAdOverArgs& e);
    // Asks for the unlock video and listens for its answer (once, however often it is asked).
    void RequestLevelUnlockVideo();
    void SubscribeReward(bool subscribe);
    // Stores the current level as open, refreshes the buttons and tints the current one.
    void SelectCurrentLevel();

    Engine::UserData m_ProcedureMenu;
    std::vector<LevelItem*> m_LevelItems; // refilled by every refresh; children of the form
    Engine::Color m_NormalColor{1.0f};
    Engine::Color m_SelectedColor{1.0f};
    Engine::Ref<Engine::GameObject> m_LevelItemsBg;
    Engine::Ref<Engine::GameObject> m_UnlockForm;
    Engine::Ref<Engine::GameObject> m_Tips;
    std::vector<Engine::Ref<Engine::GameObject>> m_VideoIcons;
    int m_CurrentSelectLevel = FirstLevel;
};
} // namespace Quorvane
