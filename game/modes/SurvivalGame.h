#pragma once

#include "engine/core/Math.h"
#include "framework/entity/LogicType.h"
#include "game/modes/GameBase.h"

#include <functional>

namespace Framework
{
class EntityLogic;
}

namespace Quorvane
{
class DRPlayer;

// The endless game (GameMode::Survival): the fighter is dropped into the city as in the level
// game; once it is shown, a first wave of WaveLevelId's size (MonsterCount - AircraftCount) of
// random monsters and 0 to 4 random bosses is spawned, and whenever the counted enemies left
// ("EnemyCount") fall to half of that size or below, a half-size wave is added and the count raised
// by the half. There is no timer and no success; the run ends with the fighter's death. Made once
// by the main procedure and reused for every run (GameBase).
//
// Refills wait for this run's first wave, so a count left over from an earlier run never spawns a
// wave before it. A wave size below MinRefillWaveSize (a half of 0) would refill on every tick
// without raising the count; such a run gets its first wave only, with a warning.
//
// Random draws come from the Application's Random, in this order per wave: the boss count, each
// boss's row, each monster's row. Main thread only.
class SurvivalGame final : public GameBase
{
  public:
    static constexpr int WaveLevelId = 9010;
    static constexpr int MaxBossesPerWave = 4;
    static constexpr int FirstMonsterId = 10001;
    static constexpr int LastMonsterId = 10006;
    static constexpr int FirstBossId = 10007;
    static constexpr int LastBossId = 10010;
    // This boss announces itself in every wave; the others only in the first.
    static constexpr int AlwaysAnnouncedBossId = 10010;
    static constexpr int MinRefillWaveSize = 2;
    static constexpr int PlayerRowId = 1;
    static constexpr int MapCameraTypeId = 4;
    static constexpr float PlayerSpawnHeight = 0.4f;
    static inline const Engine::Vec3 PlayerDefaultPosition{-17.24f, 0.375f, 10.0f};

    // What the survival game needs of parts built beside it.
    struct Desc
    {
        // The fighter's logic: show-success events of other logics are not the fighter's.
        Framework::LogicType PlayerLogic;
        // Asks for the fighter entity with that id, from player row `row`, at `position`.
        std::function<void(int entityId, const DRPlayer& row, const Engine::Vec3& position)> ShowPlayer;
        // Puts the worn outfit on the shown fighter; nothing when empty.
        std::function<void(Framework::EntityLogic& player)> DressPlayer;
        // Shows `count` bosses of boss row `bossId`; empty: the game base's boss spawner.
        std::function<void(int count, int bossId, bool isNeedTooltip)> GenerateBossByType;
    };

    // The game's survival game: the fighter of the level game, the game base's bosses.
    SurvivalGame();
    explicit SurvivalGame(Desc desc);

    static Desc FighterDesc();

    void Initialize() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;

    // Spawns one wave: 0 to MaxBossesPerWave random bosses (announced when isNeedTooltip, boss
    // AlwaysAnnouncedBossId always), then random monsters for the rest of enemyTotalCount (none when
    // the bosses are as many or more).
    void GenerateEnemyRandom(int enemyTotalCount, bool isNeedTooltip);

    // The wave size of this run (0 until the fighter is shown in the first run).
    int CurrentTotalMonsterCount() const { return m_CurrentTotalMonsterCount; }
    // The last value read from or written to "EnemyCount".
    int CurrentMonsterCount() const { return m_CurrentMonsterCount; }
    // Waves spawned this run: the first one and every refill.
    int Waves() const { return m_Waves; }
    bool IsFirstWaveSpawned() const { return m_IsFirstWaveSpawned; }

  protected:
    void OnShowEntitySuccess(Engine::Object* sender, const Framework::ShowEntitySuccessEventArgs& e) override;

  private:
    void GenerateBoss(int bossId, bool isNeedTooltip);

    Desc m_Desc;
    int m_CurrentTotalMonsterCount = 0;
    int m_CurrentMonsterCount = 0;
    int m_Waves = 0;
    bool m_IsFirstWaveSpawned = false;
};
} // namespace Quorvane
