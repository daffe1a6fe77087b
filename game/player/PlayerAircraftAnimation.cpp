/*
 * Turns events of the aircraft clips into effects on the fighter: visibility changes go to the
 * Player itself, while blows go through AIUtility::PlayerAttack. The fighter is fetched afresh for
 * each event, and when it reads as null the event leaves it out.
 */
#include "game/player/PlayerAircraftAnimation.h"

#include "game/entities/AIUtility.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/player/Player.h"

namespace Quorvane
{
namespace
{
constexpr float AircraftReach = 0.3f;
constexpr int AircraftHitSound = 23;
} // namespace

void PlayerAircraftAnimation::HideRing()
{
    if (Player* player = GetPlayer())
    {
        player->ShowBodyInternal(true);
        player->EnabledWeaponEffect(true);
    }
}

void PlayerAircraftAnimation::HideBody()
{
    if (Player* player = GetPlayer())
    {
        player->ShowBodyInternal(false);
        player->EnabledWeaponEffect(false);
    }
}

// The sound does not depend on the fighter, so it still plays when the blow is dropped for want of
// one.
void PlayerAircraftAnimation::Check4Hit()
{
    SoundExtension::PlaySoundMp3(GameEntry::Sound(), AircraftHitSound);
    AttackedDamage(AircraftReach, AircraftReach);
}

void PlayerAircraftAnimation::AttackedDamage(float distance, float attackedRadius)
{
    if (Player* player = GetPlayer())
    {
        AIUtility::PlayerAttack(*player, distance, attackedRadius, DamageForceType::None, 0.0f);
    }
}
} // namespace Quorvane
