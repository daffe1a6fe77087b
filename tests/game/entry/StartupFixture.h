#pragma once

#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/GameSetup.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <typeindex>
#include <unistd.h>
#include <vector>

namespace GameTests
{
struct StartupOptions
{
    // The process environment the game sees (LANG and friends); nothing else is set.
    std::map<std::string, std::string> Environment{{"LANG", "en_US.UTF-8"}};
    // Settings stored by an earlier run.
    std::map<std::string, std::string> StoredStrings;
    // Content files replaced for this game only (asset path, text).
    std::map<std::string, std::string> Files;
};

// The real game on the game's content folder, started as the app starts it: the framework root on
// the asset store with a settings folder of its own, then GameSetup::CreateGame. The Application
// comes first so that it is destroyed last.
struct StartupFixture
{
    static constexpr float Dt = 1.0f / 60.0f;

    explicit StartupFixture(StartupOptions options = {})
        : Options(std::move(options)), SettingsFolder(MakeFolder()),
          App(Engine::ApplicationDesc{std::filesystem::path(QUORVANE_CONTENT_DIR), 1}),
          Root(App.AddSubsystem<Framework::FrameworkRoot>(App, Desc()))
    {
        for (const auto& [path, text] : Options.Files)
        {
            Engine::AssetSystem::Of(App)->AddVirtualFile(path, text);
        }
    }

    bool Create(const Quorvane::GameLaunchDesc& desc = {})
    {
        return Quorvane::GameSetup::CreateGame(App, Root, desc);
    }

    // Runs frames until the procedure of type T is current, recording every procedure entered;
    // false when it is not reached within maxFrames.
    template <typename T> bool RunUntil(int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (Root.Procedure().CurrentProcedure() == Root.Procedure().GetProcedure<T>())
            {
                return true;
            }
            Frame();
        }
        return Root.Procedure().CurrentProcedure() == Root.Procedure().GetProcedure<T>();
    }

    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            App.Tick(Dt);
            Framework::ProcedureBase* current = Root.Procedure().CurrentProcedure();
            if (current != nullptr &&
                (Visited.empty() || Visited.back() != std::type_index(typeid(*current))))
            {
                Visited.emplace_back(typeid(*current));
            }
        }
    }

    StartupOptions Options;
    std::filesystem::path SettingsFolder;
    Engine::Application App;
    Framework::FrameworkRoot& Root;
    // The procedures seen at the end of each frame, each run of frames in one procedure once.
    std::vector<std::type_index> Visited;

  private:
    static std::filesystem::path MakeFolder()
    {
        static std::atomic<int> s_Next{0};
        return std::filesystem::path(::testing::TempDir()) /
               ("quorvane-startup-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Next));
    }

    Framework::FrameworkRootDesc Desc()
    {
        std::filesystem::remove_all(SettingsFolder);
        std::filesystem::create_directories(SettingsFolder);
        if (!Options.StoredStrings.empty())
        {
            Framework::SettingManager earlier(SettingsFolder);
            for (const auto& [key, value] : Options.StoredStrings)
            {
                earlier.SetString(key, value);
            }
            EXPECT_TRUE(earlier.Save());
        }
        Framework::FrameworkRootDesc desc;
        desc.UseAssetStore = true;
        desc.SettingsFolder = SettingsFolder;
        desc.Environment = [environment = Options.Environment](const char* name) -> const char*
        {
            auto it = environment.find(name);
            return it == environment.end() ? nullptr : it->second.c_str();
        };
        return desc;
    }
};
} // namespace GameTests
