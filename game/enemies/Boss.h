#pragma once

#include "engine/core/Object.h"
#include "game/enemies/BossData.h"
#include "game/enemies/MonsterBase.h"
#include "game/entry/Enums.h"

#include <string_view>

namespace Framework
{
class EventManager;
}

namespace Quorvane
{
class AirDropEventArgs;

// A boss: a ground monster (it patrols, chases and strikes like one, its clip events go through a
// BossAnimation) with three additions. Once per show, at a due attack with a chance of 11 in 100,
// it uses its skill: the "Skill1" animation, its skill visual (a BossSkill following it) and a stat
// change by the skill row's kind. Once per show, if its data asks for it, it shows its hint for
// 20 s and drops its pickup somewhere on the map: when the fighter first comes within
// MeetDistance (the survival game, or any free-app build), or when the airdrop reward arrives
// (the level game of a build with adverts). And only a boss whose skill is SpeedSkillId is slowed
// by the slow-down pickup, by a third each time. A killed boss pays 50 coins (TargetableObject).
//
// Shown in the "Boss" group by BossExtension::ShowBoss with a BossData. Besides MonsterBase's
// subscriptions it listens to AirDropEventArgs from OnShow to OnHide. Owned with its instance by the
// entity manager. Main thread only.
class Boss : public MonsterBase
{
  public:
    static constexpr float MeetDistance = 10.0f;
    static constexpr float HintSeconds = 20.0f;
    static constexpr float SkillTipSeconds = 5.0f;
    static constexpr int SkillChanceBelowOrAt = 10; // of a draw from 0 to 99
    static constexpr int SkillSoundId = 14;
    static constexpr int SpeedSkillId = 20004;
    static constexpr float SlowDownDivisor = 3.0f;
    static constexpr std::string_view SkillTrigger = "Skill1";

    BossData* GetBossData() const;
    bool IsSkilled() const { return m_IsSkilled; }
    bool IsTooltiped() const { return m_IsTooltiped; }
    GameMode CurrentGameMode() const { return m_CurrentGameMode; }

    // Shows a pickup of stage-property row `stagePropertyId` (logged and skipped without the row).
    void GenerateStageProperty(int stagePropertyId);
    // Uses the skill now: "Skill1", the visual, the stat change, sound 14 (following the boss) and
    // the tooltip "Boss释放技能,效果是:{0}" with the skill's description.
    void OnSkill();

    // A killed boss pays the boss's reward.
    bool IsBoss() const override { return true; }
    void OnTryAttack() override;
    void OnSlowDownStageProperty(Engine::Object* sender, const PlayerSlowDownEventArgs& e) override;
    // A ray from the boss's feet, aimed slightly upward along (forward + (0, 0.3, 0)), as long as
    // ObstacleRayLength.
    bool HitCollider() override;

  protected:
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    void RegisterBossEvents();
    void OnAirDropEvent(Engine::Object* sender, const AirDropEventArgs& e);
    // The hint and the pickup; false when the data is no BossData.
    bool ShowHintAndDrop();

    bool m_IsSkilled = false;
    bool m_IsTooltiped = false;
    GameMode m_CurrentGameMode = GameMode::Simple;
};
} // namespace Quorvane
