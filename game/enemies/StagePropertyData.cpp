/*
 * Copies a stage-property row's bonus, speed, description and aura id into the pickup's data,
 * keeping no reference to the row.
 */
#include "game/enemies/StagePropertyData.h"

#include "game/data/DRStageProperty.h"

namespace Quorvane
{
StagePropertyData::StagePropertyData(int entityId, const DRStageProperty& row)
    : EntityData(entityId, row.TypeId()), StagePropertyType(row.StagePropertyType()),
      MoveSpeed(row.MoveSpeed()), DesDescription(row.Description()), EffectId(row.EffectId())
{
}
} // namespace Quorvane
