#include "framework/root/FrameworkRoot.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/resource/IAssetLoader.h"
#include "framework/resource/ITextLoader.h"
#include "framework/resource/ResourceManager.h"
#include "framework/root/FrameworkComponents.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/SoundManager.h"

#include <cstdint>
#include <vector>

namespace Framework
{
// Stands in for a missing loader: every request fails on a later frame, never silently.
class FrameworkRoot::UnavailableLoader final : public ITextLoader, public IAssetLoader
{
  public:
    // A literal, so the view handed to the failure callbacks stays valid for as long as they care
    // to keep it.
    static constexpr std::string_view Message = "No asset loader is installed.";

    explicit UnavailableLoader(Engine::Application& app) : m_App(app) {}

    // Queues the failure with the current frame number instead of calling it here, so the caller
    // returns before it hears of the failure. Nothing is ever loaded, so onSuccess is dropped.
    void LoadText(const std::string& assetPath, std::function<void(std::string_view)> /*onSuccess*/,
                  std::function<void(std::string_view)> onFailure) override
    {
        Engine::Log::Warning("Can not load '{0}': {1}", assetPath, Message);
        m_Pending.push_back(Pending{m_App.Time().FrameCount(), std::move(onFailure)});
    }

    // Shares the queue with LoadText, so text and template failures come out in the order they
    // were requested.
    void LoadTemplate(const std::string& assetPath, int /*priority*/, TemplateSuccess /*onSuccess*/,
                      TemplateFailure onFailure) override
    {
        Engine::Log::Warning("Can not load '{0}': {1}", assetPath, Message);
        m_Pending.push_back(Pending{m_App.Time().FrameCount(), std::move(onFailure)});
    }

    // Runs the failures of earlier frames. They are moved to a separate list before the first one
    // is called, because a callback may request again and so grow m_Pending.
    void Pump()
    {
        if (m_Pending.empty())
        {
            return;
        }
        const std::uint64_t frame = m_App.Time().FrameCount();
        std::vector<Pending> due;
        for (std::size_t i = 0; i < m_Pending.size();)
        {
            // A request made in frame 10 is kept while the counter says 10 and fails at the first
            // Pump that sees 11 or more.
            if (m_Pending[i].Frame < frame)
            {
                due.push_back(std::move(m_Pending[i]));
                // The next entry slides into position i, so the index does not advance here.
                m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(i));
            }
            else
            {
                ++i;
            }
        }
        for (Pending& request : due)
        {
            request.OnFailure(Message);
        }
    }

  private:
    struct Pending
    {
        std::uint64_t Frame = 0;
        std::function<void(std::string_view)> OnFailure;
    };
    Engine::Application& m_App;
    std::vector<Pending> m_Pending;
};

namespace
{
// The settings folder and the localization service both get their reader here, so a reader passed
// by a test reaches both.
EnvironmentReader EnvironmentOf(const FrameworkRootDesc& desc)
{
    return desc.Environment ? desc.Environment : ProcessEnvironment();
}

std::filesystem::path SettingsFolderOf(const FrameworkRootDesc& desc)
{
    return desc.SettingsFolder.empty() ? SettingManager::DefaultDataFolder(EnvironmentOf(desc))
                                       : desc.SettingsFolder;
}
} // namespace

Engine::GameObject& FrameworkRoot::MakeRootObject(Engine::Application& app)
{
    return app.DontDestroyScene().CreateGameObject("GameFramework");
}

// Members are initialised in the order the header declares them, not in the order written here:
// m_Resource and m_Unavailable must stay declared ahead of the two loader references. Each
// reference is chosen by itself. With a TextLoader given, a null AssetLoader and no asset store,
// text goes to the caller's loader while template requests go to the UnavailableLoader.
FrameworkRoot::FrameworkRoot(Engine::Application& app, FrameworkRootDesc desc)
    : m_App(app), m_Resource(MakeResource(app, desc, m_Event)),
      m_Unavailable((desc.TextLoader == nullptr || desc.AssetLoader == nullptr) && !m_Resource
                        ? std::make_unique<UnavailableLoader>(app)
                        : nullptr),
      m_TextLoader(desc.TextLoader != nullptr ? *desc.TextLoader
                   : m_Resource               ? static_cast<ITextLoader&>(*m_Resource)
                                              : static_cast<ITextLoader&>(*m_Unavailable)),
      m_AssetLoader(desc.AssetLoader != nullptr ? *desc.AssetLoader
                    : m_Resource                ? static_cast<IAssetLoader&>(*m_Resource)
                                                : static_cast<IAssetLoader&>(*m_Unavailable)),
      m_RootObject(&MakeRootObject(app)),
      m_Base([&app](float timeScale) { app.Time().SetTimeScale(timeScale); }),
      m_Setting(SettingsFolderOf(desc)), m_Config(m_TextLoader, m_Event), m_DataTable(m_TextLoader, m_Event),
      m_Localization(m_TextLoader, m_Event, EnvironmentOf(desc)), m_Entity(app, m_Event, m_AssetLoader),
      m_UI(app, m_Event, m_AssetLoader, *m_RootObject), m_WebRequest(m_Event), m_Download(m_Event)
{
    RegisterFrameworkComponents(app.Components());
    // In the order of GameEntry's accessors.
    m_Registry.Register<BaseService>(m_Base);
    // The registry starts empty and each service has its own type, so none of these calls can be
    // refused and their results are not looked at.
    m_Registry.Register<ConfigManager>(m_Config);
    m_Registry.Register<DataNodeManager>(m_DataNode);
    m_Registry.Register<DataTableManager>(m_DataTable);
    m_Registry.Register<DebuggerManager>(m_Debugger);
    m_Registry.Register<DownloadManager>(m_Download);
    m_Registry.Register<EntityManager>(m_Entity);
    m_Registry.Register<EventManager>(m_Event);
    m_Registry.Register<FsmManager>(m_Fsm);
    m_Registry.Register<LocalizationManager>(m_Localization);
    m_Registry.Register<NetworkManager>(m_Network);
    m_Registry.Register<ObjectPoolManager>(m_ObjectPool);
    m_Registry.Register<ProcedureManager>(m_Procedure);
    m_Registry.Register<SettingManager>(m_Setting);
    m_Registry.Register<UIManager>(m_UI);
    m_Registry.Register<WebRequestManager>(m_WebRequest);
    if (m_Resource)
    {
        InstallAssetServices();
    }
}

// Returns null when the store was not asked for, and also when the application has none; the
// constructor then falls back to the UnavailableLoader for each loader the caller left null.
std::unique_ptr<ResourceManager>
FrameworkRoot::MakeResource(Engine::Application& app, const FrameworkRootDesc& desc, EventManager& events)
{
    if (!desc.UseAssetStore)
    {
        return nullptr;
    }
    Engine::AssetStore* store = Engine::AssetSystem::Of(app);
    if (!store)
    {
        Engine::Log::Error(
            "The framework root was asked to load through the asset store, but the application has none.");
        return nullptr;
    }
    // Only keeps the bus's address; the bus is made right after.
    return std::make_unique<ResourceManager>(*store, events);
}

// Needs m_Resource, and runs last in the constructor because the managers made here take the event
// bus and the loader. The ResourceManager is registered but put in no slot, which is why OnUpdate
// and Shutdown handle it apart from the slots.
void FrameworkRoot::InstallAssetServices()
{
    m_Registry.Register<ResourceManager>(*m_Resource);
    Install(Slot::Scene, std::make_unique<SceneManager>(m_App, *m_Resource, m_Event));
    if (Engine::AudioSystem* audio = m_App.GetSubsystem<Engine::AudioSystem>())
    {
        Install(Slot::Sound, std::make_unique<SoundManager>(*audio, *m_Resource, m_Event));
    }
    else
    {
        Engine::Log::Warning("No audio system: the game runs without sound.");
    }
}

// Null while the slot is empty, and also when Install put a service of another type there.
SceneManager* FrameworkRoot::Scene() const
{
    return dynamic_cast<SceneManager*>(GetSlot(Slot::Scene));
}

SoundManager* FrameworkRoot::Sound() const
{
    return dynamic_cast<SoundManager*>(GetSlot(Slot::Sound));
}

// Runs while the members still exist; does nothing if the root was shut down before.
FrameworkRoot::~FrameworkRoot()
{
    Shutdown();
}

Engine::GameObject& FrameworkRoot::RootObject() const
{
    return *m_RootObject;
}

// On refusal the service passed in is destroyed on return, and Install hands null to its caller.
bool FrameworkRoot::InstallSlot(Slot slot, std::unique_ptr<IRootService> service)
{
    std::unique_ptr<IRootService>& target = m_Slots[static_cast<int>(slot)];
    if (target)
    {
        Engine::Log::Error("The framework root's {0} slot is taken already.", slot == Slot::Sound ? "sound"
                                                                              : slot == Slot::Scene
                                                                                  ? "scene"
                                                                                  : "resource");
        return false;
    }
    target = std::move(service);
    return true;
}

void FrameworkRoot::OnUpdate(float dt, float unscaledDt)
{
    if (m_ShutDown)
    {
        return;
    }
    m_Procedure.Update(dt, unscaledDt);
    m_Fsm.Update(dt, unscaledDt);
    m_Entity.Update(dt, unscaledDt);
    m_UI.Update(dt, unscaledDt);
    // Events queued by the services above are delivered in this same frame; those queued by the
    // slots and the loader below wait for the next one.
    m_Event.Update(dt, unscaledDt);
    for (auto& slot : m_Slots)
    {
        if (slot)
        {
            slot->Update(dt, unscaledDt);
        }
    }
    if (m_Resource)
    {
        m_Resource->Update(dt, unscaledDt);
    }
    if (m_Unavailable)
    {
        m_Unavailable->Pump();
    }
    m_ObjectPool.Update(dt, unscaledDt);
    // Takes unscaled time alone, so a paused game still saves its settings.
    m_Setting.Update(unscaledDt);
}

void FrameworkRoot::OnSceneUnloading(Engine::Scene& scene)
{
    if (&scene == &m_App.DontDestroyScene())
    {
        // Only the Application's end unloads this scene; the root's objects are about to go.
        Shutdown();
        return;
    }
    m_Entity.OnSceneUnloading(scene);
}

void FrameworkRoot::Shutdown()
{
    if (m_ShutDown)
    {
        return;
    }
    // Set before the first service closes, so that a call coming back in from one of their
    // callbacks returns at once.
    m_ShutDown = true;
    m_Procedure.Shutdown();
    m_Fsm.Shutdown();
    m_UI.Shutdown();
    m_Entity.Shutdown();
    // Goes from Resource over Scene to Sound, the reverse of the update order; the bounds must
    // match the size of m_Slots.
    for (int i = 2; i >= 0; --i)
    {
        if (m_Slots[i])
        {
            m_Slots[i]->Shutdown();
        }
    }
    if (m_Resource)
    {
        m_Resource->Shutdown(); // last: the scene and sound managers load through it
    }
    // Comes after the services and slots, which may still use the bus while they close.
    m_Event.Shutdown();
    // Last: what the procedures, forms and entities wrote on their way out is progress too.
    m_Setting.SaveIfDirty();
}
} // namespace Framework
