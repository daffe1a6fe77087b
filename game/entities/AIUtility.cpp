/*
 * Answers how camps stand to each other and turns attacks into damage. Relations come from a table
 * built on first use; the lists of camps per relation are derived from it on demand and cached. An
 * area blow by a player gathers the colliders in a sphere and then hits them in turn, and since a
 * hit may set off another blow, the gathered lists are kept per nesting depth. The rest shows the
 * hit effect and announces attacks on a free man. The cache and the blow lists are shared by all
 * callers without a lock, so calls must stay on one thread.
 */
#include "game/entities/AIUtility.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingInt.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/data/DREffect.h"
#include "game/data/DataTableUtility.h"
#include "game/entities/EffectData.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/ICanAttackedObject.h"
#include "game/entities/TargetableObject.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/hud/UiToolTipUtility.h"
#include "game/modes/AttackFreeManEventArgs.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace Quorvane
{
namespace
{
// GetCamps walks this list, so its order is the order of camps in an answer, and a camp left out
// here would never be returned.
constexpr CampType AllCamps[] = {CampType::Unknown, CampType::Player, CampType::Enemy,   CampType::Neutral,
                                 CampType::Player2, CampType::Enemy2, CampType::Neutral2};

using RelationTable = std::map<AIUtility::CampPair, RelationType>;

// Each pair is entered once and must have the lower enum value first, because GetRelation sorts
// its arguments before the lookup; a pair entered the other way round would not be found. Entering
// a pair twice keeps the first relation, as emplace does not overwrite.
RelationTable MakeRelationTable()
{
    using C = CampType;
    using R = RelationType;
    RelationTable table;
    auto add = [&table](C first, C second, R relation)
    { table.emplace(AIUtility::CampPair(first, second), relation); };

    add(C::Player, C::Player, R::Friendly);
    add(C::Player, C::Enemy, R::Hostile);
    add(C::Player, C::Neutral, R::Neutral);
    add(C::Player, C::Player2, R::Hostile);
    add(C::Player, C::Enemy2, R::Hostile);
    add(C::Player, C::Neutral2, R::Neutral);

    add(C::Enemy, C::Enemy, R::Friendly);
    add(C::Enemy, C::Neutral, R::Neutral);
    add(C::Enemy, C::Player2, R::Hostile);
    add(C::Enemy, C::Enemy2, R::Hostile);
    add(C::Enemy, C::Neutral2, R::Neutral);

    add(C::Neutral, C::Neutral, R::Neutral);
    add(C::Neutral, C::Player2, R::Neutral);
    add(C::Neutral, C::Enemy2, R::Neutral);
    add(C::Neutral, C::Neutral2, R::Hostile);

    add(C::Player2, C::Player2, R::Friendly);
    add(C::Player2, C::Enemy2, R::Hostile);
    add(C::Player2, C::Neutral2, R::Neutral);

    add(C::Enemy2, C::Enemy2, R::Friendly);
    add(C::Enemy2, C::Neutral2, R::Neutral);

    add(C::Neutral2, C::Neutral2, R::Neutral);
    return table;
}

const RelationTable& CampPairToRelation()
{
    static const RelationTable s_CampPairToRelation = MakeRelationTable();
    return s_CampPairToRelation;
}

std::map<std::pair<CampType, RelationType>, std::vector<CampType>>& CampAndRelationToCamps()
{
    static std::map<std::pair<CampType, RelationType>, std::vector<CampType>> s_CampAndRelationToCamps;
    return s_CampAndRelationToCamps;
}

// The collider lists of the blows in progress, one per nesting level, kept for reuse so a blow
// allocates nothing once warm. A deque, so a nested blow adding a level leaves the outer lists
// where they are.
struct BlowLists
{
    std::deque<std::vector<Engine::Ref<Engine::Collider>>> Levels;
    // One buffer serves all levels: GetPlayerHitTargets fills and empties it before any damage can
    // start a nested blow.
    std::vector<Engine::Collider*> Query;
    std::size_t Depth = 0;
};

BlowLists& Blows()
{
    static BlowLists s_Blows;
    return s_Blows;
}

// Reserves one level of the lists for a blow and gives it back when the scope ends, by return or
// by exception. The first blow raises Depth from 0 to 1 and uses Levels[0]; a blow set off by one
// of its hits raises it to 2 and uses Levels[1], so the outer list is not changed while it is
// being walked. Copying is barred because a copy would lower Depth twice for one raise.
class BlowScope
{
  public:
    BlowScope()
    {
        BlowLists& blows = Blows();
        if (blows.Levels.size() <= blows.Depth)
        {
            blows.Levels.emplace_back();
        }
        ++blows.Depth;
    }
    ~BlowScope() { --Blows().Depth; }
    BlowScope(const BlowScope&) = delete;
    BlowScope& operator=(const BlowScope&) = delete;
};
} // namespace

// Sorting the arguments lets both orders of a pair find its single entry. The table has no entry
// for Unknown, so a pair containing it ends in the warning.
RelationType AIUtility::GetRelation(CampType first, CampType second)
{
    if (first > second)
    {
        std::swap(first, second);
    }
    const RelationTable& table = CampPairToRelation();
    auto it = table.find(CampPair(first, second));
    if (it == table.end())
    {
        Engine::Log::Warning("Unknown relation between '{0}' and '{1}'.", Name(first), Name(second));
        return RelationType::Unknown;
    }
    return it->second;
}

// The first request for a key tests the camps one by one and stores the result, even an empty one;
// later requests return the stored list. For Player and Hostile it holds Enemy, Player2 and
// Enemy2; for Neutral and Friendly it is empty. The reference stays valid as the cache grows,
// since a map does not move its elements and nothing here erases them.
const std::vector<CampType>& AIUtility::GetCamps(CampType camp, RelationType relation)
{
    auto& cache = CampAndRelationToCamps();
    const auto key = std::make_pair(camp, relation);
    auto it = cache.find(key);
    if (it != cache.end())
    {
        return it->second;
    }
    std::vector<CampType> camps;
    for (CampType c : AllCamps)
    {
        if (GetRelation(camp, c) == relation)
        {
            camps.push_back(c);
        }
    }
    return cache.emplace(key, std::move(camps)).first->second;
}

float AIUtility::GetDistance(const Entity& fromEntity, const Entity& toEntity)
{
    return Engine::Math::Distance(fromEntity.CachedTransform().Position(),
                                  toEntity.CachedTransform().Position());
}

void AIUtility::ShowDefenceHint(TargetableObject& attacker)
{
    UiToolTipUtility::ShowTooltip(&attacker, DefenceHint, DefenceHintSeconds);
}

// A blow on one known target, with no force. Attack 30 against defense 12 deals 18; attack 10
// against 12 gives -2, so the attacker gets the hint and the target is left alone.
void AIUtility::PlayerAttack(TargetableObject& attacker, TargetableObject* target)
{
    if (target == nullptr)
    {
        return;
    }
    const std::int32_t attack = attacker.GetImpactData().Attack();
    std::int32_t damage = attack;
    if (!attacker.IsIgnoreDefense())
    {
        damage = Engine::SaturatingInt::Subtract(attack, target->GetImpactData().Defense());
        if (damage <= 0)
        {
            // Shown even when the target is already dead.
            ShowDefenceHint(attacker);
            return;
        }
    }
    if (target->IsDead())
    {
        return;
    }
    target->ApplyDamage(&attacker, damage, DamageForceType::None, 0.0f);
}

void AIUtility::PlayerAttack(TargetableObject& attacker, float distance, float attackedRadius,
                             DamageForceType forceType, float force)
{
    // Opened before the targets are gathered and held until the last one is hit, as the gathered
    // list belongs to this level.
    BlowScope scope;
    ExcutePlayerHitTarget(attacker, GetPlayerHitTargets(attacker, distance, attackedRadius), forceType,
                          force);
}

const std::vector<Engine::Ref<Engine::Collider>>&
AIUtility::GetPlayerHitTargets(TargetableObject& attacker, float distance, float attackedRadius)
{
    BlowLists& blows = Blows();
    std::vector<Engine::Ref<Engine::Collider>>& targets = blows.Levels[blows.Depth - 1];
    targets.clear();

    Engine::Application& app = attacker.GetApplication();
    const Engine::Transform& root = attacker.CachedTransform();
    const Engine::Vec3 centre = root.Position() + Engine::Math::Normalize(root.Forward()) * distance;
    const std::uint32_t mask = app.Layers().GetMask({Constant::Layer::Monster, Constant::Layer::FreeMan});
    Engine::Physics::OverlapSphere(app, centre, attackedRadius, mask, blows.Query);
    targets.assign(blows.Query.begin(), blows.Query.end());
    blows.Query.clear();
    return targets;
}

void AIUtility::ExcutePlayerHitTarget(TargetableObject& attacker,
                                      const std::vector<Engine::Ref<Engine::Collider>>& targets,
                                      DamageForceType forceType, float force)
{
    // Read once: the blow's strength does not change half-way through its targets.
    const std::int32_t attack = attacker.GetImpactData().Attack();
    const bool ignoreDefense = attacker.IsIgnoreDefense();
    for (const Engine::Ref<Engine::Collider>& collider : targets)
    {
        // A hit before may have destroyed this one.
        if (!collider)
        {
            continue;
        }
        Engine::GameObject& object = collider->GetGameObject();
        TargetableObject* target = object.GetComponent<TargetableObject>();
        // Death is checked at each target's turn, since an earlier hit may have killed it. What is
        // not a living target can still react through ICanAttackedObject, looked for on the object
        // and below it; it learns where the attacker is but takes no damage.
        if (target == nullptr || target->IsDead())
        {
            if (auto* attacked = object.GetComponentInChildren<ICanAttackedObject>())
            {
                attacked->OnAttacked(attacker.CachedTransform());
            }
            continue;
        }
        if (ignoreDefense)
        {
            target->ApplyDamage(&attacker, attack, forceType, force);
            continue;
        }
        // Dead targets were sorted out above, so here, unlike in the single-target blow, the hint
        // appears for living ones only.
        const std::int32_t damage =
            Engine::SaturatingInt::Subtract(attack, target->GetImpactData().Defense());
        if (damage <= 0)
        {
            ShowDefenceHint(attacker);
        }
        else
        {
            target->ApplyDamage(&attacker, damage, forceType, force);
        }
    }
}

// Deals half of attack minus defense, rounded down: 50 against 21 leaves 29 and costs 14 hit
// points. A difference below 2 would halve to nothing, so it is dropped without a hint.
void AIUtility::MonsterHitPlayer(TargetableObject* attackerEntity, TargetableObject* other)
{
    if (attackerEntity == nullptr || other == nullptr)
    {
        return;
    }
    // Widened: half of any difference of two ints fits an int again.
    const std::int64_t difference =
        std::int64_t{attackerEntity->GetImpactData().Attack()} - other->GetImpactData().Defense();
    if (difference >= 2 && !other->IsDead())
    {
        other->ApplyDamage(attackerEntity, Engine::SaturatingInt::FromWide(difference / 2),
                           DamageForceType::None, 0.0f);
    }
}

void AIUtility::ShowHitEffect(const Engine::Vec3& position)
{
    const DREffect* row = DataTableUtility::GetData<DREffect>(GameEntry::DataTable(), HitEffectId);
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load effect id '{0}' from data table.", HitEffectId);
        return;
    }
    Framework::EntityManager& entities = GameEntry::Entity();
    auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(entities), *row);
    data->SetPosition(position);
    EntityExtension::ShowHitEffect(entities, std::move(data));
}

// Shows the same effect as the overload above but recycles the data records in the caller's list.
// The list grows only when all its records are still in use, so it settles at the largest number
// needed at once.
void AIUtility::ShowHitEffect(const Engine::Vec3& position, std::vector<std::shared_ptr<EffectData>>& kept)
{
    const DREffect* row = DataTableUtility::GetData<DREffect>(GameEntry::DataTable(), HitEffectId);
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load effect id '{0}' from data table.", HitEffectId);
        return;
    }
    Framework::EntityManager& entities = GameEntry::Entity();
    const int entityId = EntityExtension::GenerateSerialId(entities);
    std::shared_ptr<EffectData> data;
    for (const std::shared_ptr<EffectData>& free : kept)
    {
        // A count of 1 means the list is the sole owner, so overwriting the record cannot disturb
        // an effect still being shown.
        if (free.use_count() == 1)
        {
            *free = EffectData(entityId, *row);
            data = free;
            break;
        }
    }
    if (!data)
    {
        data = kept.emplace_back(std::make_shared<EffectData>(entityId, *row));
    }
    data->SetPosition(position);
    EntityExtension::ShowHitEffect(entities, std::move(data));
}

// The pooled arguments are filled before firing and not touched afterwards.
void AIUtility::SendAttackFreeManEvent(Engine::Object* sender, float reduceTime)
{
    auto* e = Framework::ReferencePool::Acquire<AttackFreeManEventArgs>();
    e->Fill(reduceTime);
    GameEntry::Event().Fire(sender, e);
}

// Damage by ratio, attack squared over attack plus defense: 100 against 50 gives 10000 / 150 = 66.
// Defense lowers the damage gradually and a negative one counts as 0, so the result never exceeds
// the attack and fits 32 bits again. Returning early for an attack of 0 or less also keeps the
// divisor above zero.
std::int32_t AIUtility::CalcDamageHP(std::int32_t attack, std::int32_t defense)
{
    if (attack <= 0)
    {
        return 0;
    }
    // Widened: the square of a large attack does not fit 32 bits.
    const std::int64_t a = attack;
    return static_cast<std::int32_t>(a * a / (a + std::max<std::int64_t>(defense, 0)));
}
} // namespace Quorvane
