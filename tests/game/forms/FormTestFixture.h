#pragma once

#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIManager.h"
#include "game/data/DRUIForm.h"
#include "game/data/DataTableExtension.h"
#include "game/forms/FormComponents.h"
#include "game/forms/UGuiGroupHelper.h"
#include "game/hud/HudComponents.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace FormTests
{
// A real Application over the game's content folder with the framework root loading through the
// asset store, the UIForm table of the content, the form types registered and the form groups of
// the game ("Default" 0, "Loading" 1, "Tips" 2) made with the game's group helper. Layouts of the
// tests' own forms go in as virtual files.
struct FormFixture
{
    static constexpr float Dt = 1.0f / 60.0f;

    Engine::Application App{Engine::ApplicationDesc{QUORVANE_CONTENT_DIR}};
    Engine::AssetStore& Store = *Engine::AssetSystem::Of(App);
    Engine::Scene& MainScene = App.CreateScene("Main");
    std::filesystem::path SettingsFolder = MakeFolder();
    Framework::FrameworkRoot& Root = App.AddSubsystem<Framework::FrameworkRoot>(App, Desc());
    Framework::UIManager& UI = Root.UI();
    Framework::DataTableManager& DataTable = Root.DataTable();

    FormFixture()
    {
        App.GetSubsystem<Engine::UIEventSystem>()->SetSpriteResolver(
            [this](const std::string& path) { return Store.LoadSpriteSync(path).Value; });
        Quorvane::RegisterFormComponents(App.Components());
        Quorvane::RegisterHudComponents(App.Components());
        Quorvane::DataTableExtension::RegisterDataRows(DataTable);
        const auto text = Store.LoadTextSync("Assets/GameMain/DataTables/UIForm.txt");
        EXPECT_TRUE(text) << text.Error;
        std::string error;
        EXPECT_TRUE(text &&
                    DataTable.CreateDataTableFromText<Quorvane::DRUIForm>("UIForm", *text.Value, &error))
            << error;
        UI.AddUIGroup("Default", 0, &Quorvane::UGuiGroupHelper::Create);
        UI.AddUIGroup("Loading", 1, &Quorvane::UGuiGroupHelper::Create);
        UI.AddUIGroup("Tips", 2, &Quorvane::UGuiGroupHelper::Create);
    }

    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            App.Tick(Dt);
        }
    }
    // Frames until `seconds` of frame time have passed.
    void Seconds(float seconds) { Frame(static_cast<int>(seconds / Dt + 0.5f)); }

  private:
    static std::filesystem::path MakeFolder()
    {
        static std::atomic<int> s_Next{0};
        return std::filesystem::path(::testing::TempDir()) /
               ("quorvane-forms-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Next));
    }
    Framework::FrameworkRootDesc Desc()
    {
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = SettingsFolder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        return desc;
    }
};
} // namespace FormTests
