#pragma once

#include "game/entities/EntityData.h"
#include "game/entry/Enums.h"

namespace Quorvane
{
// Data of everything that has hit points and a camp (the fighter, monsters, bosses). Abstract: the
// concrete class supplies MaxHP and fills the rest. Owned by the shown entity like every EntityData.
class TargetableObjectData : public EntityData
{
  public:
    // Never below 0, although the stored value may be (see SetHP).
    int HP() const { return m_HP < 0 ? 0 : m_HP; }
    // Stored unchanged, negative values included.
    void SetHP(int hp) { m_HP = hp; }
    // Fixed at construction.
    CampType Camp() const { return m_Camp; }
    float MoveSpeed() const { return m_MoveSpeed; }
    void SetMoveSpeed(float moveSpeed) { m_MoveSpeed = moveSpeed; }

    virtual int MaxHP() const = 0;
    virtual void SetMaxHP(int maxHP) = 0;

    // 0 when MaxHP is 0 or less, else HP (clamped) / MaxHP.
    float HPRatio() const
    {
        const int maxHP = MaxHP();
        return maxHP <= 0 ? 0.0f : static_cast<float>(HP()) / static_cast<float>(maxHP);
    }

    // Read by the combat rules.
    int AttackPower = 0;
    int Defense = 0;

  protected:
    TargetableObjectData(int entityId, int typeId, CampType camp) : EntityData(entityId, typeId), m_Camp(camp)
    {
    }

    int m_HP = 0;

  private:
    CampType m_Camp = CampType::Unknown;
    float m_MoveSpeed = 0.0f;
};
} // namespace Quorvane
