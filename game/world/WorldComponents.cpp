/*
 * Fills the given registry with the world's component types, pairing each class with the string it
 * goes by. The function keeps no state of its own; everything it does lands in the registry passed
 * in.
 */
#include "game/world/WorldComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/world/AbsDragObject.h"
#include "game/world/CamSlowMotionDelay.h"
#include "game/world/Destroy.h"
#include "game/world/Fireplug.h"
#include "game/world/FrostBeamEffect.h"
#include "game/world/FrostBeamTrigger.h"
#include "game/world/Galaxy_Rotation_01.h"
#include "game/world/MainTextureOffset.h"
#include "game/world/OcclusionHelper.h"
#include "game/world/OcclusionItem.h"
#include "game/world/ThirdPersonCamera.h"
#include "game/world/TrafficLight.h"

namespace Quorvane
{
void RegisterWorldComponents(Engine::ComponentRegistry& registry)
{
    // The string is a separate literal, so renaming a class does not change the name it is
    // registered under. A new component needs both its include above, as Register takes the
    // complete type, and a line here.
    registry.Register<OcclusionHelper>("OcclusionHelper");
    registry.Register<OcclusionItem>("OcclusionItem");
    registry.Register<CamSlowMotionDelay>("CamSlowMotionDelay");
    registry.Register<ThirdPersonCamera>("ThirdPersonCamera");
    // The drag area that turns the store's fighter.
    registry.Register<AbsDragObject>("AbsDragObject");
    registry.Register<Fireplug>("Fireplug");
    registry.Register<TrafficLight>("TrafficLight");
    registry.Register<FrostBeamEffect>("FrostBeamEffect");
    registry.Register<FrostBeamTrigger>("FrostBeamTrigger");
    registry.Register<MainTextureOffset>("MainTextureOffset");
    registry.Register<Galaxy_Rotation_01>("Galaxy_Rotation_01");
    registry.Register<Destroy>("Destroy");
}
} // namespace Quorvane
