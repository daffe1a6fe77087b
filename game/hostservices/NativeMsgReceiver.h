#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Corvath
{
class IGameRewards;

// Receives the host's answers to advert requests: each is a text message holding the reward key
// the game passed with its request, delivered on the main thread to one of the entry points below
// by the host message queue (by object and method name). The key's handler grants the reward.
//
// The key table is registered when the receiver is made and removed (but for the two store keys)
// when it goes. Rewards act on the objects registered below: the player while shown, the level
// game from its initialisation, the game form and the result form while open. The references are
// weak: a reward for an object that is gone (a hidden player, a closed form, an ended game) is
// logged and dropped. Events are fired through the game's IGameRewards, queued to the next frame.
class NativeMsgReceiver final : public Engine::Behaviour
{
  public:
    using Handler = std::function<void(std::string_view key)>;

    NativeMsgReceiver();
    ~NativeMsgReceiver() override;

    // Host entry points, one text message each.
    void OnRewardedVideoAdSuccess(std::string_view args) { MsgProcess(args); }
    void OnBannerAdSuccess(std::string_view args) { MsgProcess(args); }
    void OnFullScreeAdSuccess(std::string_view args) { MsgProcess(args); }

    // Runs the key's handler; false (and a warning) for an empty or unregistered key.
    bool MsgProcess(std::string_view args);
    // False for an empty key or one already registered (the first handler stays).
    bool AddEvent(const std::string& key, Handler handler);
    bool RemoveEvent(std::string_view key);
    bool HasEvent(std::string_view key) const;

    // The latest of each; owners register on show/open and remove themselves on hide/close.
    static void SetPlayer(Engine::Object* player) { s_Player = player; }
    static void SetSimpleGame(Engine::Object* simpleGame) { s_SimpleGame = simpleGame; }
    static void SetGameForm(Engine::Object* gameForm) { s_GameForm = gameForm; }
    static void SetResultForm(Engine::Object* resultForm) { s_ResultForm = resultForm; }
    // Clears the reference only when it still names this owner (a newer one stays).
    static void RemovePlayer(const Engine::Object* player) { Remove(s_Player, player); }
    static void RemoveSimpleGame(const Engine::Object* simpleGame) { Remove(s_SimpleGame, simpleGame); }
    static void RemoveGameForm(const Engine::Object* gameForm) { Remove(s_GameForm, gameForm); }
    static void RemoveResultForm(const Engine::Object* resultForm) { Remove(s_ResultForm, resultForm); }
    static Engine::Object* Player() { return s_Player.Get(); }
    static Engine::Object* SimpleGame() { return s_SimpleGame.Get(); }
    static Engine::Object* GameForm() { return s_GameForm.Get(); }
    static Engine::Object* ResultForm() { return s_ResultForm.Get(); }

    // The text holds decimal digits only (the empty text too).
    static bool IsNumber(std::string_view text);

    // How often each key's reward was granted (dropped ones not counted).
    const std::map<std::string, int, std::less<>>& RewardsGranted() const { return m_Granted; }

    // The keys the receiver removes when it goes.
    static const std::vector<std::string_view>& RegisteredKeys();

  private:
    static void Remove(Engine::Ref<Engine::Object>& slot, const Engine::Object* owner)
    {
        if (slot.Refers(owner))
        {
            slot.Reset();
        }
    }
    IGameRewards* Rewards() const;
    // The common start of a handler: false for an empty key.
    static bool CheckReward(std::string_view key);

    void OnUnlockSurvivalGame(std::string_view key);
    void OnShowRewardedVideoAdOver(std::string_view key);
    void OnResoutGameBtnClick(std::string_view key);
    void OnGoToNextLevel(std::string_view key);
    void OnGetGiftBtn(std::string_view key);
    void NullRewardedVideoAdBlack(std::string_view key);
    void AdUnlockShopItem(std::string_view key);

    void Granted(std::string_view key);

    std::map<std::string, Handler, std::less<>> m_MsgDic;
    std::map<std::string, int, std::less<>> m_Granted;

    static inline Engine::Ref<Engine::Object> s_Player;
    static inline Engine::Ref<Engine::Object> s_SimpleGame;
    static inline Engine::Ref<Engine::Object> s_GameForm;
    static inline Engine::Ref<Engine::Object> s_ResultForm;
};
} // namespace Corvath
