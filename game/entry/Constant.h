#pragma once

#include "game/entry/Enums.h"

#include <string>
#include <string_view>

namespace Engine
{
class LayerTable;
}

namespace Quorvane::Constant
{
// Keys of the data node store.
namespace DataNode
{
inline constexpr std::string_view EnemyCount = "EnemyCount";
inline constexpr std::string_view CurrentLevel = "Level.TargetLevel";
inline constexpr std::string_view PlayerId = "PlayerId";
// The GameMode value of the run the menu is starting (an int).
inline constexpr std::string_view GameMode = "GameMode";
inline constexpr std::string_view AppVersion = "AppVersion";
inline constexpr std::string_view GameCount = "AppGameCount";
inline constexpr std::string_view AppPlatform = "Setting.AppPlatform";
} // namespace DataNode

// Keys of the values procedures hand over to the next one.
namespace ProcedureData
{
inline constexpr std::string_view NextSceneId = "NextSceneId";
// Declared for the game mode; the run reads DataNode::GameMode instead.
inline constexpr std::string_view GameMode = "GameMode";
} // namespace ProcedureData

// Object tags compared by collision and lookup code.
namespace Tag
{
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view PlayerBody = "PlayerBody";
inline constexpr std::string_view MiniMapCamera = "MiniMapCamera";
inline constexpr std::string_view SkyMonster = "SkyMonster";
} // namespace Tag

// Layer names and the ids the running engine gives them. Init reads the ids from the
// Application's layer table at start-up (and again whenever a new Application starts, as tests
// do); until then, and for a name the table does not know, an id reads -1. Main thread only.
class Layer
{
  public:
    static constexpr std::string_view DefaultLayerName = "Default";
    static constexpr std::string_view UILayerName = "UI";
    static constexpr std::string_view Monster = "Monster";
    // Also the name (and tag) of the spawn-point markers of a map.
    static constexpr std::string_view BornPoint = "BornPoint";
    static constexpr std::string_view Building = "Building";
    static constexpr std::string_view Map = "Map";
    static constexpr std::string_view WaterPool = "WaterPool";
    static constexpr std::string_view FreeMan = "FreeMan";
    static constexpr std::string_view WalkingPeople = "WalkingPeople";
    static constexpr std::string_view Player = "Player";
    // The layer the shadow-projector kit draws its shadows from.
    static constexpr std::string_view ShadowProjectorLayerName = "ShadowProjector";

    static void Init(const Engine::LayerTable& layers);
    static bool IsInitialized() { return s_Initialized; }

    static int DefaultLayerId() { return s_DefaultLayerId; }
    static int UILayerId() { return s_UILayerId; }
    static int MonsterLayer() { return s_MonsterLayer; }
    static int BuildingLayer() { return s_BuildingLayer; }
    static int MapLayer() { return s_MapLayer; }
    static int WaterPoolLayer() { return s_WaterPoolLayer; }
    static int FreeManLayer() { return s_FreeManLayer; }
    static int WalkingPeopleLayer() { return s_WalkingPeopleLayer; }
    static int PlayerLayer() { return s_PlayerLayer; }
    static int ShadowProjectorLayer() { return s_ShadowProjectorLayer; }

  private:
    static inline bool s_Initialized = false;
    static inline int s_DefaultLayerId = -1;
    static inline int s_UILayerId = -1;
    static inline int s_MonsterLayer = -1;
    static inline int s_BuildingLayer = -1;
    static inline int s_MapLayer = -1;
    static inline int s_WaterPoolLayer = -1;
    static inline int s_FreeManLayer = -1;
    static inline int s_WalkingPeopleLayer = -1;
    static inline int s_PlayerLayer = -1;
    static inline int s_ShadowProjectorLayer = -1;
};

// Keys of the settings store. The reward names double as the keys of the advert reward routing:
// the same texts go to the host as the reward name and come back in its answer.
namespace Setting
{
inline constexpr std::string_view Language = "Setting.Language";
inline constexpr std::string_view QualityLevel = "Setting.QualityLevel";
// Patterns; {0} is the sound group's name. Build them with SoundGroupMutedKey / SoundGroupVolumeKey.
inline constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
inline constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";
inline constexpr std::string_view MusicMuted = "Setting.MusicMuted";
inline constexpr std::string_view MusicVolume = "Setting.MusicVolume";
inline constexpr std::string_view SoundMuted = "Setting.SoundMuted";
inline constexpr std::string_view SoundVolume = "Setting.SoundVolume";
inline constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";
inline constexpr std::string_view UISoundVolume = "Setting.UISoundVolume";
inline constexpr std::string_view PlayerCoin = "Setting.PlayerCoin";
// Prefix; the key of one level is built by LevelKey.
inline constexpr std::string_view Level = "Setting.Level";
inline constexpr std::string_view IsUnlock = "Setting.IsUnlock";
inline constexpr std::string_view IsUnActiveUnlockBtn = "Setting.IsUnActiveUnlockBtn";
inline constexpr std::string_view GameCount = "Setting.GameCount";
inline constexpr std::string_view Skill1 = "Setting.Skill1";
inline constexpr std::string_view Skill2 = "Setting.Skill2";
inline constexpr std::string_view Deformation = "Setting.Deformation";
inline constexpr std::string_view Deformation_Spd = "Setting.Deformation_Spd";
// Reward names only; nothing is stored under them.
inline constexpr std::string_view ReLife = "Setting.ReLife";
inline constexpr std::string_view AddTime = "Setting.AddTime";
inline constexpr std::string_view HpBuff = "Setting.HpBuff";
inline constexpr std::string_view Airdrop = "Setting.Airdrop";
inline constexpr std::string_view AddCoin = "Setting.AddCoin";
// Prefixes; build the keys with PlayerDressingBuiedKey / PlayerDressingDressKey.
inline constexpr std::string_view PlayerDressing_Buied = "Setting.PlayerDressing_Buied";
inline constexpr std::string_view PlayerDressing_Dress = "Setting.PlayerDressing_Dress";

// Defaults of the keys read with a fixed default.
inline constexpr int DefaultPlayerCoin = 1000;
inline constexpr float DefaultMusicVolume = 0.3f;
inline constexpr float DefaultSoundVolume = 1.0f;
inline constexpr float DefaultUISoundVolume = 1.0f;

// "Setting.Music" + "Muted" for group "Music".
std::string SoundGroupMutedKey(std::string_view soundGroupName);
std::string SoundGroupVolumeKey(std::string_view soundGroupName);
// "Setting.Level9003" for level 9003: the decimal id, no separator.
std::string LevelKey(int levelId);
// "Setting.PlayerDressing_Buied45006" for outfit row 45006.
std::string PlayerDressingBuiedKey(int storeItemId);
// "Setting.PlayerDressing_DressFinery" for Finery: the member's name, not its number (a number that
// is no member is written in decimal).
std::string PlayerDressingDressKey(StoreItemType storeItemType);
} // namespace Setting
} // namespace Quorvane::Constant
