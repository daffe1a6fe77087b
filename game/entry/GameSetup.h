#pragma once

#include <array>
#include <string_view>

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
};
} // namespace Quorvane
