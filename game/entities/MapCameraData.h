#pragma once

#include "game/entities/EntityData.h"

namespace Quorvane
{
// Data of the minimap-camera entity (entity type 4); nothing beyond the common entity data.
class MapCameraData final : public EntityData
{
  public:
    MapCameraData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};
} // namespace Quorvane
