/*
 * Turns a reward key into its effect in the game. The constructor fills a table from key to
 * handler, MsgProcess looks a key up and runs what it finds, and the handler passes the reward to
 * the game's reward service or to RewardGrants, then counts it by key. Handlers that fire an event
 * need the service to be installed; without it they neither fire nor count.
 */
#include "game/hostservices/NativeMsgReceiver.h"

#include "engine/core/Log.h"
#include "game/hostservices/IGameRewards.h"
#include "game/hostservices/RewardGrants.h"

#include <algorithm>

namespace Corvath
{
namespace
{
// Each key doubles as the shop item's id, which AdUnlockShopItem passes on unchanged.
// RegisteredKeys does not list them.
constexpr std::string_view StoreKeys[] = {"45006", "45007"};
} // namespace

// The keys the destructor removes. The constructor does not loop over this list but binds the same
// keys itself, so a new reward needs an entry in both places.
const std::vector<std::string_view>& NativeMsgReceiver::RegisteredKeys()
{
    static const std::vector<std::string_view> s_Keys = {RewardGrants::UnlockSurvivalGame,
                                                         RewardGrants::RefereshLevelSelect,
                                                         RewardGrants::RestartBtnClick,
                                                         RewardGrants::GoToNextLevel,
                                                         RewardGrants::Skill1,
                                                         RewardGrants::Skill2,
                                                         RewardGrants::Deformation,
                                                         RewardGrants::DeformationSpd,
                                                         RewardGrants::AddTime,
                                                         RewardGrants::ReLife,
                                                         RewardGrants::HpBuff,
                                                         RewardGrants::Airdrop,
                                                         RewardGrants::AddCoin};
    return s_Keys;
}

NativeMsgReceiver::NativeMsgReceiver()
{
    Engine::Log::Info("开始注册Android回调事件");
    // Wraps a member function as a table handler. It captures the bare `this`, so the table's
    // handlers are tied to this object and must not be run after it is gone.
    auto bind = [this](void (NativeMsgReceiver::*method)(std::string_view))
    { return [this, method](std::string_view key) { (this->*method)(key); }; };
    AddEvent(std::string(RewardGrants::UnlockSurvivalGame), bind(&NativeMsgReceiver::OnUnlockSurvivalGame));
    AddEvent(std::string(RewardGrants::RefereshLevelSelect),
             bind(&NativeMsgReceiver::OnShowRewardedVideoAdOver));
    AddEvent(std::string(RewardGrants::RestartBtnClick), bind(&NativeMsgReceiver::OnResoutGameBtnClick));
    AddEvent(std::string(RewardGrants::GoToNextLevel), bind(&NativeMsgReceiver::OnGoToNextLevel));
    // One handler serves several keys: it receives the key again and leaves the choice of gift to
    // GrantGift.
    for (std::string_view gift : {RewardGrants::Skill1, RewardGrants::Skill2, RewardGrants::Deformation})
    {
        AddEvent(std::string(gift), bind(&NativeMsgReceiver::OnGetGiftBtn));
    }
    // These share a handler as well, and GrantInRun tells them apart by key. DeformationSpd
    // belongs here and not with the gifts above.
    for (std::string_view inRun : {RewardGrants::Airdrop, RewardGrants::AddTime, RewardGrants::ReLife,
                                   RewardGrants::DeformationSpd, RewardGrants::HpBuff, RewardGrants::AddCoin})
    {
        AddEvent(std::string(inRun), bind(&NativeMsgReceiver::NullRewardedVideoAdBlack));
    }
    for (std::string_view store : StoreKeys)
    {
        AddEvent(std::string(store), bind(&NativeMsgReceiver::AdUnlockShopItem));
    }
}

NativeMsgReceiver::~NativeMsgReceiver()
{
    for (std::string_view key : RegisteredKeys())
    {
        RemoveEvent(key);
    }
    Engine::Log::Info("注销Android回调事件");
}

// Accepts ASCII digits only: "45006" passes, "-1" and "4.5" do not. Empty text passes too, since
// all_of is true for an empty range.
bool NativeMsgReceiver::IsNumber(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first registration wins: a key already present is refused and keeps its handler. An empty
// key is refused because MsgProcess turns it away before any lookup.
bool NativeMsgReceiver::AddEvent(const std::string& key, Handler handler)
{
    if (key.empty() || m_MsgDic.contains(key))
    {
        return false;
    }
    m_MsgDic.emplace(key, std::move(handler));
    return true;
}

bool NativeMsgReceiver::RemoveEvent(std::string_view key)
{
    auto it = m_MsgDic.find(key);
    if (key.empty() || it == m_MsgDic.end())
    {
        return false;
    }
    m_MsgDic.erase(it);
    return true;
}

bool NativeMsgReceiver::HasEvent(std::string_view key) const
{
    return m_MsgDic.find(key) != m_MsgDic.end();
}

// True means that a handler was found and has run, not that the reward was granted: the handler
// may still stop, for instance when no reward service is installed.
bool NativeMsgReceiver::MsgProcess(std::string_view args)
{
    if (args.empty())
    {
        Engine::Log::Warning("发放奖励【{0}】失败.", "null or empty");
        return false;
    }
    auto it = m_MsgDic.find(args);
    if (it == m_MsgDic.end())
    {
        Engine::Log::Warning("发放奖励{0}失败.", args);
        return false;
    }
    // A copy: a handler may change the table.
    const Handler handler = it->second;
    handler(args);
    return true;
}

// Counts a grant: a new key enters with 0 and the increment makes it 1, so a key that is absent
// was never granted.
void NativeMsgReceiver::Granted(std::string_view key)
{
    auto it = m_Granted.find(key);
    if (it == m_Granted.end())
    {
        it = m_Granted.emplace(std::string(key), 0).first;
    }
    ++it->second;
}

// Looks the service up on each use and logs when there is none, so callers only need to test for
// null.
IGameRewards* NativeMsgReceiver::Rewards() const
{
    IGameRewards* rewards = RewardGrants::GameRewardsOf(*this);
    if (rewards == nullptr)
    {
        Engine::Log::Warning("The rewards can not reach the game: it installed no reward service.");
    }
    return rewards;
}

// An empty key stands for a video that ended without a reward. MsgProcess already stops such keys,
// so this matters for a handler called directly.
bool NativeMsgReceiver::CheckReward(std::string_view key)
{
    if (key.empty())
    {
        Engine::Log::Info("视频播放完毕,不发放奖励.");
        return false;
    }
    Engine::Log::Info("视频播放完毕,发放名为{0}的奖励.", key);
    return true;
}

// The pattern of the event handlers: check the key, get the service, fire, and count only after
// firing, so that the count never includes a reward that had no service to go to.
void NativeMsgReceiver::OnUnlockSurvivalGame(std::string_view key)
{
    if (!CheckReward(key))
    {
        return;
    }
    if (IGameRewards* rewards = Rewards())
    {
        rewards->FireUnlockSurvivalGame(this);
        Granted(key);
    }
}

void NativeMsgReceiver::OnShowRewardedVideoAdOver(std::string_view key)
{
    if (!CheckReward(key))
    {
        return;
    }
    if (IGameRewards* rewards = Rewards())
    {
        rewards->FireShowRewardedVideoAdOver(this);
        Granted(key);
    }
}

void NativeMsgReceiver::OnResoutGameBtnClick(std::string_view key)
{
    if (!CheckReward(key))
    {
        return;
    }
    if (IGameRewards* rewards = Rewards())
    {
        rewards->FireRestartGame(this);
        Granted(key);
    }
}

void NativeMsgReceiver::OnGoToNextLevel(std::string_view key)
{
    if (!CheckReward(key))
    {
        return;
    }
    if (IGameRewards* rewards = Rewards())
    {
        rewards->FireGotoNextLevel(this);
        Granted(key);
    }
}

void NativeMsgReceiver::OnGetGiftBtn(std::string_view key)
{
    if (!CheckReward(key))
    {
        return;
    }
    // Counted without looking at an outcome, unlike the in-run rewards below.
    RewardGrants::GrantGift(key, *this, s_GameForm.Get());
    Granted(key);
}

void NativeMsgReceiver::NullRewardedVideoAdBlack(std::string_view key)
{
    if (!CheckReward(key))
    {
        return;
    }
    // Takes the service straight from RewardGrants, so a missing one is not logged here as
    // Rewards() would do. Only the result Granted is counted; with any other the count stays as it
    // was.
    if (RewardGrants::GrantInRun(key, this, RewardGrants::GameRewardsOf(*this), s_Player.Get(),
                                 s_SimpleGame.Get(), s_GameForm.Get(), false) == RewardGrants::Grant::Granted)
    {
        Granted(key);
    }
}

// Does not go through CheckReward, so the key is neither tested nor logged here; it is handed on
// as the item's id.
void NativeMsgReceiver::AdUnlockShopItem(std::string_view key)
{
    if (IGameRewards* rewards = Rewards())
    {
        rewards->FireUnlockShopItem(this, key);
        Granted(key);
    }
}
} // namespace Corvath
