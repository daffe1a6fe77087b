#pragma once

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/event/EventHandler.h"
#include "framework/event/EventManager.h"
#include "framework/root/FrameworkRoot.h"
#include "tests/framework/resource/FakeAssetLoader.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace FrameworkTests
{
// A small real game: an Application with one scene, the framework root with in-memory loaders and
// a settings folder of its own. Loaders come first so that they outlive the application.
struct TestFramework
{
    static constexpr float Dt = 1.0f / 60.0f;

    FakeTextLoader Text;
    FakeAssetLoader Assets;
    std::filesystem::path SettingsFolder = MakeFolder();
    Engine::Application App;
    Engine::Scene& MainScene = App.CreateScene("Main");
    Framework::FrameworkRoot& Root = App.AddSubsystem<Framework::FrameworkRoot>(App, Desc());

    ~TestFramework() = default;

    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            App.Tick(Dt);
        }
    }
    // Completes the loads asked for so far, then runs a frame (so their queued events arrive).
    void LoadAndFrame()
    {
        Assets.Pump();
        Frame();
    }

  private:
    static std::filesystem::path MakeFolder()
    {
        static std::atomic<int> s_Next{0};
        return std::filesystem::path(::testing::TempDir()) /
               ("quorvane-framework-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Next));
    }
    Framework::FrameworkRootDesc Desc()
    {
        Framework::FrameworkRootDesc desc;
        desc.TextLoader = &Text;
        desc.AssetLoader = &Assets;
        desc.SettingsFolder = SettingsFolder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        return desc;
    }
};

// Copies every event of type T that the bus delivers, while it lives.
template <typename T> class EventRecorder : public Engine::Object
{
  public:
    struct Seen
    {
        Engine::Object* Sender = nullptr;
        T Copy;
    };

    explicit EventRecorder(Framework::EventManager& events) : m_Events(events)
    {
        m_Events.Subscribe(T::EventId, Framework::EventHandler::Bind<&EventRecorder::OnEvent>(this));
    }
    ~EventRecorder() override
    {
        m_Events.Unsubscribe(T::EventId, Framework::EventHandler::Bind<&EventRecorder::OnEvent>(this));
    }

    std::vector<Seen> Events;

  private:
    void OnEvent(Engine::Object* sender, const Framework::GameEventArgs& e)
    {
        const T& typed = static_cast<const T&>(e);
        Seen seen;
        seen.Sender = sender;
        seen.Copy = typed;
        Events.push_back(std::move(seen));
    }
    Framework::EventManager& m_Events;
};
} // namespace FrameworkTests
