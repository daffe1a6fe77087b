/*
 * Looks up the layer ids behind Layer's accessors and builds the settings keys that have a
 * variable part. Init has to run before the ids are read; the key builders keep no state and
 * return a new string on each call.
 */
#include "game/entry/Constant.h"

#include "engine/scene/LayerTable.h"

#include <fmt/format.h>

namespace Quorvane::Constant
{
void Layer::Init(const Engine::LayerTable& layers)
{
    s_DefaultLayerId = layers.NameToLayer(DefaultLayerName);
    s_UILayerId = layers.NameToLayer(UILayerName);
    s_MonsterLayer = layers.NameToLayer(Monster);
    s_BuildingLayer = layers.NameToLayer(Building);
    s_MapLayer = layers.NameToLayer(Map);
    s_WaterPoolLayer = layers.NameToLayer(WaterPool);
    s_FreeManLayer = layers.NameToLayer(FreeMan);
    s_WalkingPeopleLayer = layers.NameToLayer(WalkingPeople);
    s_PlayerLayer = layers.NameToLayer(Player);
    s_ShadowProjectorLayer = layers.NameToLayer(ShadowProjectorLayerName);
    s_Initialized = true;
}

namespace Setting
{
std::string SoundGroupMutedKey(std::string_view soundGroupName)
{
    // fmt::runtime leaves the pattern to be checked during this call, so a malformed one throws
    // fmt::format_error instead of failing to compile.
    return fmt::format(fmt::runtime(SoundGroupMuted), soundGroupName);
}

std::string SoundGroupVolumeKey(std::string_view soundGroupName)
{
    return fmt::format(fmt::runtime(SoundGroupVolume), soundGroupName);
}

std::string LevelKey(int levelId)
{
    return fmt::format("{0}{1}", Level, levelId);
}

std::string PlayerDressingBuiedKey(int storeItemId)
{
    return fmt::format("{0}{1}", PlayerDressing_Buied, storeItemId);
}

std::string PlayerDressingDressKey(StoreItemType storeItemType)
{
    const std::string_view name = Name(storeItemType);
    // Without the decimal form, all numbers that are no member would share one key; 7 gives
    // "Setting.PlayerDressing_Dress7".
    if (name.empty())
    {
        return fmt::format("{0}{1}", PlayerDressing_Dress, ToValue(storeItemType));
    }
    return fmt::format("{0}{1}", PlayerDressing_Dress, name);
}
} // namespace Setting
} // namespace Quorvane::Constant
