#include "game/world/WorldComponents.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/world/AbsDragObject.h"
#include "game/world/CamSlowMotionDelay.h"
#include "game/world/MapCamera.h"
#include "game/world/MonsterMap.h"
#include "game/world/OcclusionHelper.h"
#include "game/world/OcclusionItem.h"
#include "game/world/StageProperty.h"
#include "game/world/ThirdPersonCamera.h"

namespace Quorvane
{
void RegisterWorldComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<MapCamera>("MapCamera");
    registry.Register<MonsterMap>("MonsterMap");
    registry.Register<OcclusionHelper>("OcclusionHelper");
    registry.Register<OcclusionItem>("OcclusionItem");
    registry.Register<CamSlowMotionDelay>("CamSlowMotionDelay");
    registry.Register<ThirdPersonCamera>("ThirdPersonCamera");
    registry.Register<StageProperty>("StageProperty");
    // The drag area that turns the store's fighter.
    registry.Register<AbsDragObject>("AbsDragObject");
}
} // namespace Quorvane
