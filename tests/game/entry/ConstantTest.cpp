/*
 * Checks the text keys that settings are stored under, the layer ids the game looks up by name,
 * and the conversions between enum members, numbers and names. The key and enum checks are plain
 * calls that need no running game. The layer check works on shared static state instead:
 * Layer::Init takes the ids from a LayerTable, and the accessors answer from the latest Init until
 * another one replaces it.
 */
#include "game/entry/Constant.h"

#include "engine/scene/LayerTable.h"
#include "game/entry/Enums.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
namespace Setting = Quorvane::Constant::Setting;
using Quorvane::Constant::Layer;

TEST(SettingKeys, ALevelKeyIsThePrefixAndTheDecimalIdWithoutSeparator)
{
    EXPECT_EQ(Setting::LevelKey(9003), "Setting.Level9003");
    EXPECT_EQ(Setting::LevelKey(9010), "Setting.Level9010");
}

TEST(SettingKeys, TheWornOutfitKeyEndsWithTheTypeNameAndTheBoughtKeyWithTheRowId)
{
    EXPECT_EQ(Setting::PlayerDressingDressKey(StoreItemType::Finery), "Setting.PlayerDressing_DressFinery");
    EXPECT_EQ(Setting::PlayerDressingBuiedKey(45006), "Setting.PlayerDressing_Buied45006");
}

TEST(SettingKeys, AWornOutfitTypeThatIsNoMemberIsWrittenAsItsNumber)
{
    // The cast makes a value outside the enum. The key then ends in digits, so it still differs
    // from the bare prefix, whereas Name gives an empty text for a camp type that is no member.
    EXPECT_EQ(Setting::PlayerDressingDressKey(static_cast<StoreItemType>(0)),
              "Setting.PlayerDressing_Dress0");
}

TEST(SettingKeys, SoundGroupKeysFollowTheirPatterns)
{
    // The group name stands between the common prefix and the Muted or Volume ending. The fixed
    // constants must spell the same text, or a value saved through one would not be found through
    // the other.
    EXPECT_EQ(Setting::SoundGroupMutedKey("Music"), Setting::MusicMuted);
    EXPECT_EQ(Setting::SoundGroupVolumeKey("Music"), Setting::MusicVolume);
    EXPECT_EQ(Setting::SoundGroupMutedKey("UISound"), Setting::UISoundMuted);
    EXPECT_EQ(Setting::SoundGroupVolumeKey("TooltipSound"), "Setting.TooltipSoundVolume");
}

TEST(ConstantLayer, IdsAreTheEngineIndexesOfTheNamedLayersAndMinusOneForUnknownNames)
{
    Engine::LayerTable layers;
    layers.SetName(8, "Monster");
    layers.SetName(9, "Building");
    layers.SetName(10, "Map");
    layers.SetName(11, "WaterPool");
    layers.SetName(12, "FreeMan");
    layers.SetName(13, "Player");
    layers.SetName(14, "ShadowProjector");
    Layer::Init(layers);

    EXPECT_TRUE(Layer::IsInitialized());
    // Ids 0 and 5 come out although only 8 to 14 were named above.
    EXPECT_EQ(Layer::DefaultLayerId(), 0);
    EXPECT_EQ(Layer::UILayerId(), 5);
    EXPECT_EQ(Layer::MonsterLayer(), 8);
    EXPECT_EQ(Layer::BuildingLayer(), 9);
    EXPECT_EQ(Layer::MapLayer(), 10);
    EXPECT_EQ(Layer::WaterPoolLayer(), 11);
    EXPECT_EQ(Layer::FreeManLayer(), 12);
    EXPECT_EQ(Layer::PlayerLayer(), 13);
    EXPECT_EQ(Layer::ShadowProjectorLayer(), 14);
    EXPECT_EQ(Layer::WalkingPeopleLayer(), -1);

    // A later Application may number its layers differently.
    Layer::Init(Engine::LayerTable());
    // The second Init overwrites the 8 read before with -1, so no id of the earlier table lingers.
    EXPECT_EQ(Layer::MonsterLayer(), -1);
    EXPECT_EQ(Layer::DefaultLayerId(), 0);
}

TEST(Enums, NumbersThatAreNoMemberReadAsTheZeroMember)
{
    EXPECT_EQ(CampTypeFromValue(9), CampType::Unknown);
    EXPECT_EQ(CampTypeFromValue(2), CampType::Enemy);
    // 20005 lies one past the member 20004 and falls back to None instead of being cast through.
    EXPECT_EQ(BossSkillTypeFromValue(20005), BossSkillType::None);
    EXPECT_EQ(BossSkillTypeFromValue(20004), BossSkillType::SpeedPercent120);
    EXPECT_EQ(StagePropertyTypeFromValue(30005), StagePropertyType::None);
    EXPECT_EQ(StagePropertyTypeFromValue(30002), StagePropertyType::IgnoreDefense);
    // Compared as a number, since 0 is no member of this enum. The result is the same value that
    // the settings key test writes as a digit.
    EXPECT_EQ(ToValue(StoreItemTypeFromValue(61001)), 0);
    EXPECT_EQ(StoreItemTypeFromValue(61005), StoreItemType::Finery);
    EXPECT_EQ(UIFormIdFromValue(10), UIFormId::Undefined);
    EXPECT_EQ(UIFormIdFromValue(9), UIFormId::OptionsForm);
    EXPECT_EQ(ToValue(GameModeFromValue(3)), 0);
}

TEST(Enums, NamesAreTheMemberNames)
{
    EXPECT_EQ(Name(StoreItemType::Finery), "Finery");
    EXPECT_EQ(Name(CampType::Neutral2), "Neutral2");
    EXPECT_EQ(Name(UIFormId::TipsSmallForm), "TipsSmallForm");
    EXPECT_EQ(Name(TooltipType::UnKnown), "UnKnown");
    EXPECT_EQ(Name(PlatformType::HuaWei), "HuaWei");
    EXPECT_EQ(Name(static_cast<CampType>(9)), "");
}
} // namespace
