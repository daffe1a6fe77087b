#pragma once

#include "engine/app/Subsystem.h"
#include "engine/core/Object.h"
#include "framework/base/BaseService.h"
#include "framework/config/ConfigManager.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/debugger/DebuggerManager.h"
#include "framework/download/DownloadManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/fsm/FsmManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/network/NetworkManager.h"
#include "framework/objectpool/ObjectPoolManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/IRootService.h"
#include "framework/root/ServiceRegistry.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIManager.h"
#include "framework/utility/Environment.h"
#include "framework/webrequest/WebRequestManager.h"

#include <filesystem>
#include <memory>
#include <type_traits>

namespace Engine
{
class Application;
class GameObject;
class Scene;
} // namespace Engine

namespace Framework
{
class IAssetLoader;
class ITextLoader;
class ResourceManager;
class SceneManager;
class SoundManager;

struct FrameworkRootDesc
{
    // Where the config, data table and dictionary services read text, and where the entity and form
    // managers read templates. The resource loader will provide both; until it is installed the app
    // (or a test) passes its own. Either may be null: requests then fail on a later frame with
    // "No asset loader is installed.".
    ITextLoader* TextLoader = nullptr;
    IAssetLoader* AssetLoader = nullptr;
    // Load through the engine's asset store: the root then makes the resource loader (which serves
    // as both loaders above when they are null), the scene manager and the sound manager.
    bool UseAssetStore = false;
    // The settings store's folder; empty: SettingManager::DefaultDataFolder().
    std::filesystem::path SettingsFolder;
    // Read once for the system language; empty: the process environment.
    EnvironmentReader Environment;
};

// The framework's root: an engine subsystem, added to the Application by the app (or a test), that
// owns every framework service, makes them in dependency order and registers each one in the
// service registry that GameEntry reads. It also makes the "GameFramework" object in the
// don't-destroy scene, below which the form groups live.
//
// Every frame, after the behaviours' Update (OnUpdate of the subsystem), in this order:
//   1. procedure manager (the current procedure's OnUpdate), then the Fsm service's machines;
//   2. entity manager (each shown entity's OnUpdate, pool expiry);
//   3. form manager (each open, unpaused form's OnUpdate, pool expiry);
//   4. event bus (delivers what was queued before this point, and what its handlers fire);
//   5. the sound, scene and resource slots, when installed;
//   6. the object pools' timed release;
//   7. the settings store's auto-save (a few seconds after a change).
// Nothing in this update allocates once the services are warm.
//
// Shutdown (explicit, or when the don't-destroy scene unloads as the Application goes down): the
// current procedure's OnLeave(true) and every procedure's OnDestroy; the Fsm machines; every form
// closed and every entity hidden with isShutdown true (no events); the installed slots, last first;
// then the event bus drops its queue and subscriptions; last, the settings store saves what is
// unsaved. A scene that unloads first has its entities
// hidden the same way (see EntityManager).
//
// The services live as long as the root, which the Application destroys after its scenes.
class FrameworkRoot final : public Engine::Subsystem, public Engine::Object
{
  public:
    FrameworkRoot(Engine::Application& app, FrameworkRootDesc desc = {});
    ~FrameworkRoot() override;
    FrameworkRoot(const FrameworkRoot&) = delete;
    FrameworkRoot& operator=(const FrameworkRoot&) = delete;

    ServiceRegistry& Services() { return m_Registry; }
    const ServiceRegistry& Services() const { return m_Registry; }
    Engine::Application& GetApplication() const { return m_App; }
    // "GameFramework", in the don't-destroy scene.
    Engine::GameObject& RootObject() const;

    BaseService& Base() { return m_Base; }
    ConfigManager& Config() { return m_Config; }
    DataNodeManager& DataNode() { return m_DataNode; }
    DataTableManager& DataTable() { return m_DataTable; }
    DebuggerManager& Debugger() { return m_Debugger; }
    DownloadManager& Download() { return m_Download; }
    EntityManager& Entity() { return m_Entity; }
    EventManager& Event() { return m_Event; }
    FsmManager& Fsm() { return m_Fsm; }
    LocalizationManager& Localization() { return m_Localization; }
    NetworkManager& Network() { return m_Network; }
    ObjectPoolManager& ObjectPool() { return m_ObjectPool; }
    ProcedureManager& Procedure() { return m_Procedure; }
    SettingManager& Setting() { return m_Setting; }
    UIManager& UI() { return m_UI; }
    WebRequestManager& WebRequest() { return m_WebRequest; }
    // Made with UseAssetStore; null otherwise.
    ResourceManager* Resource() { return m_Resource.get(); }
    SceneManager* Scene() const;
    SoundManager* Sound() const;

    // The three slots filled by services written on top of the asset store. Installing registers the
    // service under T; a slot takes one service (a second is refused with an error, null returned).
    enum class Slot
    {
        Sound,
        Scene,
        Resource,
    };
    template <typename T> T* Install(Slot slot, std::unique_ptr<T> service)
    {
        static_assert(std::is_base_of_v<Engine::Object, T> && std::is_base_of_v<IRootService, T>,
                      "A slot service derives from Engine::Object and Framework::IRootService.");
        T* raw = service.get();
        if (raw == nullptr || !InstallSlot(slot, std::unique_ptr<IRootService>(std::move(service))))
        {
            return nullptr;
        }
        m_Registry.Register<T>(*raw);
        return raw;
    }
    IRootService* GetSlot(Slot slot) const { return m_Slots[static_cast<int>(slot)].get(); }

    void Shutdown();
    bool IsShutDown() const { return m_ShutDown; }

    void OnUpdate(float dt, float unscaledDt) override;
    void OnSceneUnloading(Engine::Scene& scene) override;

  private:
    class UnavailableLoader;

    static Engine::GameObject& MakeRootObject(Engine::Application& app);
    bool InstallSlot(Slot slot, std::unique_ptr<IRootService> service);

    static std::unique_ptr<ResourceManager> MakeResource(Engine::Application& app,
                                                         const FrameworkRootDesc& desc, EventManager& events);
    void InstallAssetServices();

    Engine::Application& m_App;
    std::unique_ptr<ResourceManager> m_Resource; // made before the services that load through it
    std::unique_ptr<UnavailableLoader> m_Unavailable;
    ITextLoader& m_TextLoader;
    IAssetLoader& m_AssetLoader;
    Engine::Ref<Engine::GameObject> m_RootObject;
    ServiceRegistry m_Registry;

    // Declared in dependency order: the bus first, the services that use it after.
    EventManager m_Event;
    BaseService m_Base;
    SettingManager m_Setting;
    DataNodeManager m_DataNode;
    ConfigManager m_Config;
    DataTableManager m_DataTable;
    LocalizationManager m_Localization;
    FsmManager m_Fsm;
    ProcedureManager m_Procedure;
    ObjectPoolManager m_ObjectPool;
    EntityManager m_Entity;
    UIManager m_UI;
    WebRequestManager m_WebRequest;
    DownloadManager m_Download;
    NetworkManager m_Network;
    DebuggerManager m_Debugger;
    std::unique_ptr<IRootService> m_Slots[3];
    bool m_ShutDown = false;
};
} // namespace Framework
