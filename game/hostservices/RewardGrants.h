#pragma once

#include "engine/core/Object.h"

#include <string_view>

namespace Engine
{
class Component;
}

namespace Corvath
{
class IGameRewards;

// What both receivers share: the reward keys and their grants on the registered objects.
namespace RewardGrants
{
inline constexpr std::string_view UnlockSurvivalGame = "UnlockSurvivalGame";
inline constexpr std::string_view RefereshLevelSelect = "RefereshLevelSelect";
inline constexpr std::string_view RestartBtnClick = "RestartBtnClick";
inline constexpr std::string_view GoToNextLevel = "GoToNextLevel";
inline constexpr std::string_view Skill1 = "Setting.Skill1";
inline constexpr std::string_view Skill2 = "Setting.Skill2";
inline constexpr std::string_view Deformation = "Setting.Deformation";
inline constexpr std::string_view Airdrop = "Setting.Airdrop";
inline constexpr std::string_view AddTime = "Setting.AddTime";
inline constexpr std::string_view ReLife = "Setting.ReLife";
inline constexpr std::string_view DeformationSpd = "Setting.Deformation_Spd";
inline constexpr std::string_view HpBuff = "Setting.HpBuff";
inline constexpr std::string_view AddCoin = "Setting.AddCoin";
inline constexpr int AddCoinAmount = 2000;
inline constexpr int AddTimeSeconds = 60;
inline constexpr int OppoAddTimeSeconds = 120;

// The game's side of the rewards, found through the application's host-services component; null
// (and logged by the callers) when the game installed none.
IGameRewards* GameRewardsOf(const Engine::Component& component);

enum class Grant
{
    NotInRun, // the key is no in-run reward
    Granted,
    Dropped, // its object is gone: logged, nothing granted
};

// Runs one in-run reward of the key on the given objects.
Grant GrantInRun(std::string_view key, Engine::Object* sender, IGameRewards* rewards, Engine::Object* player,
                 Engine::Object* levelGame, Engine::Object* gameForm, bool withGifts);

// A gift of the menu's strip or the game form's unlock prompt: unlocks the control at once on an
// open game form, and is stored under its key for the next run either way.
void GrantGift(std::string_view key, const Engine::Component& component, Engine::Object* gameForm);

// Saves a boolean setting (and the store) through the application's settings service.
void StoreFlag(const Engine::Component& component, std::string_view key, bool value);
} // namespace RewardGrants
} // namespace Corvath
