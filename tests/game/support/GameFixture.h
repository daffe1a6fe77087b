#pragma once

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/forms/StoreStage.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/DesktopHostActivity.h"
#include "tests/framework/resource/FakeAssetLoader.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace GameTests
{
struct GameFixtureOptions
{
    // Loads sounds and textures through the asset store on the game's content folder (the resource,
    // scene and sound services exist then); entity templates and texts still come from the in-memory
    // loaders.
    bool UseAssetStore = false;
    std::uint64_t Seed = 1;
};

// A small real game in one call: an Application with a "Main" scene, the framework root with
// in-memory loaders and a settings folder of its own, the game's wiring (layers, component types,
// entity, form and sound groups), and the launch scene's entry object carrying the five game
// components and GameEntry, whose accessors are filled when the fixture is made. Loaders come first
// so that they outlive the application.
struct GameFixture
{
    static constexpr float Dt = 1.0f / 60.0f;

    explicit GameFixture(GameFixtureOptions options = {})
        : App(Engine::ApplicationDesc{options.UseAssetStore ? std::filesystem::path(QUORVANE_CONTENT_DIR)
                                                            : std::filesystem::path(),
                                      options.Seed}),
          Root(App.AddSubsystem<Framework::FrameworkRoot>(App, Desc(options)))
    {
        Quorvane::GameSetup::SetUpGame(App, Root);
        Engine::GameObject& entry = App.DontDestroyScene().CreateGameObject("GameEntry");
        BuiltinData = &entry.AddComponent<Quorvane::BuiltinDataComponent>();
        Platform = &entry.AddComponent<Quorvane::PlatformComponent>();
        Dressing = &entry.AddComponent<Quorvane::DressingComponent>();
        Dressing->SetStoreStage(std::make_unique<Quorvane::StoreStage>()); // as the setup does
        Coin = &entry.AddComponent<Quorvane::CoinComponent>();
        Ad = &entry.AddComponent<Corvath::AdComponent>();
        // The desktop host without its overlay, as headless runs have it: a video answers after
        // its delay of game time.
        Host = std::make_shared<Corvath::DesktopHostActivity>(Corvath::DesktopHostActivity::Settings{},
                                                              Ad->Messages());
        Ad->SetHostActivity(Host);
        Entry = &entry.AddComponent<Quorvane::GameEntry>();
        EntryObject = &entry;
    }

    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            App.Tick(Dt);
        }
    }
    void FrameOf(float seconds) { App.Tick(seconds); }
    // Completes the loads asked for so far, then runs a frame (so their queued events arrive).
    void LoadAndFrame()
    {
        Assets.Pump();
        Text.Pump();
        Frame();
    }

    // Adds a table parsed from text; the test fails when it does not parse.
    template <typename TRow>
    const Framework::DataTable<TRow>* AddTable(const std::string& name, const std::string& text)
    {
        std::string error;
        const Framework::DataTable<TRow>* table =
            Root.DataTable().CreateDataTableFromText<TRow>(name, text, &error);
        EXPECT_NE(table, nullptr) << error;
        return table;
    }
    // Adds the game's authored table of that name (content/Assets/GameMain/DataTables/<name>.txt).
    template <typename TRow> const Framework::DataTable<TRow>* AddAuthoredTable(const std::string& name)
    {
        std::ifstream file(std::filesystem::path(QUORVANE_CONTENT_DIR) / "Assets/GameMain/DataTables" /
                           (name + ".txt"));
        std::stringstream text;
        text << file.rdbuf();
        return AddTable<TRow>(name, text.str());
    }

    FrameworkTests::FakeTextLoader Text;
    FrameworkTests::FakeAssetLoader Assets;
    std::filesystem::path SettingsFolder = MakeFolder();
    Engine::Application App;
    Engine::Scene& MainScene = App.CreateScene("Main");
    Framework::FrameworkRoot& Root;
    Engine::GameObject* EntryObject = nullptr;
    Quorvane::GameEntry* Entry = nullptr;
    Quorvane::BuiltinDataComponent* BuiltinData = nullptr;
    Quorvane::PlatformComponent* Platform = nullptr;
    Quorvane::DressingComponent* Dressing = nullptr;
    Quorvane::CoinComponent* Coin = nullptr;
    Corvath::AdComponent* Ad = nullptr;
    std::shared_ptr<Corvath::DesktopHostActivity> Host;

  private:
    static std::filesystem::path MakeFolder()
    {
        static std::atomic<int> s_Next{0};
        return std::filesystem::path(::testing::TempDir()) /
               ("quorvane-game-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Next));
    }
    Framework::FrameworkRootDesc Desc(const GameFixtureOptions& options)
    {
        Framework::FrameworkRootDesc desc;
        desc.TextLoader = &Text;
        desc.AssetLoader = &Assets;
        desc.UseAssetStore = options.UseAssetStore;
        desc.SettingsFolder = SettingsFolder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        return desc;
    }
};
} // namespace GameTests
