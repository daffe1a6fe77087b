#pragma once

#include "game/entities/EntityData.h"
#include "game/entry/Enums.h"

#include <string>

namespace Quorvane
{
class DRStageProperty;

// Data of a pickup a boss drops, made from its stage-property row. The row's own position is not
// used: the pickup picks its place when shown. Owned by the shown StageProperty entity.
class StagePropertyData final : public EntityData
{
  public:
    StagePropertyData(int entityId, const DRStageProperty& row);

    // The bonus it grants.
    Quorvane::StagePropertyType StagePropertyType = Quorvane::StagePropertyType::None;
    // Speed of the bobbing and spinning.
    float MoveSpeed = 0.0f;
    // Carried along; nothing shows it.
    std::string DesDescription;
    // Boss-skill row of the aura put on the fighter that picks it up.
    int EffectId = 0;
};
} // namespace Quorvane
