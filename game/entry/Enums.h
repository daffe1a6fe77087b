#pragma once

#include <cstdint>
#include <string_view>

namespace Quorvane
{
// The small enumerations that several parts of the game share. All are 32-bit. Data tables and
// settings store them as numbers; the Name functions give the member's name (empty for a number
// that is no member), and the FromValue functions read a stored number, turning one that is no
// member into the enumeration's zero value.

enum class GameMode : std::int32_t
{
    Simple = 1,
    Survival = 2,
};

enum class CampType : std::int32_t
{
    Unknown = 0,
    Player = 1,
    Enemy = 2,
    Neutral = 3,
    Player2 = 4,
    Enemy2 = 5,
    Neutral2 = 6,
};

enum class RelationType : std::int32_t
{
    Unknown = 0,
    Friendly = 1,
    Neutral = 2,
    Hostile = 3,
};

enum class DamageForceType : std::int32_t
{
    None = 0,
    Back = 1,
    HitTheFly = 2,
};

enum class PlatformType : std::int32_t
{
    Unknown = 0,
    Vivo = 1,
    Oppo = 2,
    HuaWei = 3,
};

// The engine's quality-level indexes.
enum class QualityLevelType : std::int32_t
{
    Fastest = 0,
    Fast = 1,
    Simple = 2,
    Good = 3,
    Beautiful = 4,
    Fantastic = 5,
};

// What a pickup grants; the values are the stage-property row ids that carry them.
enum class StagePropertyType : std::int32_t
{
    None = 0,
    AddDefensePercent300 = 30001,
    IgnoreDefense = 30002,
    AddAttackPowerPercent300 = 30003,
    SlowDownMoveSpeedPercent300 = 30004,
};

// What a boss skill does; the values are the boss-skill row ids that carry them.
enum class BossSkillType : std::int32_t
{
    None = 0,
    AttackPowerAddPercent50 = 20001,
    Defense = 20002,
    HpAddPercent150 = 20003,
    SpeedPercent120 = 20004,
};

// Store item categories. Zero is no member: a stored number that is no member reads as 0.
enum class StoreItemType : std::int32_t
{
    None = 61000,
    Finery = 61005,
};

enum class TooltipType : std::int32_t
{
    UnKnown = 0,
    Airdrop = 1,
    AddTime = 2,
};

// Rows of the UI-form table.
enum class UIFormId : std::int32_t
{
    Undefined = 0,
    MenuForm = 1,
    LevelForm = 2,
    LoadForm = 3,
    GameForm = 4,
    ResultForm = 5,
    TipsForm = 6,
    TipsSmallForm = 7,
    StoreForm = 8,
    OptionsForm = 9, // the game's own: volumes, graphics, language, key bindings
};

std::string_view Name(GameMode value);
std::string_view Name(CampType value);
std::string_view Name(RelationType value);
std::string_view Name(DamageForceType value);
std::string_view Name(PlatformType value);
std::string_view Name(QualityLevelType value);
std::string_view Name(StagePropertyType value);
std::string_view Name(BossSkillType value);
std::string_view Name(StoreItemType value);
std::string_view Name(TooltipType value);
std::string_view Name(UIFormId value);

// GameMode has no zero member either; 0 comes back for a number that is no member.
GameMode GameModeFromValue(std::int32_t value);
CampType CampTypeFromValue(std::int32_t value);
RelationType RelationTypeFromValue(std::int32_t value);
DamageForceType DamageForceTypeFromValue(std::int32_t value);
PlatformType PlatformTypeFromValue(std::int32_t value);
QualityLevelType QualityLevelTypeFromValue(std::int32_t value);
StagePropertyType StagePropertyTypeFromValue(std::int32_t value);
BossSkillType BossSkillTypeFromValue(std::int32_t value);
StoreItemType StoreItemTypeFromValue(std::int32_t value);
TooltipType TooltipTypeFromValue(std::int32_t value);
UIFormId UIFormIdFromValue(std::int32_t value);

template <typename TEnum> constexpr std::int32_t ToValue(TEnum value)
{
    return static_cast<std::int32_t>(value);
}
} // namespace Quorvane
