#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <cassert>

namespace Engine
{
class Application;
}

namespace Framework
{
class BaseService;
class ConfigManager;
class DataNodeManager;
class DataTableManager;
class DebuggerManager;
class DownloadManager;
class EntityManager;
class EventManager;
class FsmManager;
class LocalizationManager;
class NetworkManager;
class ObjectPoolManager;
class ProcedureManager;
class ResourceManager;
class SceneManager;
class ServiceRegistry;
class SettingManager;
class SoundManager;
class UIManager;
class WebRequestManager;
} // namespace Framework

namespace Corvath
{
class AdComponent;
}

namespace Quorvane
{
class BuiltinDataComponent;
class CoinComponent;
class DressingComponent;
class PlatformComponent;

// The one door from game code to the framework's services and the game's own components. A
// behaviour on the launch scene's entry object: when that object first becomes active (Awake) it
// reads every service from the framework root's service registry, the framework's first
// (InitBuiltinComponents), then the game's five components (InitCustomComponents), which registered
// themselves when they were added. Nothing else happens there.
//
// The accessors then hold the services for the whole process (the entry object is never unloaded).
// They keep weak references: an accessor whose service is gone (or was never registered) asserts on
// use. Resource, Scene and Sound are pointers because a root that does not load through the asset
// store has none of them. App() is the running Application, for the game's statics (random, time,
// scene searches); it is cleared when the entry that set it is destroyed. Main thread only.
class GameEntry final : public Engine::Behaviour
{
  public:
    static Framework::BaseService& Base() { return Get(s_Base); }
    static Framework::ConfigManager& Config() { return Get(s_Config); }
    static Framework::DataNodeManager& DataNode() { return Get(s_DataNode); }
    static Framework::DataTableManager& DataTable() { return Get(s_DataTable); }
    static Framework::DebuggerManager& Debugger() { return Get(s_Debugger); }
    static Framework::DownloadManager& Download() { return Get(s_Download); }
    static Framework::EntityManager& Entity() { return Get(s_Entity); }
    static Framework::EventManager& Event() { return Get(s_Event); }
    static Framework::FsmManager& Fsm() { return Get(s_Fsm); }
    static Framework::LocalizationManager& Localization() { return Get(s_Localization); }
    static Framework::NetworkManager& Network() { return Get(s_Network); }
    static Framework::ObjectPoolManager& ObjectPool() { return Get(s_ObjectPool); }
    static Framework::ProcedureManager& Procedure() { return Get(s_Procedure); }
    // Null without the asset store.
    static Framework::ResourceManager* Resource() { return s_Resource.Get(); }
    static Framework::SceneManager* Scene() { return s_Scene.Get(); }
    static Framework::SettingManager& Setting() { return Get(s_Setting); }
    // Null without the asset store or without an audio system.
    static Framework::SoundManager* Sound() { return s_Sound.Get(); }
    static Framework::UIManager& UI() { return Get(s_UI); }
    static Framework::WebRequestManager& WebRequest() { return Get(s_WebRequest); }

    static BuiltinDataComponent& BuiltinData() { return Get(s_BuiltinData); }
    static PlatformComponent& Platform() { return Get(s_Platform); }
    static DressingComponent& Dressing() { return Get(s_Dressing); }
    static CoinComponent& Coin() { return Get(s_Coin); }
    static Corvath::AdComponent& Ad() { return Get(s_Ad); }

    static Engine::Application& App()
    {
        assert(s_App != nullptr && "GameEntry is not initialised. Is the entry object active?");
        return *s_App;
    }
    static bool HasApp() { return s_App != nullptr; }

    // Whether every accessor that must be there is filled and alive.
    static bool IsReady();

    // The two steps of the entry's first activation; public for tools that run the game without a
    // launch scene.
    static void InitBuiltinComponents(const Framework::ServiceRegistry& services);
    static void InitCustomComponents(const Framework::ServiceRegistry& services);
    static void SetApp(Engine::Application* app) { s_App = app; }

    void Awake() override;
    void OnDestroy() override;

  private:
    template <typename T> static T& Get(const Engine::Ref<T>& service)
    {
        T* raw = service.Get();
        assert(raw != nullptr && "This GameEntry accessor is empty. Is its service in the launch scene?");
        return *raw;
    }

    static inline Engine::Application* s_App = nullptr;
    static inline const GameEntry* s_Owner = nullptr;
    static inline Engine::Ref<Framework::BaseService> s_Base;
    static inline Engine::Ref<Framework::ConfigManager> s_Config;
    static inline Engine::Ref<Framework::DataNodeManager> s_DataNode;
    static inline Engine::Ref<Framework::DataTableManager> s_DataTable;
    static inline Engine::Ref<Framework::DebuggerManager> s_Debugger;
    static inline Engine::Ref<Framework::DownloadManager> s_Download;
    static inline Engine::Ref<Framework::EntityManager> s_Entity;
    static inline Engine::Ref<Framework::EventManager> s_Event;
    static inline Engine::Ref<Framework::FsmManager> s_Fsm;
    static inline Engine::Ref<Framework::LocalizationManager> s_Localization;
    static inline Engine::Ref<Framework::NetworkManager> s_Network;
    static inline Engine::Ref<Framework::ObjectPoolManager> s_ObjectPool;
    static inline Engine::Ref<Framework::ProcedureManager> s_Procedure;
    static inline Engine::Ref<Framework::ResourceManager> s_Resource;
    static inline Engine::Ref<Framework::SceneManager> s_Scene;
    static inline Engine::Ref<Framework::SettingManager> s_Setting;
    static inline Engine::Ref<Framework::SoundManager> s_Sound;
    static inline Engine::Ref<Framework::UIManager> s_UI;
    static inline Engine::Ref<Framework::WebRequestManager> s_WebRequest;
    static inline Engine::Ref<BuiltinDataComponent> s_BuiltinData;
    static inline Engine::Ref<PlatformComponent> s_Platform;
    static inline Engine::Ref<DressingComponent> s_Dressing;
    static inline Engine::Ref<CoinComponent> s_Coin;
    static inline Engine::Ref<Corvath::AdComponent> s_Ad;
};
} // namespace Quorvane
