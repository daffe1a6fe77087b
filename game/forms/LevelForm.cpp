/*
 * Drives the level select from the open flags in the settings store. Opening the form resets its
 * panels, reads the flags into the buttons and sends the first level down the same path as a
 * click. An open level goes straight to SelectCurrentLevel; a locked later one asks for a video,
 * and the answer event ends in that same method. m_CurrentSelectLevel links the click, the answer
 * and the enter button, so it is set before either path is taken.
 */
#include "game/forms/LevelForm.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIImage.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventManager.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/setting/SettingManager.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/IMenuProcedure.h"
#include "game/forms/LevelItem.h"
#include "game/forms/UIExtension.h"
#include "game/hostservices/AdComponent.h"
#include "game/modes/EventShowRewardedVideoAdOverArgs.h"

#include <string>

namespace Quorvane
{
namespace
{
constexpr std::string_view RewardKey = "RefereshLevelSelect";

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active)
{
    if (Engine::GameObject* object = go.Get())
    {
        object->SetActive(active);
    }
}

bool IsOppo()
{
    return GameEntry::Platform().CurrentPlatformType() == PlatformType::Oppo;
}
} // namespace

IMenuProcedure* LevelForm::Procedure() const
{
    // Callers must check for null, as OnEnterBtnClick does, since the user data need not hold a
    // menu procedure.
    return m_ProcedureMenu.As<IMenuProcedure>();
}

bool LevelForm::IsLevelUnlock(int levelId)
{
    // The default of false makes a level that was never stored count as locked, the first one
    // included.
    return GameEntry::Setting().GetBool(Constant::Setting::LevelKey(levelId), false);
}

bool LevelForm::AreAllLevelsUnlocked()
{
    // Starts at 9002 because 9001 is playable without a flag; counting it could keep the result
    // false with all later levels open.
    for (int level = FirstLevel + 1; level <= LastLevel; ++level)
    {
        if (!IsLevelUnlock(level))
        {
            return false;
        }
    }
    return true;
}

void LevelForm::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    UGuiForm::Deserialize(fields, context);
    Engine::Json::Read(fields, "normalColor", m_NormalColor, context);
    Engine::Json::Read(fields, "selectedColor", m_SelectedColor, context);
}

void LevelForm::OnInit(const Engine::UserData& userData)
{
    UGuiForm::OnInit(userData);
    m_LevelItemsBg = FindObject("LevelItemsBg");
    m_UnlockForm = FindObject("UnlockForm");
    m_Tips = FindObject("Tips");
    // Cleared first, so running OnInit again would not list the badge twice.
    m_VideoIcons.clear();
    if (Engine::GameObject* icon = FindObject("UnlockLevelBtn/VideoBadge"))
    {
        m_VideoIcons.emplace_back(icon);
    }
}

void LevelForm::OnOpen(const Engine::UserData& userData)
{
    UGuiForm::OnOpen(userData);
    m_ProcedureMenu = userData;
    // A reused instance starts with its panels as laid out.
    SetActive(m_UnlockForm, false);
    SetActive(m_Tips, false);
    RefereshLevelInfo();
    RefreshVideoIcon();
    // With no flag stored for 9001, neither branch of the click applies: the level becomes the
    // current one, but no video is asked for, nothing is saved and no button is tinted.
    OnLevelBtnClick(FirstLevel);
    if (IsOppo())
    {
        SetActive(m_Tips, !AreAllLevelsUnlocked());
    }
}

void LevelForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    UGuiForm::OnClose(isShutdown, userData);
    // Dropped so that a pooled instance does not hold on to the procedure of its last opening.
    m_ProcedureMenu = Engine::UserData();
}

void LevelForm::SubscribeReward(bool subscribe)
{
    if (subscribe)
    {
        Subscriptions().Bind<&LevelForm::OnRefereshLevelSelectInfo>(GameEntry::Event(), this);
    }
    else
    {
        Subscriptions().Unbind<&LevelForm::OnRefereshLevelSelectInfo>(this);
    }
}

void LevelForm::RefereshLevelInfo()
{
    // Emptied before the lookup, so a missing background leaves no old pointers behind and the
    // loops over the items do nothing.
    m_LevelItems.clear();
    if (Engine::GameObject* bg = m_LevelItemsBg.Get())
    {
        bg->GetComponentsInChildren<LevelItem>(m_LevelItems, true);
    }
    for (LevelItem* item : m_LevelItems)
    {
        item->SetLockState(IsLevelUnlock(item->Level()));
    }
    Engine::Log::Info("刷新关卡状态");
}

void LevelForm::RefreshVideoIcon()
{
    const bool show = !AreAllLevelsUnlocked();
    for (const Engine::Ref<Engine::GameObject>& icon : m_VideoIcons)
    {
        SetActive(icon, show);
    }
}

void LevelForm::OnLevelBtnClick(int level)
{
    Engine::Log::Info("ddddddddddddddddd");
    // Recorded even when the level is locked: the video's answer names no level to
    // SelectCurrentLevel, which reads this field instead.
    m_CurrentSelectLevel = level;
    if (IsLevelUnlock(level))
    {
        SelectCurrentLevel();
    }
    else if (level > FirstLevel)
    {
        RequestLevelUnlockVideo();
    }
}

void LevelForm::RequestLevelUnlockVideo()
{
    // Listening first: a host that answers at once still finds the handler.
    SubscribeReward(true);
    GameEntry::Ad().ShowRewardedVideoAd({std::string(RewardKey)});
}

void LevelForm::SelectCurrentLevel()
{
    Framework::SettingManager& settings = GameEntry::Setting();
    // The flag has to be written before RefereshLevelInfo, which reads it back to set the locks.
    // After a video for 9003 this stores true for 9003, its button is then drawn as open, and the
    // loop below gives it the selected colour and the others the normal one.
    settings.SetBool(Constant::Setting::LevelKey(m_CurrentSelectLevel), true);
    settings.Save();
    RefereshLevelInfo();
    for (LevelItem* item : m_LevelItems)
    {
        if (auto* image = item->GetGameObject().GetComponent<Engine::UIImage>())
        {
            image->Color = item->Level() == m_CurrentSelectLevel ? m_SelectedColor : m_NormalColor;
        }
    }
}

void LevelForm::OnRefereshLevelSelectInfo(Engine::Object* /*sender*/,
                                          const EventShowRewardedVideoAdOverArgs& /*e*/)
{
    // Removed before the level is opened, so later ad events do not reach this form until it asks
    // for another video.
    SubscribeReward(false);
    SelectCurrentLevel();
}

void LevelForm::OnEnterBtnClick()
{
    IMenuProcedure* procedure = Procedure();
    if (procedure == nullptr)
    {
        Engine::Log::Warning(
            "The level select was opened without the menu procedure; level {0} can not start.",
            m_CurrentSelectLevel);
        return;
    }
    // Stored before StartGame, so the chosen level can already be read from the data node while
    // the game starts.
    GameEntry::DataNode().SetInt(Constant::DataNode::CurrentLevel, m_CurrentSelectLevel);
    procedure->StartGame();
    Close(true);
}

void LevelForm::OnReturnBtnClick()
{
    // The menu is opened before Close because OnClose empties m_ProcedureMenu, and the menu needs
    // the procedure as its user data.
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MenuForm, m_ProcedureMenu);
    Close(true);
}

void LevelForm::OnUnLockLevelBtnClick()
{
    SetActive(m_UnlockForm, true);
}

void LevelForm::OnUnlockFormCloseBtnClick()
{
    SetActive(m_UnlockForm, false);
}

void LevelForm::OnTipsBtnClick()
{
    PlayUISound(ClickUISoundId);
    RequestLevelUnlockVideo();
    SetActive(m_Tips, false);
}

void LevelForm::OnTipsCloseBtnClick()
{
    PlayUISound(ClickUISoundId);
    SetActive(m_Tips, false);
}
} // namespace Quorvane
