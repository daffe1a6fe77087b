/*
 * Translates the shared enumerations between members, names and stored numbers, with one constant
 * table for each enumeration. Every Name overload hands its table to NameIn and every FromValue
 * function hands the same table to FromValueIn, so the two directions cannot disagree. A member is
 * known here only through its row: one added to the header without a row has an empty name and
 * reads back from its number as zero.
 */
#include "game/entry/Enums.h"

#include <array>
#include <utility>

namespace Quorvane
{
namespace
{
// The name is a view of a string literal, so the views that Name returns stay valid for the whole
// run.
template <typename TEnum> using Member = std::pair<TEnum, std::string_view>;

// Compares row by row instead of indexing, since the numbers need not start at 0 or be contiguous.
// TEnum is deduced from both arguments, so passing a table of another enumeration does not
// compile.
template <typename TEnum, std::size_t N>
std::string_view NameIn(const std::array<Member<TEnum>, N>& members, TEnum value)
{
    for (const auto& [member, name] : members)
    {
        if (member == value)
        {
            return name;
        }
    }
    // Reached by values made with a plain cast, which can hold a number that has no row.
    return {};
}

// Looks the number up before handing out a member, where a bare cast would let any number through.
// With s_CampTypes, 2 gives Enemy, while 7 matches no row and gives 0, which is Unknown.
template <typename TEnum, std::size_t N>
TEnum FromValueIn(const std::array<Member<TEnum>, N>& members, std::int32_t value)
{
    for (const auto& member : members)
    {
        if (ToValue(member.first) == value)
        {
            return member.first;
        }
    }
    // Zero is a legal value of a 32-bit enumeration even without a member for it. For GameMode and
    // StoreItemType the result therefore equals no member, and Name returns an empty text for it.
    return static_cast<TEnum>(0);
}

// The size is written by hand and has to follow the rows. Too many rows fail to compile, but a
// size that is too large adds rows with value 0 and an empty name.
constexpr std::array<Member<GameMode>, 2> s_GameModes{{
    {GameMode::Simple, "Simple"},
    {GameMode::Survival, "Survival"},
}};

constexpr std::array<Member<CampType>, 7> s_CampTypes{{
    {CampType::Unknown, "Unknown"},
    {CampType::Player, "Player"},
    {CampType::Enemy, "Enemy"},
    {CampType::Neutral, "Neutral"},
    {CampType::Player2, "Player2"},
    {CampType::Enemy2, "Enemy2"},
    {CampType::Neutral2, "Neutral2"},
}};

constexpr std::array<Member<RelationType>, 4> s_RelationTypes{{
    {RelationType::Unknown, "Unknown"},
    {RelationType::Friendly, "Friendly"},
    {RelationType::Neutral, "Neutral"},
    {RelationType::Hostile, "Hostile"},
}};

constexpr std::array<Member<DamageForceType>, 3> s_DamageForceTypes{{
    {DamageForceType::None, "None"},
    {DamageForceType::Back, "Back"},
    {DamageForceType::HitTheFly, "HitTheFly"},
}};

constexpr std::array<Member<PlatformType>, 4> s_PlatformTypes{{
    {PlatformType::Unknown, "Unknown"},
    {PlatformType::Vivo, "Vivo"},
    {PlatformType::Oppo, "Oppo"},
    {PlatformType::HuaWei, "HuaWei"},
}};

// Names are unique only within one table: "Simple" is 2 here and 1 in s_GameModes.
constexpr std::array<Member<QualityLevelType>, 6> s_QualityLevelTypes{{
    {QualityLevelType::Fastest, "Fastest"},
    {QualityLevelType::Fast, "Fast"},
    {QualityLevelType::Simple, "Simple"},
    {QualityLevelType::Good, "Good"},
    {QualityLevelType::Beautiful, "Beautiful"},
    {QualityLevelType::Fantastic, "Fantastic"},
}};

// The numbers jump from 0 to 30001, so a row's position says nothing about its value.
constexpr std::array<Member<StagePropertyType>, 5> s_StagePropertyTypes{{
    {StagePropertyType::None, "None"},
    {StagePropertyType::AddDefensePercent300, "AddDefensePercent300"},
    {StagePropertyType::IgnoreDefense, "IgnoreDefense"},
    {StagePropertyType::AddAttackPowerPercent300, "AddAttackPowerPercent300"},
    {StagePropertyType::SlowDownMoveSpeedPercent300, "SlowDownMoveSpeedPercent300"},
}};

constexpr std::array<Member<BossSkillType>, 5> s_BossSkillTypes{{
    {BossSkillType::None, "None"},
    {BossSkillType::AttackPowerAddPercent50, "AttackPowerAddPercent50"},
    {BossSkillType::Defense, "Defense"},
    {BossSkillType::HpAddPercent150, "HpAddPercent150"},
    {BossSkillType::SpeedPercent120, "SpeedPercent120"},
}};

// There is no row for 0. The number 61005 gives Finery, while 45006 gives 0, whose name is empty.
constexpr std::array<Member<StoreItemType>, 2> s_StoreItemTypes{{
    {StoreItemType::None, "None"},
    {StoreItemType::Finery, "Finery"},
}};

constexpr std::array<Member<TooltipType>, 3> s_TooltipTypes{{
    {TooltipType::UnKnown, "UnKnown"},
    {TooltipType::Airdrop, "Airdrop"},
    {TooltipType::AddTime, "AddTime"},
}};

constexpr std::array<Member<UIFormId>, 10> s_UIFormIds{{
    {UIFormId::Undefined, "Undefined"},
    {UIFormId::MenuForm, "MenuForm"},
    {UIFormId::LevelForm, "LevelForm"},
    {UIFormId::LoadForm, "LoadForm"},
    {UIFormId::GameForm, "GameForm"},
    {UIFormId::ResultForm, "ResultForm"},
    {UIFormId::TipsForm, "TipsForm"},
    {UIFormId::TipsSmallForm, "TipsSmallForm"},
    {UIFormId::StoreForm, "StoreForm"},
    {UIFormId::OptionsForm, "OptionsForm"},
}};
} // namespace

// The argument's enumeration type picks the overload and with it the table. A plain integer does
// not convert to a scoped enumeration, so a stored number goes through its FromValue function
// first.
std::string_view Name(GameMode value)
{
    return NameIn(s_GameModes, value);
}
std::string_view Name(CampType value)
{
    return NameIn(s_CampTypes, value);
}
std::string_view Name(RelationType value)
{
    return NameIn(s_RelationTypes, value);
}
std::string_view Name(DamageForceType value)
{
    return NameIn(s_DamageForceTypes, value);
}
std::string_view Name(PlatformType value)
{
    return NameIn(s_PlatformTypes, value);
}
std::string_view Name(QualityLevelType value)
{
    return NameIn(s_QualityLevelTypes, value);
}
std::string_view Name(StagePropertyType value)
{
    return NameIn(s_StagePropertyTypes, value);
}
std::string_view Name(BossSkillType value)
{
    return NameIn(s_BossSkillTypes, value);
}
std::string_view Name(StoreItemType value)
{
    return NameIn(s_StoreItemTypes, value);
}
std::string_view Name(TooltipType value)
{
    return NameIn(s_TooltipTypes, value);
}
std::string_view Name(UIFormId value)
{
    return NameIn(s_UIFormIds, value);
}

// These functions carry the enumeration in their names because they all take the same integer, and
// overloads cannot differ by return type alone.
GameMode GameModeFromValue(std::int32_t value)
{
    return FromValueIn(s_GameModes, value);
}
// A stored 0 and an unknown number such as 99 both come back as Unknown, so a caller that must
// tell them apart has to look at the number itself.
CampType CampTypeFromValue(std::int32_t value)
{
    return FromValueIn(s_CampTypes, value);
}
RelationType RelationTypeFromValue(std::int32_t value)
{
    return FromValueIn(s_RelationTypes, value);
}
DamageForceType DamageForceTypeFromValue(std::int32_t value)
{
    return FromValueIn(s_DamageForceTypes, value);
}
PlatformType PlatformTypeFromValue(std::int32_t value)
{
    return FromValueIn(s_PlatformTypes, value);
}
// Zero is a real level here, so an unknown number such as 9 reads as Fastest.
QualityLevelType QualityLevelTypeFromValue(std::int32_t value)
{
    return FromValueIn(s_QualityLevelTypes, value);
}
StagePropertyType StagePropertyTypeFromValue(std::int32_t value)
{
    return FromValueIn(s_StagePropertyTypes, value);
}
BossSkillType BossSkillTypeFromValue(std::int32_t value)
{
    return FromValueIn(s_BossSkillTypes, value);
}
StoreItemType StoreItemTypeFromValue(std::int32_t value)
{
    return FromValueIn(s_StoreItemTypes, value);
}
TooltipType TooltipTypeFromValue(std::int32_t value)
{
    return FromValueIn(s_TooltipTypes, value);
}
// Numbers 1 to 9 give a form; 10 has no row and comes back as Undefined.
UIFormId UIFormIdFromValue(std::int32_t value)
{
    return FromValueIn(s_UIFormIds, value);
}
} // namespace Quorvane
