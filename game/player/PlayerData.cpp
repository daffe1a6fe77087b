/*
 * Copies the values of one Player row into the data of a single show. The row itself is not kept,
 * so later changes to these values stay with this object.
 */
#include "game/player/PlayerData.h"

#include "game/data/DRPlayer.h"

namespace Quorvane
{
PlayerData::PlayerData(int entityId, const DRPlayer& playerInfo, const Engine::Vec3& position)
    : TargetableObjectData(entityId, playerInfo.TypeId(), playerInfo.Camp())
{
    SetMaxHP(playerInfo.MaxHp());
    // Must follow SetMaxHP: before it MaxHP() is still 0, and the fighter would start with 0 hit
    // points.
    SetHP(MaxHP());
    SetMoveSpeed(playerInfo.MoveSpeed());
    m_FlySpeed = playerInfo.FlySpeed();
    AttackPower = playerInfo.AttackPower();
    Defense = playerInfo.Defense();
    SetPosition(position);
    m_MinFlyHeight = playerInfo.MinFlyHeight();
    m_MaxFlyHeight = playerInfo.MaxFlyHeight();
    m_OnGroundDis = playerInfo.OnGroundDis();
    m_RotateSpeed = playerInfo.RotateSpeed();
    m_FlyMoveSpeed = playerInfo.FlyMoveSpeed();
}
} // namespace Quorvane
