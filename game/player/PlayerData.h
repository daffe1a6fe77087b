#pragma once

#include "engine/core/Math.h"
#include "game/entities/TargetableObjectData.h"

namespace Quorvane
{
class DRPlayer;

// The fighter's data for one show: built from a row of the Player table (the runs and the wardrobe
// use row 1) and owned by the shown fighter like every EntityData. The combat values may change
// during the show (pickups, the health rewards); a new show reads fresh ones from the row.
class PlayerData final : public TargetableObjectData
{
  public:
    // Type id and camp from the row; HP starts at the row's MaxHp. The rotation stays identity.
    PlayerData(int entityId, const DRPlayer& playerInfo, const Engine::Vec3& position);

    int MaxHP() const override { return m_MaxHP; }
    // The stored hit points: below 0 after a killing blow, where HP() reads 0.
    int RawHP() const { return m_HP; }
    void SetMaxHP(int maxHP) override { m_MaxHP = maxHP; }

    // Height step of one up/down press in flight.
    float FlySpeed() const { return m_FlySpeed; }
    // The joystick's forward speed in either aircraft form.
    float FlyMoveSpeed() const { return m_FlyMoveSpeed; }
    // World heights the flight steps are clamped to.
    float MinFlyHeight() const { return m_MinFlyHeight; }
    float MaxFlyHeight() const { return m_MaxFlyHeight; }
    // Carried from the table; nothing reads it.
    float OnGroundDis() const { return m_OnGroundDis; }
    // The joystick's turning speed (degrees per second at full deflection).
    float RotateSpeed() const { return m_RotateSpeed; }

  private:
    int m_MaxHP = 0;
    float m_FlySpeed = 0.0f;
    float m_FlyMoveSpeed = 0.0f;
    float m_MinFlyHeight = 0.0f;
    float m_MaxFlyHeight = 0.0f;
    float m_OnGroundDis = 0.0f;
    float m_RotateSpeed = 0.0f;
};
} // namespace Quorvane
