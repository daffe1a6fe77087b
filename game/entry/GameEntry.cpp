/*
 * Fills the static accessors that game code uses to reach the framework's services and the game's
 * components. Waking finds the framework root, records the application and the owning entry, then
 * copies service references out of the registry in two steps. The ad component must already be in
 * its accessor before the rewards object can be installed on it. IsReady reports afterwards
 * whether the lookups that matter succeeded, and destruction clears only the application pointer.
 */
#include "game/entry/GameEntry.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/resource/ResourceManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/GameRewards.h"
#include "game/hostservices/AdComponent.h"

namespace Quorvane
{
void GameEntry::InitBuiltinComponents(const Framework::ServiceRegistry& services)
{
    s_Base = services.Get<Framework::BaseService>();
    s_Config = services.Get<Framework::ConfigManager>();
    s_DataNode = services.Get<Framework::DataNodeManager>();
    s_DataTable = services.Get<Framework::DataTableManager>();
    s_Debugger = services.Get<Framework::DebuggerManager>();
    s_Download = services.Get<Framework::DownloadManager>();
    s_Entity = services.Get<Framework::EntityManager>();
    s_Event = services.Get<Framework::EventManager>();
    s_Fsm = services.Get<Framework::FsmManager>();
    s_Localization = services.Get<Framework::LocalizationManager>();
    s_Network = services.Get<Framework::NetworkManager>();
    s_ObjectPool = services.Get<Framework::ObjectPoolManager>();
    s_Procedure = services.Get<Framework::ProcedureManager>();
    s_Resource = services.Get<Framework::ResourceManager>();
    s_Scene = services.Get<Framework::SceneManager>();
    s_Setting = services.Get<Framework::SettingManager>();
    s_Sound = services.Get<Framework::SoundManager>();
    s_UI = services.Get<Framework::UIManager>();
    s_WebRequest = services.Get<Framework::WebRequestManager>();
}

void GameEntry::InitCustomComponents(const Framework::ServiceRegistry& services)
{
    s_BuiltinData = services.Get<BuiltinDataComponent>();
    s_Platform = services.Get<PlatformComponent>();
    s_Dressing = services.Get<DressingComponent>();
    s_Coin = services.Get<CoinComponent>();
    s_Ad = services.Get<Corvath::AdComponent>();
}

bool GameEntry::IsReady()
{
    // Resource, Scene and Sound are left out because they may be null in a valid setup. The
    // application pointer counts too, so a tool that calls the two Init steps itself must also
    // call SetApp before this can be true.
    return s_App != nullptr && s_Base && s_Config && s_DataNode && s_DataTable && s_Debugger && s_Download &&
           s_Entity && s_Event && s_Fsm && s_Localization && s_Network && s_ObjectPool && s_Procedure &&
           s_Setting && s_UI && s_WebRequest && s_BuiltinData && s_Platform && s_Dressing && s_Coin && s_Ad;
}

void GameEntry::Awake()
{
    Engine::Application& app = GetApplication();
    Framework::FrameworkRoot* root = app.GetSubsystem<Framework::FrameworkRoot>();
    if (root == nullptr)
    {
        Engine::Log::Error("GameEntry found no framework root: every accessor stays empty.");
        return;
    }
    s_App = &app;
    // Remembers which entry set s_App, so that OnDestroy can tell its own value from a later
    // entry's. If entry A wakes and then entry B, B is the owner.
    s_Owner = this;
    InitBuiltinComponents(root->Services());
    InitCustomComponents(root->Services());
    // Without an ad component there is nothing to install on, and IsReady stays false.
    if (Corvath::AdComponent* ad = s_Ad.Get())
    {
        ad->SetGameRewards(std::make_shared<GameRewards>());
    }
}

void GameEntry::OnDestroy()
{
    // Destroying an entry that is no longer the owner leaves the pointer alone: with A woken
    // before B, A's end changes nothing and B's clears it. The service references are weak and
    // need no clearing here.
    if (s_Owner == this)
    {
        s_App = nullptr;
        s_Owner = nullptr;
    }
}
} // namespace Quorvane
