#include "game/entities/AIUtility.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Quorvane
{
namespace
{
constexpr CampType AllCamps[] = {CampType::Unknown, CampType::Player,  CampType::Enemy,   CampType::Neutral,
                                 CampType::Player2, CampType::Enemy2, CampType::Neutral2};

using RelationTable = std::map<AIUtility::CampPair, RelationType>;

RelationTable MakeRelationTable()
{
    using C = CampType;
    using R = RelationType;
    RelationTable table;
    auto add = [&table](C first, C second, R relation) { table.emplace(AIUtility::CampPair(first, second), relation); };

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
} // namespace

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
