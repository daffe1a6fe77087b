#include "game/enemies/MonsterData.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SaturatingInt.h"
#include "game/data/DRMonster.h"
#include "game/entry/GameEntry.h"

namespace Quorvane
{
MonsterData::MonsterData(int entityId, const DRMonster& row)
    : AbsMonsterData(entityId, row.TypeId(), row.Camp())
{
    SetMaxHP(row.MaxHp());
    SetHP(row.MaxHp());
    Name = row.Name();
    SetMoveSpeed(row.MoveSpeed());
    AttackPower = row.AttackPower();
    Defense = row.Defense();
    AttackCd = row.AttackCd();
    ActiveRange = row.ActiveRange();
    AttackDistance = row.AttackDistance();
    PatrolMinDeviation = row.PatrolMinDeviation();
    ViewableRange = row.ViewableRange();
    HeadName = row.HeadName();

    Engine::Random& random = GameEntry::App().Random();
    // Two statements keep the order of the draws fixed (x first) on every compiler.
    // A range of INT_MIN has no negation in an int: that bound stops at INT_MAX.
    const int x = random.Range(Engine::SaturatingInt::Negate(row.RangeX()), row.RangeX());
    const int z = random.Range(Engine::SaturatingInt::Negate(row.RangeZ()), row.RangeZ());
    SetPosition(Engine::Vec3(static_cast<float>(x), row.RangeY(), static_cast<float>(z)));
}
} // namespace Quorvane
