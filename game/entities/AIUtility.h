#pragma once

#include "game/entry/Enums.h"

#include <cstdint>
#include <vector>

namespace Quorvane
{
// The rule book of combat: camps and their relations, and the formulas kept with them. Static;
// the relation table is built on first use and never changes, the GetCamps cache only grows.
// Main thread only.
class AIUtility
{
public:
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

    // 0 when attack <= 0; otherwise attack^2 / (attack + max(defense, 0)), truncated. No damage
    // path of the game uses it.
    static std::int32_t CalcDamageHP(std::int32_t attack, std::int32_t defense);
    static float CalculateMoveSpeed(float speed) { return speed * 0.1f; }
    static float CalculateAnimatorSpeed(float speed) { return speed / 10.0f; }
    static float CalculateRotateSpeed(float speed) { return speed * 12.0f; }
    static float CalculateAcceleration(float speed) { return speed * 0.8f; }
};
} // namespace Quorvane
