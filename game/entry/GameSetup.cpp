#include "game/forms/FormComponents.h"
#include "game/forms/UGuiGroupHelper.h"
#include "game/hud/MonsterInfo.h"
#include "game/hud/SkillCd.h"
#include "game/world/CamSlowMotionDelay.h"
#include "game/world/MonsterMap.h"
#include "game/world/OcclusionHelper.h"
#include "game/world/OcclusionItem.h"
#include "game/entry/GameSetup.h"

#include "engine/app/Application.h"
#include "engine/scene/LayerTable.h"
#include "engine/templates/ComponentRegistry.h"
#include "framework/entity/EntityManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "game/data/DataTableExtension.h"
#include "game/data/XmlLocalizationHelper.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/entities/CarBoomEffect.h"
#include "game/entities/HitEffect.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/hostservices/AdComponent.h"
#include "game/world/MapCamera.h"

#include <string>

namespace Quorvane
{
const std::array<EntityGroupSettings, 10>& GameSetup::EntityGroups()
{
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
    int index = 8;
    for (std::string_view name : {Layer::Monster, Layer::BornPoint, Layer::Building, Layer::Map, Layer::WaterPool,
                                  Layer::FreeMan, Layer::WalkingPeople, Layer::Player, Layer::ShadowProjectorLayerName})
    {
        layers.SetName(index++, std::string(name));
    }
    Layer::Init(layers);
}

void GameSetup::RegisterGameComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<GameEntry>("GameEntry");
    registry.Register<BuiltinDataComponent>("BuiltinDataComponent");
    registry.Register<PlatformComponent>("PlatformComponent");
    registry.Register<DressingComponent>("DressingComponent");
    registry.Register<CoinComponent>("CoinComponent");
    registry.Register<Corvath::AdComponent>("AdComponent");
    registry.Register<HitEffect>("HitEffect");
    registry.Register<CarBoomEffect>("CarBoomEffect");
    registry.Register<MapCamera>("MapCamera");
    registry.Register<MonsterMap>("MonsterMap");
    registry.Register<OcclusionHelper>("OcclusionHelper");
    registry.Register<OcclusionItem>("OcclusionItem");
    registry.Register<CamSlowMotionDelay>("CamSlowMotionDelay");
    registry.Register<SkillCd>("SkillCd");
    registry.Register<MonsterInfo>("MonsterInfo");
    RegisterFormComponents(registry);
}

void GameSetup::ConfigureEntityGroups(Framework::EntityManager& entities)
{
    for (const EntityGroupSettings& group : EntityGroups())
    {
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
        ++depth;
    }
}

void GameSetup::ConfigureSoundGroups(Framework::SoundManager& sounds)
{
    for (const Framework::SoundGroupDesc& group : Framework::SoundManager::GameSoundGroups())
    {
        if (!sounds.HasSoundGroup(group.Name))
        {
            sounds.AddSoundGroup(group);
        }
    }
}

void GameSetup::SetUpGame(Engine::Application& app, Framework::FrameworkRoot& root)
{
    ConfigureLayers(app.Layers());
    RegisterGameComponents(app.Components());
    DataTableExtension::RegisterDataRows(root.DataTable());
    root.Localization().SetLocalizationHelper(std::make_unique<XmlLocalizationHelper>());
    ConfigureEntityGroups(root.Entity());
    ConfigureUIGroups(root.UI());
    if (Framework::SoundManager* sounds = root.Sound())
    {
        ConfigureSoundGroups(*sounds);
    }
}
} // namespace Quorvane
