/*
 * Wires the game into the engine and framework and starts it. CreateGame is the path through
 * everything: SetUpGame registers layers, component types, data rows and groups, the stored
 * settings are loaded and applied, and the launch scene is built from JSON. Building that scene
 * wakes GameEntry, whose accessors are checked before the procedures are created and the launch
 * procedure is entered. The order matters, because scene objects need the registered types and the
 * option loaders need the loaded settings. Any failed step ends the start with false.
 */
#include "game/entry/GameSetup.h"

#include "engine/app/Application.h"
#include "engine/app/DisplaySettings.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/scene/LayerTable.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "game/data/DataTableExtension.h"
#include "game/data/OptionSettings.h"
#include "game/data/QualitySettings.h"
#include "game/data/XmlLocalizationHelper.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/enemies/EnemySetup.h"
#include "game/entities/EntityComponents.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureChangeScene.h"
#include "game/entry/ProcedureCheckVersion.h"
#include "game/entry/ProcedureLaunch.h"
#include "game/entry/ProcedureLoad.h"
#include "game/entry/ProcedureMenu.h"
#include "game/entry/ProcedurePreload.h"
#include "game/entry/ProcedureSplash.h"
#include "game/entry/SaveProblemNotice.h"
#include "game/forms/FormComponents.h"
#include "game/forms/StoreStage.h"
#include "game/forms/UGuiGroupHelper.h"
#include "game/forms/UiTextLanguage.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/HostServicesSetup.h"
#include "game/hud/HudComponents.h"
#include "game/modes/SimpleGame.h"
#include "game/modes/SurvivalGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerExtension.h"
#include "game/world/WorldComponents.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Quorvane
{
const std::array<EntityGroupSettings, 10>& GameSetup::EntityGroups()
{
    // Entries that give only a name take the struct's defaults, for instance a capacity of 16 for
    // "Boss". "Bullet" and "HitEffect" keep the 60-second release interval but raise the capacity
    // to 64. The array size is fixed at ten, so adding a group means changing it here and in the
    // header.
    static const std::array<EntityGroupSettings, 10> s_Groups{{
        {"Player"},
        {"Monster"},
        {"Aircraft"},
        {"Boss"},
        {"BossSkill"},
        {"StageProperty"},
        {"MapCamera"},
        {"Bullet", 60.0f, 64},
        {"HitEffect", 60.0f, 64},
        {"Boom"},
    }};
    return s_Groups;
}

void GameSetup::ConfigureLayers(Engine::LayerTable& layers)
{
    using Constant::Layer;
    // Ids follow the order of the list: Monster gets 8, BornPoint 9, Building 10, and so on up to
    // ShadowProjectorLayerName at 16. Inserting a name in the middle shifts the id of every later
    // one.
    int index = 8;
    for (std::string_view name :
         {Layer::Monster, Layer::BornPoint, Layer::Building, Layer::Map, Layer::WaterPool, Layer::FreeMan,
          Layer::WalkingPeople, Layer::Player, Layer::ShadowProjectorLayerName})
    {
        layers.SetName(index++, std::string(name));
    }
    // Must come after the loop, since it reads back the ids that the loop has just assigned.
    Layer::Init(layers);
}

void GameSetup::RegisterGameComponents(Engine::ComponentRegistry& registry)
{
    // The strings are the keys by which scenes, templates and layouts ask for a type, so renaming
    // one here means renaming it in that data as well.
    registry.Register<GameEntry>("GameEntry");
    registry.Register<BuiltinDataComponent>("BuiltinDataComponent");
    registry.Register<PlatformComponent>("PlatformComponent");
    registry.Register<DressingComponent>("DressingComponent");
    registry.Register<CoinComponent>("CoinComponent");
    // Each folder registers its own; the host services library too.
    Corvath::HostServicesSetup::RegisterComponents(registry);
    RegisterEntityComponents(registry);
    RegisterWorldComponents(registry);
    RegisterFormComponents(registry);
    RegisterHudComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterEnemyComponents(registry);
}

void GameSetup::ConfigureEntityGroups(Framework::EntityManager& entities)
{
    for (const EntityGroupSettings& group : EntityGroups())
    {
        // Skipping a group that already exists keeps its present settings and lets this run again
        // on the same manager.
        if (!entities.HasEntityGroup(group.Name))
        {
            entities.AddEntityGroup(group.Name, group.InstanceAutoReleaseInterval, group.InstanceCapacity,
                                    group.InstanceExpireTime, group.InstancePriority);
        }
    }
}

void GameSetup::ConfigureUIGroups(Framework::UIManager& ui)
{
    int depth = 0;
    for (std::string_view name : UIGroups)
    {
        if (!ui.HasUIGroup(name))
        {
            ui.AddUIGroup(name, depth, &UGuiGroupHelper::Create);
        }
        // The depth advances even when a group already exists, so each name keeps its place:
        // "Default" 0, "Tips" 1, "Loading" 2. Counting only the added groups would put "Loading"
        // at 1 if "Tips" were already there.
        ++depth;
    }
}

void GameSetup::ConfigureSoundGroups(Framework::SoundManager& sounds)
{
    // The groups the sound utilities play in; one music at a time.
    const Framework::SoundGroupDesc groups[] = {
        {"Music", false, false, 1.0f, 1},
        {"Sound", false, false, 1.0f, 12},
        {"UISound", false, false, 1.0f, 4},
        {"TooltipSound", false, false, 1.0f, 2},
    };
    for (const Framework::SoundGroupDesc& group : groups)
    {
        // As with the other groups, one that already exists is left as it is.
        if (!sounds.HasSoundGroup(group.Name))
        {
            sounds.AddSoundGroup(group);
        }
    }
}

void GameSetup::SetUpGame(Engine::Application& app, Framework::FrameworkRoot& root)
{
    // Layers and component types come first in the setup; both have to be in place before any
    // template that uses them is instantiated.
    ConfigureLayers(app.Layers());
    RegisterGameComponents(app.Components());
    DataTableExtension::RegisterDataRows(root.DataTable());
    root.Localization().SetLocalizationHelper(std::make_unique<XmlLocalizationHelper>());
    ConfigureEntityGroups(root.Entity());
    ConfigureUIGroups(root.UI());
    // A root without a sound manager is allowed; its sound groups are simply not made.
    if (Framework::SoundManager* sounds = root.Sound())
    {
        ConfigureSoundGroups(*sounds);
    }
}

void GameSetup::RegisterGameModes(ProcedureMain::Desc& mainProcedure)
{
    // Both show and dress the real fighter.
    mainProcedure.Games.emplace_back(GameMode::Survival, [desc = SurvivalGame::FighterDesc()]
                                     { return std::make_unique<SurvivalGame>(desc); });
    // The fighter description is computed once, at registration, and kept in the lambda. Each call
    // then makes a fresh game from that same description, and the Survival entry works the same
    // way.
    mainProcedure.Games.emplace_back(GameMode::Simple, [desc = SimpleGame::FighterDesc()]
                                     { return std::make_unique<SimpleGame>(desc); });
}

std::vector<std::unique_ptr<Framework::ProcedureBase>> GameSetup::CreateProcedures()
{
    ProcedureMain::Desc main;
    // The description has to be complete before it is moved into ProcedureMain at the end of the
    // list; changes to the local after that would not reach the procedure.
    RegisterGameModes(main);
    // Names the procedure by type only; the instance itself is created with the others below.
    main.ChangeSceneProcedure = std::type_index(typeid(ProcedureChangeScene));

    std::vector<std::unique_ptr<Framework::ProcedureBase>> procedures;
    procedures.push_back(std::make_unique<ProcedureLaunch>());
    procedures.push_back(std::make_unique<ProcedureSplash>());
    procedures.push_back(std::make_unique<ProcedureCheckVersion>());
    procedures.push_back(std::make_unique<ProcedurePreload>());
    procedures.push_back(std::make_unique<ProcedureChangeScene>());
    procedures.push_back(std::make_unique<ProcedureMenu>());
    procedures.push_back(std::make_unique<ProcedureLoad>());
    procedures.push_back(std::make_unique<ProcedureMain>(std::move(main)));
    return procedures;
}

bool GameSetup::CreateGame(Engine::Application& app, Framework::FrameworkRoot& root,
                           const GameLaunchDesc& desc)
{
    Engine::AssetStore* store = Engine::AssetSystem::Of(app);
    // Checked before anything is registered or loaded, so this failure leaves the application and
    // the root untouched. Both are needed: the store is read directly below, and the root must
    // load through it too.
    if (store == nullptr || root.Resource() == nullptr)
    {
        Engine::Log::Error(
            "The game can not start: it loads through the asset store, and this application has none.");
        return false;
    }
    SetUpGame(app, root);
    // What earlier runs stored (language, volumes, coins, unlocked levels) before anyone reads it.
    root.Setting().Load();
    // From the first save on (the launch procedure's), a save that fails is told to the player.
    root.RootObject().AddComponent<SaveProblemNotice>().Listen(root.Setting());
    root.RootObject().AddComponent<UiTextLanguage>();
    if (Engine::UIEventSystem* ui = app.GetSubsystem<Engine::UIEventSystem>())
    {
        // Form layouts name their sprites by asset path.
        ui->SetSpriteResolver([store](const std::string& path) { return store->LoadSpriteSync(path).Value; });
    }
    // An application that already has quality settings keeps that subsystem and only gets the
    // device model; otherwise one is created with it.
    if (QualitySettings* quality = QualitySettings::Of(app))
    {
        quality->SetDeviceModel(desc.DeviceModel);
    }
    else
    {
        app.AddSubsystem<QualitySettings>(desc.DeviceModel);
    }
    // The desktop player's key bindings and display mode, as stored by the options form.
    Engine::InputBindings* bindings = Engine::InputBindings::Of(app);
    // Bindings that the application already has are reused, and the defaults serve only a newly
    // added subsystem. The stored bindings are then applied in either case, which works only
    // because the settings were loaded above.
    if (bindings == nullptr)
    {
        bindings = &app.AddSubsystem<Engine::InputBindings>(OptionSettings::DefaultBindings());
    }
    OptionSettings::LoadBindings(*bindings, root.Setting());
    Engine::DisplaySettings* display = Engine::DisplaySettings::Of(app);
    // Same pattern as the bindings: reuse or add the subsystem, then apply what was stored.
    if (display == nullptr)
    {
        display = &app.AddSubsystem<Engine::DisplaySettings>();
    }
    OptionSettings::LoadDisplay(*display, root.Setting());

    Engine::AssetResult<const nlohmann::json> launch = store->LoadJsonSync(desc.LaunchScene);
    if (!launch)
    {
        Engine::Log::Error("The launch scene '{0}' can not be read: {1}", desc.LaunchScene, launch.Error);
        return false;
    }
    // Calling find on JSON that is not an object yields end(), so looking up before the type check
    // is harmless. The iterator is dereferenced for is_array only once the two earlier tests have
    // passed. An empty list gets through here and is caught by the IsReady check instead.
    auto objects = launch.Value->find("objects");
    if (!launch.Value->is_object() || objects == launch.Value->end() || !objects->is_array())
    {
        Engine::Log::Error("The launch scene '{0}' has no \"objects\" list.", desc.LaunchScene);
        return false;
    }
    // The entry object and its companions live for the whole process, so they go straight into the
    // don't-destroy scene; no scene change ever unloads them.
    for (const nlohmann::json& object : *objects)
    {
        std::string error;
        std::shared_ptr<Engine::Template> entry = Engine::Template::FromJson(object, desc.LaunchScene, error);
        // One invalid object stops the start at once; those before it in the list have already
        // been instantiated.
        if (!entry)
        {
            Engine::Log::Error("The launch scene '{0}' is invalid: {1}", desc.LaunchScene, error);
            return false;
        }
        // The null argument gives the object no parent. GameEntry wakes as its object becomes
        // active, and by then the components on that object have registered themselves, so its
        // lookups find them.
        entry->Instantiate(app, app.DontDestroyScene(), nullptr, store->Resolver());
    }
    // Dressing() just below asserts on an empty accessor, so this check has to come first.
    if (!GameEntry::IsReady())
    {
        Engine::Log::Error(
            "The launch scene '{0}' does not give GameEntry all of its services and components.",
            desc.LaunchScene);
        return false;
    }
    // The wardrobe reaches the store's form and fighter, which stand above it, through its stage.
    GameEntry::Dressing().SetStoreStage(std::make_unique<StoreStage>());

    Framework::ProcedureManager& procedures = root.Procedure();
    // The procedures must be initialised before GetProcedure can look them up in the steps below.
    if (!procedures.Initialize(CreateProcedures()))
    {
        return false;
    }
    // StartLevel counts only together with StartMode. With just StartLevel = 9001 set, no data
    // node is written and the menu appears as usual.
    if (desc.StartMode)
    {
        root.DataNode().SetInt(Constant::DataNode::GameMode, ToValue(*desc.StartMode));
        root.DataNode().SetInt(Constant::DataNode::CurrentLevel, desc.StartLevel);
        // The mode and level are already in the data nodes at this point, ahead of the launch
        // procedure and the menu that follows it.
        procedures.GetProcedure<ProcedureMenu>()->StartAtOnce(*desc.StartMode);
    }
    if (desc.Language)
    {
        // Set before the launch procedure starts, so the override is there when that procedure
        // runs.
        procedures.GetProcedure<ProcedureLaunch>()->SetLanguageOverride(*desc.Language);
    }
    // An empty callback is skipped and counts as consent. It runs after the start mode and
    // language have been applied, so the host sees the root fully prepared.
    if (desc.BeforeLaunch && !desc.BeforeLaunch(root))
    {
        return false;
    }
    // The caller's result is whether the launch procedure could be entered.
    return procedures.StartProcedure<ProcedureLaunch>();
}
} // namespace Quorvane
