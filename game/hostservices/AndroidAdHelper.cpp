/*
 * Applies the rewards that the host reports: a method either stores flags through RewardGrants or
 * hands it a key, and some then refresh an open form. Flags are stored before any form is looked
 * up, so a missing form costs only the refresh and not the reward. The in-run reward uses whatever
 * the static setters have put in place by the time of the call.
 */
#include "game/hostservices/AndroidAdHelper.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/hostservices/IGameRewards.h"
#include "game/hostservices/IRewardLevelSelect.h"
#include "game/hostservices/IRewardMenuForm.h"
#include "game/hostservices/RewardGrants.h"

#include <fmt/format.h>

namespace Corvath
{
namespace
{
constexpr int FirstLockedLevel = 9002;
constexpr int LastLevel = 9010;
} // namespace

void AndroidAdHelper::OnVideoSuccess()
{
    RewardGrants::StoreFlag(*this, "Setting.IsUnlock", true);
    IGameRewards* rewards = RewardGrants::GameRewardsOf(*this);
    if (rewards == nullptr || !rewards->IsOppoChannel())
    {
        return;
    }
    // The reference is held as a plain Engine::Object, so the cast finds the menu interface on it;
    // an empty reference gives null and ends in the warning.
    if (auto* menu = dynamic_cast<IRewardMenuForm*>(s_MenuForm.Get()))
    {
        menu->RefreshVideoIcon();
    }
    else
    {
        Engine::Log::Warning("MenuForm is null.");
    }
}

void AndroidAdHelper::OnUnlockAllLevelSuccess()
{
    // Both ends are included: 9002 to 9010 stores nine flags, "Setting.Level9002" through
    // "Setting.Level9010".
    for (int level = FirstLockedLevel; level <= LastLevel; ++level)
    {
        RewardGrants::StoreFlag(*this, fmt::format("Setting.Level{0}", level), true);
    }
    // The forms live under the framework's object, which holds this helper too.
    Engine::GameObject* instances =
        GetGameObject().GetTransform().Find("UI Form Instances") != nullptr
            ? &GetGameObject().GetTransform().Find("UI Form Instances")->GetGameObject()
            : nullptr;
    IRewardLevelSelect* levelSelect =
        instances != nullptr ? instances->GetComponentInChildren<IRewardLevelSelect>(false) : nullptr;
    if (levelSelect == nullptr)
    {
        Engine::Log::Warning("解锁过程中出现问题：{0}", "no level select is open under UI Form Instances");
        return;
    }
    levelSelect->RefereshLevelInfo();
}

void AndroidAdHelper::UnActiveUnlockLevelButton()
{
    RewardGrants::StoreFlag(*this, "Setting.IsUnActiveUnlockBtn", true);
}

void AndroidAdHelper::OnEncourageVideoSuccess(std::string_view value)
{
    RewardGrants::GrantInRun(value, this, RewardGrants::GameRewardsOf(*this), s_Player.Get(),
                             s_SimpleGame.Get(), s_GameForm.Get(), true);
}
} // namespace Corvath
