#pragma once

#include "framework/localization/Language.h"
#include "game/entry/Enums.h"
#include "game/entry/ProcedureMain.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
class Application;
class ComponentRegistry;
class LayerTable;
} // namespace Engine

namespace Framework
{
class EntityManager;
class FrameworkRoot;
class ProcedureBase;
class SoundManager;
class UIManager;
} // namespace Framework

namespace Quorvane
{
// How one entity group of the game pools its hidden instances.
struct EntityGroupSettings
{
    std::string_view Name;
    float InstanceAutoReleaseInterval = 60.0f;
    int InstanceCapacity = 16;
    float InstanceExpireTime = 60.0f;
    int InstancePriority = 0;
};

// How CreateGame starts the game.
struct GameLaunchDesc
{
    // The launch scene: the entry object with the framework's services' companions (the game's five
    // components and GameEntry), built into the don't-destroy scene.
    std::string LaunchScene = "Assets/GameMain/Scenes/Launch.scene.json";
    // The model of the device the game runs on, matched against the built-in device models for the
    // default quality.
    std::string DeviceModel = "Desktop";
    // Go straight into a run of this mode when the menu is first reached (no menu form), at this
    // level ("Level.TargetLevel") for the level game.
    std::optional<GameMode> StartMode;
    int StartLevel = 9001;
    // A language for this process that wins over the stored and the system one (not stored).
    std::optional<Framework::Language> Language;
    // Runs once the game's services exist and before the launch procedure starts, so that a host
    // attached here already answers the launch's first host calls. False stops the start.
    std::function<bool(Framework::FrameworkRoot&)> BeforeLaunch;
};

// The game's start-up wiring of the engine and the framework, run by the app (and by tests) once the
// Application and its framework root exist and before the launch scene is built.
class GameSetup
{
  public:
    // The ten groups every show request names.
    static const std::array<EntityGroupSettings, 10>& EntityGroups();
    // The form groups, lowest first: menus, store, HUD and result in "Default"; prompts in "Tips";
    // the loading screen on top in "Loading".
    static constexpr std::array<std::string_view, 3> UIGroups{"Default", "Tips", "Loading"};

    // Names the layers the game's content uses ("Monster", "BornPoint", "Building", "Map",
    // "WaterPool", "FreeMan", "WalkingPeople", "Player", "ShadowProjector"; 8 to 16), then reads
    // their ids into Constant::Layer.
    static void ConfigureLayers(Engine::LayerTable& layers);
    // The game's component types by name, for scenes, entity templates and form layouts. Later
    // parts of the game add their lines here.
    static void RegisterGameComponents(Engine::ComponentRegistry& registry);
    static void ConfigureEntityGroups(Framework::EntityManager& entities);
    static void ConfigureUIGroups(Framework::UIManager& ui);
    // The sound utilities' groups ("Music", "Sound", "UISound", "TooltipSound").
    static void ConfigureSoundGroups(Framework::SoundManager& sounds);

    // All of the above, plus the data row types of the data table store and the dictionary's XML parser.
    static void SetUpGame(Engine::Application& app, Framework::FrameworkRoot& root);

    // The game modes the main procedure runs, added to its desc in the order it makes them.
    static void RegisterGameModes(ProcedureMain::Desc& mainProcedure);
    // The procedures of the game: launch (the entrance), splash, check version, preload, change
    // scene, menu, load and main.
    static std::vector<std::unique_ptr<Framework::ProcedureBase>> CreateProcedures();

    // The whole game in one call, once per Application, which must load through the asset store
    // (FrameworkRootDesc::UseAssetStore): SetUpGame; the stored settings read, with a SaveProblemNotice on
    // the root object to tell the player when saving fails; a sprite resolver over the asset store for the
    // form layouts (the app may replace it with one that also knows its render textures); the
    // quality settings; the launch scene's entry
    // object in the don't-destroy scene (GameEntry fills its accessors as it wakes); the procedures;
    // then the launch procedure is entered. False, with an error naming the file, when the launch
    // scene can not be read or does not give every GameEntry accessor its service; nothing is
    // started then.
    static bool CreateGame(Engine::Application& app, Framework::FrameworkRoot& root,
                           const GameLaunchDesc& desc = {});
};
} // namespace Quorvane
