/*
 * Waits in the menu until a start flag is raised, then passes the chosen mode and the target scene
 * on to the scene change. Forms raise the flag through StartGame, and OnUpdate acts on it.
 */
#include "game/entry/ProcedureMenu.h"

#include "framework/base/BaseService.h"
#include "framework/config/ConfigManager.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/ui/UIManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureChangeScene.h"
#include "game/entry/SoundExtension.h"
#include "game/forms/UIExtension.h"

namespace Quorvane
{
void ProcedureMenu::OnEnter()
{
    Framework::ProcedureBase::OnEnter();
    Framework::BaseService& base = GameEntry::Base();
    if (base.IsGamePaused())
    {
        base.SetGameSpeed(1.0f);
    }
    SoundExtension::SetVolume(GameEntry::Sound(), "Music", MenuMusicVolume);
    // Cleared before the shortcut below, which raises it again through StartGame; the other order
    // would lose that request.
    m_IsStartGame = false;
    if (m_StartAtOnce)
    {
        SetCurrentGameMode(*m_StartAtOnce);
        m_StartAtOnce.reset();
        StartGame();
        return;
    }
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MenuForm, this);
}

void ProcedureMenu::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Framework::ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_IsStartGame)
    {
        return;
    }
    SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Main"));
    // Written before the state change, as ProcedureMain reads this node to pick its mode.
    GameEntry::DataNode().SetInt(Constant::DataNode::GameMode, ToValue(m_CurrentGameMode));
    ChangeState<ProcedureChangeScene>();
}
} // namespace Quorvane
