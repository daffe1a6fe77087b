#pragma once

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/root/FrameworkRoot.h"
#include "fuzz/FuzzSupport.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/DesktopHostActivity.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace Fuzz
{
// A small running game for the targets whose input reaches the game's own components: the
// application, the framework root (no files: the target hands its text in directly; the settings
// store in a folder of this process), the game's wiring with its component types, and the launch
// scene's entry object with the game's components, the host services and GameEntry. Made once per
// process; each input runs on the same game, as a player's session would.
class Game
{
  public:
    Game() : m_Root(m_App.AddSubsystem<Framework::FrameworkRoot>(m_App, Desc(m_Folder.Path, m_Text)))
    {
        Quorvane::GameSetup::SetUpGame(m_App, m_Root);
        Engine::GameObject& entry = m_App.DontDestroyScene().CreateGameObject("GameEntry");
        entry.AddComponent<Quorvane::BuiltinDataComponent>();
        entry.AddComponent<Quorvane::PlatformComponent>();
        entry.AddComponent<Quorvane::DressingComponent>();
        entry.AddComponent<Quorvane::CoinComponent>();
        m_Ad = &entry.AddComponent<Corvath::AdComponent>();
        // The desktop host without its overlay: a video answers after its delay of game time.
        m_Host = std::make_shared<Corvath::DesktopHostActivity>(Corvath::DesktopHostActivity::Settings{},
                                                                m_Ad->Messages());
        m_Ad->SetHostActivity(m_Host);
        entry.AddComponent<Quorvane::GameEntry>();
        m_Ad->Init();
    }

    Engine::Application& App() { return m_App; }
    Corvath::AdComponent& Ad() { return *m_Ad; }

  private:
    // Outlives the application, whose settings store saves into it as it goes.
    struct Folder
    {
        std::filesystem::path Path =
            std::filesystem::temp_directory_path() / ("quorvane-fuzz-game-" + std::to_string(::getpid()));
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(Path, ec);
        }
    };

    static Framework::FrameworkRootDesc Desc(const std::filesystem::path& settingsFolder, NoTextLoader& text)
    {
        Framework::FrameworkRootDesc desc;
        desc.TextLoader = &text;
        desc.SettingsFolder = settingsFolder;
        desc.Environment = [](const char*) -> const char* { return nullptr; };
        return desc;
    }

    Folder m_Folder;
    NoTextLoader m_Text;
    Engine::Application m_App;
    Framework::FrameworkRoot& m_Root;
    Corvath::AdComponent* m_Ad = nullptr;
    std::shared_ptr<Corvath::DesktopHostActivity> m_Host;
};

// One game per fuzzing process: made at start-up, reused by every input.
inline Game& TheGame()
{
    static Game game;
    return game;
}
} // namespace Fuzz
