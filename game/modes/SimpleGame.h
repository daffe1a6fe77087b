#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/entity/LogicType.h"
#include "game/entry/Enums.h"
#include "game/hostservices/IRewardLevelGame.h"
#include "game/modes/GameBase.h"

#include <functional>
#include <string_view>

namespace Quorvane
{
class DRLevel;
class DRPlayer;

// The level game (GameMode::Simple): drops the fighter into the city, spawns the level's monsters,
// bosses and sky monsters (AircraftCount of row SkyMonsterRowId, not counted as enemies to kill)
// once it is shown, counts the level's time down and wins when every counted enemy is
// dead (after at least LifeTimerCd seconds of ticking) or loses when the time runs out. On the
// HuaWei channel of a non-free build it offers an airdrop 20 s into the level and extra time once
// less than 30 s are left, through the screen's small tips form (ShowPromptEventArgs). Made once by the main
// procedure and reused for every run (GameBase).
//
// The countdown runs from the moment the level's values are applied (the fighter's show); a time
// pushed to 0 or below by a penalty between two ticks ends the run like a time-out, once.
//
// The advert reward routing reaches the mode through Current(): the level game initialised last,
// held weakly, so it reads null once that mode is destroyed. Main thread only.
class SimpleGame final : public GameBase, public Corvath::IRewardLevelGame
{
  public:
    static constexpr float LifeTimerCd = 10.0f;
    static constexpr float AirdropAfter = 20.0f;
    static constexpr float AddTimeBelow = 30.0f;
    static constexpr float LowTimeWarning = 10.0f;
    static constexpr int LowTimeSoundId = 16;
    static constexpr int PlayerRowId = 1;
    static constexpr int MapCameraTypeId = 4;
    static constexpr float PlayerSpawnHeight = 0.4f;
    // The monster row of the level's sky monsters (its AircraftCount), shown beside the enemies to
    // kill.
    static constexpr int SkyMonsterRowId = 10011;
    static inline const Engine::Vec3 PlayerDefaultPosition{-17.24f, 0.375f, 10.0f};
    static constexpr std::string_view AirdropTips =
        "主系统侦测到我方战力不足以对抗敌方Boss,免费获取空投道具?,";
    static constexpr std::string_view AirdropButton = "获取";
    static constexpr std::string_view AddTimeTips = "再给我一分钟的时间！";
    static constexpr std::string_view AddTimeButton = "加时";

    // What the level game needs of parts built beside it.
    struct Desc
    {
        // The fighter's logic: show-success events of other logics are not the fighter's.
        Framework::LogicType PlayerLogic;
        // Asks for the fighter entity with that id, from player row `row`, at `position`.
        std::function<void(int entityId, const DRPlayer& row, const Engine::Vec3& position)> ShowPlayer;
        // Puts the worn outfit on the shown fighter; nothing when empty.
        std::function<void(Framework::EntityLogic& player)> DressPlayer;
    };

    // The game's level game: the fighter (Player, shown in the "Player" group and dressed by the
    // wardrobe).
    SimpleGame();
    explicit SimpleGame(Desc desc);
    ~SimpleGame() override;

    static Desc FighterDesc();
    // The level game initialised last, or null once it is gone.
    static SimpleGame* Current() { return s_Current.Get(); }

    void Initialize() override;
    void Shutdown() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;

    // The extra-time reward: seconds added to the time left.
    void AddLevelTimer(int addTimer) override;

    float LifeTime() const { return m_LifeTime; }
    float AirdropTimer() const { return m_AirdropTimer; }
    TooltipType CurrentTooltipType() const { return m_TooltipType; }
    bool IsPlayTimeSound() const { return m_IsPlayTimeSound; }
    bool IsAirdroped() const { return m_IsAirdroped; }
    // The level's values are applied and the countdown runs.
    bool IsLevelStarted() const { return m_IsLevelStarted; }

  protected:
    void OnShowEntitySuccess(Engine::Object* sender, const Framework::ShowEntitySuccessEventArgs& e) override;

  private:
    void GenerateEnemy(const DRLevel& level);
    void TimeOut();
    // Hands the offer to the screen (ShowPromptEventArgs, at once).
    void OpenPrompt(TooltipType tooltipType);

    static inline Engine::Ref<SimpleGame> s_Current;

    Desc m_Desc;
    bool m_IsPlayTimeSound = false;
    bool m_IsAirdroped = false;
    bool m_IsLevelStarted = false;
    float m_AirdropTimer = 0.0f;
    TooltipType m_TooltipType = TooltipType::UnKnown;
    float m_LifeTime = 0.0f;
};
} // namespace Quorvane
