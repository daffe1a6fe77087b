#pragma once

#include "engine/core/Object.h"
#include "game/entities/EntityData.h"
#include "game/entry/Enums.h"

namespace Quorvane
{
class Player;
class TargetableObject;

// The show data of one bullet: its position and rotation are the muzzle's world pose; the shooter
// fills in the camp and who fired after construction. Owned by the bullet for its show (like every
// EntityData); the shooters are held weakly and read as null once gone.
class BulletData final : public EntityData
{
  public:
    static constexpr float DefaultSurvivalTime = 3.0f;

    BulletData(int entityId, int typeId) : EntityData(entityId, typeId) {}

    // Lifetime in seconds.
    float SurvivalTime = DefaultSurvivalTime;
    // Enemy: hurts the fighter; Player: hurts sky monsters; any other camp stops only at buildings.
    CampType Camp = CampType::Unknown;
    // Who fired an enemy bullet.
    Engine::Ref<TargetableObject> Monster;
    // Who fired a player bullet.
    Engine::Ref<Quorvane::Player> Player;
};
} // namespace Quorvane
