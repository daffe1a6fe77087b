/*
 * Carries out a reward by matching its key to a call on the object it acts on. The caller passes
 * the objects in, and each is cast to the interface the reward needs. GrantInRun serves the
 * running game and tells an unhandled key apart from a reward whose target is gone, while
 * GrantGift also saves a flag through StoreFlag. Services are looked up through the application on
 * each call, and nothing is kept between calls.
 */
#include "game/hostservices/RewardGrants.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/IGameRewards.h"
#include "game/hostservices/IRewardGameForm.h"
#include "game/hostservices/IRewardLevelGame.h"
#include "game/hostservices/IRewardPlayer.h"

namespace Corvath::RewardGrants
{
namespace
{
void ReportGone(std::string_view key, std::string_view what)
{
    Engine::Log::Warning("The reward {0} has nothing to act on: {1} is gone.", key, what);
}

template <typename T> T* Cast(Engine::Object* object)
{
    // A null object and one without the interface both give null, so callers need a single test
    // for the two cases.
    return dynamic_cast<T*>(object);
}
} // namespace

IGameRewards* GameRewardsOf(const Engine::Component& component)
{
    Framework::FrameworkRoot* root = component.GetApplication().GetSubsystem<Framework::FrameworkRoot>();
    AdComponent* ad = root != nullptr ? root->Services().Get<AdComponent>() : nullptr;
    // A missing framework root, a missing AdComponent and an AdComponent without rewards all end
    // in null.
    return ad != nullptr ? ad->GameRewards() : nullptr;
}

void StoreFlag(const Engine::Component& component, std::string_view key, bool value)
{
    Framework::FrameworkRoot* root = component.GetApplication().GetSubsystem<Framework::FrameworkRoot>();
    Framework::SettingManager* settings =
        root != nullptr ? root->Services().Get<Framework::SettingManager>() : nullptr;
    if (settings == nullptr)
    {
        Engine::Log::Warning("The setting {0} can not be stored: there is no settings service.", key);
        return;
    }
    // The value has to be set before Save, or the store would be written without it.
    settings->SetBool(std::string(key), value);
    settings->Save();
}

// With no open form the unlock is skipped without a warning and only the flag is stored. The key
// isn't checked: one outside the three gifts unlocks nothing but is stored as well.
void GrantGift(std::string_view key, const Engine::Component& component, Engine::Object* gameForm)
{
    if (auto* form = Cast<IRewardGameForm>(gameForm))
    {
        if (key == Skill1)
        {
            form->UnlockSkill1();
        }
        else if (key == Skill2)
        {
            form->UnlockSkill2();
        }
        else if (key == Deformation)
        {
            form->UnlockDeformation();
        }
    }
    // The game form reads these flags when it opens: a gift from the menu waits for the next run.
    StoreFlag(component, key, true);
}

// The key is matched before its object is tested, so Dropped means a known key with nothing to act
// on, and NotInRun leaves the key to the caller.
Grant GrantInRun(std::string_view key, Engine::Object* sender, IGameRewards* rewards, Engine::Object* player,
                 Engine::Object* levelGame, Engine::Object* gameForm, bool withGifts)
{
    if (key == Airdrop || key == AddCoin)
    {
        if (rewards == nullptr)
        {
            ReportGone(key, "the game's reward service");
            return Grant::Dropped;
        }
        else if (key == Airdrop)
        {
            rewards->FireAirDrop(sender);
        }
        else
        {
            rewards->AddCoin(AddCoinAmount);
        }
        return Grant::Granted;
    }
    if (key == AddTime)
    {
        auto* game = Cast<IRewardLevelGame>(levelGame);
        if (game == nullptr)
        {
            ReportGone(key, "the level game");
            return Grant::Dropped;
        }
        // The reward service is optional here: without it the channel test is false and the level
        // still gets 60 seconds instead of 120.
        const bool oppo = rewards != nullptr && rewards->IsOppoChannel();
        game->AddLevelTimer(oppo ? OppoAddTimeSeconds : AddTimeSeconds);
        return Grant::Granted;
    }
    if (key == ReLife || key == HpBuff)
    {
        auto* fighter = Cast<IRewardPlayer>(player);
        if (fighter == nullptr)
        {
            ReportGone(key, "the player");
            return Grant::Dropped;
        }
        else if (key == ReLife)
        {
            fighter->ReLife();
        }
        else
        {
            fighter->HpBuff();
        }
        return Grant::Granted;
    }
    // The three gift keys count only when withGifts is set: "Setting.Skill1" without it falls
    // through to NotInRun. "Setting.Deformation_Spd" is taken either way. Unlike GrantGift, this
    // branch stores no flag.
    if (key == DeformationSpd || (withGifts && (key == Skill1 || key == Skill2 || key == Deformation)))
    {
        auto* form = Cast<IRewardGameForm>(gameForm);
        if (form == nullptr)
        {
            ReportGone(key, "the game form");
            return Grant::Dropped;
        }
        else if (key == DeformationSpd)
        {
            form->UnlockDeformationSpd();
        }
        else if (key == Skill1)
        {
            form->UnlockSkill1();
        }
        else if (key == Skill2)
        {
            form->UnlockSkill2();
        }
        else
        {
            // Only Deformation can reach this branch, as the outer condition admits four keys and
            // the other three are handled above.
            form->UnlockDeformation();
        }
        return Grant::Granted;
    }
    return Grant::NotInRun;
}
} // namespace Corvath::RewardGrants
