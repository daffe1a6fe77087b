#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/entry/Enums.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{
class Collider;
}

namespace Quorvane
{
class EffectData;
class Entity;
class TargetableObject;

// The rule book of combat: camps and their relations, who a player's blow hits and for how much,
// what a monster's blow takes off the player, hit sparks and the report of an attacked civilian.
// Static; the relation table is built on first use and never changes, the GetCamps cache only
// grows. Main thread only.
//
// A player's hit does attack - defence, or the whole attack while the attacker ignores defence
// (TargetableObject::IsIgnoreDefense). A hit that would do 0 or less shows DefenceHint for 5 s with
// the attacker as sender, once per target (once per collider of an area blow), and does nothing.
// Differences beyond the int range stop at its ends, so table values at the edge (a defence of
// INT_MIN) give a bounded blow instead of an overflow.
class AIUtility
{
  public:
    static constexpr std::string_view DefenceHint =
        "攻击目标防御大于我方攻击,无法破防~(提示：获取相应道具可以破防~)";
    static constexpr float DefenceHintSeconds = 5.0f;
    // The effect row (and entity row) of the hit spark.
    static constexpr int HitEffectId = 24;

    // A key of the relation table; stored with First <= Second.
    class CampPair
    {
      public:
        CampPair(CampType first, CampType second) : m_First(first), m_Second(second) {}
        CampType First() const { return m_First; }
        CampType Second() const { return m_Second; }
        friend bool operator==(const CampPair& a, const CampPair& b)
        {
            return a.m_First == b.m_First && a.m_Second == b.m_Second;
        }
        friend bool operator<(const CampPair& a, const CampPair& b)
        {
            return a.m_First != b.m_First ? a.m_First < b.m_First : a.m_Second < b.m_Second;
        }

      private:
        CampType m_First;
        CampType m_Second;
    };

    // Symmetric. A pair with no entry (any pair with Unknown) logs
    // "Unknown relation between '{0}' and '{1}'." with the smaller camp first and gives Unknown.
    static RelationType GetRelation(CampType first, CampType second);
    // Every camp c (ascending, Unknown first) with GetRelation(camp, c) == relation. Cached per
    // (camp, relation): the first call walks the camps (and logs the Unknown pair once), later
    // calls return the same list. The reference stays valid for the life of the process.
    static const std::vector<CampType>& GetCamps(CampType camp, RelationType relation);

    // Between the world positions of the two roots.
    static float GetDistance(const Entity& fromEntity, const Entity& toEntity);

    // A player's hit on one target (the frost beam, player bullets). A missing target does nothing.
    static void PlayerAttack(TargetableObject& attacker, TargetableObject* target);
    // A player's area blow: every collider on the "Monster" and "FreeMan" layers inside the sphere of
    // attackedRadius around the attacker's position + forward x distance (one overlap query), in
    // the query's order. A collider whose object carries a living TargetableObject is hit (once per
    // such collider, so a target with two colliders inside is hit twice); otherwise the first
    // ICanAttackedObject on its object or below is told, and nothing is damaged.
    static void PlayerAttack(TargetableObject& attacker, float distance, float attackedRadius,
                             DamageForceType forceType, float force);
    // A monster's blow or bullet on the player: (attack - defence) / 2, truncated, when the
    // difference is at least 2 and the player is alive; nothing otherwise. Either may be missing.
    static void MonsterHitPlayer(TargetableObject* attackerEntity, TargetableObject* other);

    // Shows one hit spark (effect row 24, group "HitEffect") at a world position; without the row
    // it warns and shows nothing.
    static void ShowHitEffect(const Engine::Vec3& position);
    // The same, reusing a record of `kept` that no effect holds any more (new ones join it): a
    // fighter or bullet hitting all fight builds none after its first sparks.
    static void ShowHitEffect(const Engine::Vec3& position, std::vector<std::shared_ptr<EffectData>>& kept);
    // Fires AttackFreeManEventArgs (queued) with ReduceTimer seconds.
    static void SendAttackFreeManEvent(Engine::Object* sender, float reduceTime);

    // 0 when attack <= 0; otherwise attack^2 / (attack + max(defense, 0)), truncated. No damage
    // path of the game uses it.
    static std::int32_t CalcDamageHP(std::int32_t attack, std::int32_t defense);
    static float CalculateMoveSpeed(float speed) { return speed * 0.1f; }
    static float CalculateAnimatorSpeed(float speed) { return speed / 10.0f; }
    static float CalculateRotateSpeed(float speed) { return speed * 12.0f; }
    static float CalculateAcceleration(float speed) { return speed * 0.8f; }

  private:
    // The colliders of one blow, valid until the next blow; also reached from inside a blow (a hit
    // that makes another blow), so each nesting level has its own list.
    static const std::vector<Engine::Ref<Engine::Collider>>&
    GetPlayerHitTargets(TargetableObject& attacker, float distance, float attackedRadius);
    static void ExcutePlayerHitTarget(TargetableObject& attacker,
                                      const std::vector<Engine::Ref<Engine::Collider>>& targets,
                                      DamageForceType forceType, float force);
    static void ShowDefenceHint(TargetableObject& attacker);
};
} // namespace Quorvane
