#include "game/world/WorldComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/world/Destroy.h"
#include "game/world/Fireplug.h"
#include "game/world/FrostBeamEffect.h"
#include "game/world/FrostBeamTrigger.h"
#include "game/world/Galaxy_Rotation_01.h"
#include "game/world/MainTextureOffset.h"
#include "game/world/TrafficLight.h"

namespace Quorvane
{
void RegisterWorldComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<Fireplug>("Fireplug");
    registry.Register<TrafficLight>("TrafficLight");
    registry.Register<FrostBeamEffect>("FrostBeamEffect");
    registry.Register<FrostBeamTrigger>("FrostBeamTrigger");
    registry.Register<MainTextureOffset>("MainTextureOffset");
    registry.Register<Galaxy_Rotation_01>("Galaxy_Rotation_01");
    registry.Register<Destroy>("Destroy");
}
} // namespace Quorvane
