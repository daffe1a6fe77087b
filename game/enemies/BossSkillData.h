#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/entities/EntityData.h"
#include "game/entry/Enums.h"

#include <string>

namespace Engine
{
class Transform;
}

namespace Quorvane
{
class DRBossSkill;

// Data of a skill visual (a boss's skill, or the aura a pickup puts on the fighter): which entity
// row shows it, how long it stays, where it starts and what it follows. Made by the one who shows
// it and owned by the shown BossSkill entity. The parent is held weakly: once its object is gone
// the visual stays where it was until its time is up.
class BossSkillData final : public EntityData
{
  public:
    BossSkillData(int entityId, const DRBossSkill& row, const Engine::Vec3& startPosition);

    // Entity row of the visual (also the data's type id).
    int EntityId = 0;
    // Carried along; nothing plays it.
    int SoundId = 0;
    Quorvane::BossSkillType BossSkillType = Quorvane::BossSkillType::None;
    // Seconds the visual stays.
    float SkillTime = 0.0f;
    std::string Description;
    // World position the visual is put at when shown.
    Engine::Vec3 StartPosition{0.0f};
    // What the visual follows (position only); none after construction.
    Engine::Ref<Engine::Transform> Parent;
};
} // namespace Quorvane
