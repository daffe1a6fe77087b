#include "framework/root/FrameworkRoot.h"

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/ui/UIFormLogic.h"
#include "tests/framework/root/TestFramework.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Framework::FrameworkRoot;
using FrameworkTests::EventRecorder;

std::vector<std::string> g_Order;

class PingEventArgs final : public Framework::GameEventArgs
{
  public:
    // The id is derived from the type, so subscribers can use it without having an event object.
    static inline const int EventId = Framework::EventIdOf<PingEventArgs>();
    int Id() const override { return EventId; }
    void Clear() override {}
};

class OrderBehaviour : public Engine::Behaviour
{
    void Update() override { g_Order.push_back("behaviour"); }
};

// Fires an event every frame, which the bus delivers later in the same frame.
class OrderProcedure : public Framework::ProcedureBase
{
  public:
    explicit OrderProcedure(FrameworkRoot& root) : m_Root(root) {}

  private:
    void OnUpdate(float, float) override
    {
        g_Order.push_back("procedure");
        m_Root.Event().Fire(nullptr, Framework::ReferencePool::Acquire<PingEventArgs>());
    }
    FrameworkRoot& m_Root;
};

class OrderEntity : public Framework::EntityLogic
{
    void OnUpdate(float, float) override { g_Order.push_back("entity"); }
};

class OrderForm : public Framework::UIFormLogic
{
    void OnUpdate(float, float) override { g_Order.push_back("form"); }
};

class OrderListener : public Engine::Object
{
  public:
    // Writes its word on delivery, not when the procedure fires, so its place in the list shows
    // when the bus ran.
    void OnPing(Engine::Object*, const Framework::GameEventArgs&) { g_Order.push_back("event"); }
};

// Fills a slot of the root and leaves a trace: its name on update, and its name plus " shutdown"
// when stopped.
class SlotService : public Engine::Object, public Framework::IRootService
{
  public:
    explicit SlotService(std::string name) : m_Name(std::move(name)) {}
    void Update(float, float) override { g_Order.push_back(m_Name); }
    void Shutdown() override { g_Order.push_back(m_Name + " shutdown"); }

  private:
    std::string m_Name;
};
// Each slot gets a type of its own because the registry finds services by type; Get<SoundService>
// could not tell plain SlotService objects apart.
class SoundService : public SlotService
{
  public:
    SoundService() : SlotService("sound") {}
};
class SceneService : public SlotService
{
  public:
    SceneService() : SlotService("scene") {}
};
class ResourceService : public SlotService
{
  public:
    ResourceService() : SlotService("resource") {}
};

TEST(FrameworkRoot, UpdatesItsServicesInTheFrameOrder)
{
    FrameworkTests::TestFramework framework;
    FrameworkRoot& root = framework.Root;
    OrderListener listener;
    root.Event().Subscribe(PingEventArgs::EventId,
                           Framework::EventHandler::Bind<&OrderListener::OnPing>(&listener));

    framework.MainScene.CreateGameObject("Updater").AddComponent<OrderBehaviour>();
    std::vector<std::unique_ptr<Framework::ProcedureBase>> procedures;
    procedures.push_back(std::make_unique<OrderProcedure>(root));
    root.Procedure().Initialize(std::move(procedures));
    root.Procedure().StartProcedure<OrderProcedure>();

    // The layout below names its component as text, so the name has to be known before the form is
    // built from it.
    framework.App.Components().Register<OrderForm>("OrderForm");
    framework.Assets.SetTemplate("Assets/GameMain/Entities/E.entity.json", R"({"name": "E"})");
    framework.Assets.SetTemplate("Assets/GameMain/UI/UIForms/F.layout.json",
                                 R"({"name": "F", "components": [{"type": "OrderForm"}]})");
    // The entity and the form name these groups when they are requested, so the groups are added
    // first.
    root.Entity().AddEntityGroup("Player", 60.0f, 16, 60.0f, 0);
    root.UI().AddUIGroup("Default", 0);
    ASSERT_TRUE(
        root.Entity().ShowEntity<OrderEntity>(-1, "Assets/GameMain/Entities/E.entity.json", "Player"));
    root.UI().OpenUIForm("Assets/GameMain/UI/UIForms/F.layout.json", "Default");
    // Completes both loads now, so that the entity and the form already exist in the measured
    // frame.
    framework.Assets.Pump();

    // The install order, resource, sound, scene, differs on purpose from the update order expected
    // below, which shows that the slot decides and not the time of installation.
    ASSERT_NE(root.Install(FrameworkRoot::Slot::Resource, std::make_unique<ResourceService>()), nullptr);
    ASSERT_NE(root.Install(FrameworkRoot::Slot::Sound, std::make_unique<SoundService>()), nullptr);
    ASSERT_NE(root.Install(FrameworkRoot::Slot::Scene, std::make_unique<SceneService>()), nullptr);

    // Drops whatever the setup recorded, so the list holds exactly one frame.
    g_Order.clear();
    framework.Frame();
    // The procedure fires its event second, yet "event" comes fifth: the bus delivers after the
    // entity and the form have updated, and before the slot services.
    const std::vector<std::string> expected = {"behaviour", "procedure", "entity", "form",
                                               "event",     "sound",     "scene",  "resource"};
    EXPECT_EQ(g_Order, expected);

    g_Order.clear();
    root.Shutdown();
    // Shutdown runs the slots in the reverse of their update order: sound, scene, resource becomes
    // resource, scene, sound.
    EXPECT_EQ(g_Order, (std::vector<std::string>{"resource shutdown", "scene shutdown", "sound shutdown"}));
    // Binding the same method and object again gives a handler that matches the subscribed one.
    // The listener is declared after the framework and so dies first, which is why it must leave
    // the bus here.
    root.Event().Unsubscribe(PingEventArgs::EventId,
                             Framework::EventHandler::Bind<&OrderListener::OnPing>(&listener));
}

TEST(FrameworkRoot, EachServiceIsRegisteredOnce)
{
    FrameworkTests::TestFramework framework;
    FrameworkRoot& root = framework.Root;
    const Framework::ServiceRegistry& services = root.Services();
    EXPECT_EQ(services.Get<Framework::BaseService>(), &root.Base());
    EXPECT_EQ(services.Get<Framework::ConfigManager>(), &root.Config());
    EXPECT_EQ(services.Get<Framework::DataNodeManager>(), &root.DataNode());
    EXPECT_EQ(services.Get<Framework::DataTableManager>(), &root.DataTable());
    EXPECT_EQ(services.Get<Framework::DebuggerManager>(), &root.Debugger());
    EXPECT_EQ(services.Get<Framework::DownloadManager>(), &root.Download());
    EXPECT_EQ(services.Get<Framework::EntityManager>(), &root.Entity());
    EXPECT_EQ(services.Get<Framework::EventManager>(), &root.Event());
    EXPECT_EQ(services.Get<Framework::FsmManager>(), &root.Fsm());
    EXPECT_EQ(services.Get<Framework::LocalizationManager>(), &root.Localization());
    EXPECT_EQ(services.Get<Framework::NetworkManager>(), &root.Network());
    EXPECT_EQ(services.Get<Framework::ObjectPoolManager>(), &root.ObjectPool());
    EXPECT_EQ(services.Get<Framework::ProcedureManager>(), &root.Procedure());
    EXPECT_EQ(services.Get<Framework::SettingManager>(), &root.Setting());
    EXPECT_EQ(services.Get<Framework::UIManager>(), &root.UI());
    EXPECT_EQ(services.Get<Framework::WebRequestManager>(), &root.WebRequest());
    // The sixteen lookups above cover the whole registry. The sound, scene and resource slots are
    // still empty and add nothing to the count.
    EXPECT_EQ(services.Count(), 16);

    // A slot takes one service.
    Engine::LogCapture log;
    ASSERT_NE(root.Install(FrameworkRoot::Slot::Sound, std::make_unique<SoundService>()), nullptr);
    // A refused install returns null and logs one error, and the first service stays in its slot.
    EXPECT_EQ(root.Install(FrameworkRoot::Slot::Sound, std::make_unique<SoundService>()), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "The framework root's sound slot is taken already."), 1);
    EXPECT_EQ(services.Get<SoundService>(), root.GetSlot(FrameworkRoot::Slot::Sound));
}

// A game component that registers itself when it wakes, like the coin component.
class CoinComponent : public Engine::Behaviour
{
    // Runs within AddComponent, so the test can read the result as soon as that call returns.
    void Awake() override
    {
        Registered =
            GetApplication().GetSubsystem<FrameworkRoot>()->Services().Register<CoinComponent>(*this);
    }

  public:
    bool Registered = false;
};

TEST(FrameworkRoot, GameComponentsRegisterInTheSameRegistry)
{
    FrameworkTests::TestFramework framework;
    Engine::LogCapture log;
    Engine::GameObject& entry = framework.MainScene.CreateGameObject("GameEntry");
    CoinComponent& coin = entry.AddComponent<CoinComponent>();
    EXPECT_TRUE(coin.Registered);
    EXPECT_EQ(framework.Root.Services().Get<CoinComponent>(), &coin);

    CoinComponent& second = framework.MainScene.CreateGameObject("Other").AddComponent<CoinComponent>();
    // The first component keeps the registration; a second of the same type is told no and does
    // not replace it.
    EXPECT_FALSE(second.Registered);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "CoinComponent' is already registered."));
    EXPECT_EQ(framework.Root.Services().Get<CoinComponent>(), &coin);

    framework.App.DestroyImmediate(entry);
    // Destroying the object also takes its component out of the registry, so a lookup gives null
    // and not a dangling pointer.
    EXPECT_EQ(framework.Root.Services().Get<CoinComponent>(), nullptr);
}

TEST(FrameworkRoot, WithoutLoadersRequestsFailOnALaterFrame)
{
    Engine::Application app;
    app.CreateScene("Main");
    Framework::FrameworkRootDesc desc;
    desc.SettingsFolder = std::filesystem::path(::testing::TempDir()) / "quorvane-root-without-loaders";
    // Answers null for every variable, so the settings of the machine that runs the test can't
    // change the result.
    desc.Environment = [](const char*) -> const char* { return nullptr; };
    FrameworkRoot& root = app.AddSubsystem<FrameworkRoot>(app, desc);
    root.Entity().AddEntityGroup("Player", 60.0f, 16, 60.0f, 0);
    EventRecorder<Framework::ShowEntityFailureEventArgs> shown(root.Event());
    EventRecorder<Framework::LoadConfigFailureEventArgs> config(root.Event());

    // The request is accepted even with no loader: true means only that it was taken, and the
    // failure arrives later as an event.
    ASSERT_TRUE(root.Entity().ShowEntity<Framework::EntityLogic>(-1, "Assets/GameMain/Entities/P.entity.json",
                                                                 "Player"));
    root.Config().LoadConfig("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt");
    app.Tick(1.0f / 60);
    EXPECT_TRUE(shown.Events.empty()); // failed during this frame's resource step, delivered next frame
    app.Tick(1.0f / 60);
    ASSERT_EQ(shown.Events.size(), 1u);
    EXPECT_EQ(shown.Events[0].Copy.ErrorMessage, "No asset loader is installed.");
    ASSERT_EQ(config.Events.size(), 1u);
    // Searched for and not compared whole, because the config error may carry more text around the
    // loader's message.
    EXPECT_TRUE(config.Events[0].Copy.ErrorMessage.find("No asset loader is installed.") !=
                std::string::npos);
}
} // namespace
