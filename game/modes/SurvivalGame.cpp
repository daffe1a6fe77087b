/*
 * Drives an endless wave game on top of GameBase. Initialize asks for the fighter through the
 * Desc's ShowPlayer and then waits: no enemy appears until OnShowEntitySuccess sees an entity with
 * the Desc's logic type. That handler sizes the first wave, writes the size to the "EnemyCount"
 * data node and raises m_IsFirstWaveSpawned, which opens the gate in Update. From then on Update
 * reads the node on each tick and tops the wave up. The node is the shared state: this class
 * raises it when it spawns and otherwise takes whatever value it finds there.
 */
#include "game/modes/SurvivalGame.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SaturatingInt.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "game/data/DRLevel.h"
#include "game/data/DRPlayer.h"
#include "game/data/DataTableUtility.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/MapCameraData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/modes/BornPointUtility.h"
#include "game/modes/SimpleGame.h"

#include <utility>

namespace Quorvane
{
SurvivalGame::SurvivalGame() : SurvivalGame(FighterDesc()) {}

SurvivalGame::SurvivalGame(Desc desc) : m_Desc(std::move(desc)) {}

SurvivalGame::Desc SurvivalGame::FighterDesc()
{
    // The same fighter, shown and dressed the same way as in the level game.
    SimpleGame::Desc fighter = SimpleGame::FighterDesc();
    // GenerateBossByType stays empty here, which sends GenerateBoss to the game base's own
    // spawner.
    Desc desc;
    desc.PlayerLogic = fighter.PlayerLogic;
    desc.ShowPlayer = std::move(fighter.ShowPlayer);
    desc.DressPlayer = std::move(fighter.DressPlayer);
    return desc;
}

void SurvivalGame::Initialize()
{
    GameBase::Initialize();
    // The object serves many runs, so the gate has to close again here; left open, Update would
    // refill from an old count before the new fighter is shown.
    m_IsFirstWaveSpawned = false;
    m_Waves = 0;

    const DRPlayer* playerRow = DataTableUtility::GetData<DRPlayer>(GameEntry::DataTable(), PlayerRowId);
    BornPointUtility::Init();
    if (playerRow == nullptr)
    {
        Engine::Log::Error("Can not load player '{0}' from data table; the run has no player.", PlayerRowId);
    }
    else if (!m_Desc.ShowPlayer)
    {
        Engine::Log::Error("The survival game has no way to show the player; the run has no player.");
    }
    else
    {
        m_Desc.ShowPlayer(
            m_PlayerEntityId, *playerRow,
            BornPointUtility::GetPositionFromBornPoints(PlayerSpawnHeight, PlayerDefaultPosition));
    }
    GameEntry::DataNode().SetInt(Constant::DataNode::PlayerId, m_PlayerEntityId);
}

void SurvivalGame::OnShowEntitySuccess(Engine::Object* sender,
                                       const Framework::ShowEntitySuccessEventArgs& shown)
{
    GameBase::OnShowEntitySuccess(sender, shown);
    // One first wave per run, even if a fighter is shown again.
    if (m_IsFirstWaveSpawned || !m_Desc.PlayerLogic.IsValid() ||
        !(shown.EntityLogicType == m_Desc.PlayerLogic))
    {
        return;
    }

    const DRLevel* level = DataTableUtility::GetData<DRLevel>(GameEntry::DataTable(), WaveLevelId);
    // Without the row the gate stays closed, so Update spawns nothing, and a later show of the
    // fighter tries again.
    if (level == nullptr)
    {
        Engine::Log::Error("Can not load level '{0}' from data table; the survival run has no enemies.",
                           WaveLevelId);
        return;
    }
    // A row with 20 monsters, 4 of them aircraft, gives a wave size of 16. Refills take their half
    // from this number, not from the count still alive.
    m_CurrentTotalMonsterCount =
        Engine::SaturatingInt::Subtract(level->MonsterCount(), level->AircraftCount());
    GameEntry::DataNode().SetInt(Constant::DataNode::EnemyCount, m_CurrentTotalMonsterCount);

    Framework::Entity* player = shown.Entity.Get();
    if (player != nullptr && player->Logic() != nullptr && m_Desc.DressPlayer)
    {
        m_Desc.DressPlayer(*player->Logic());
    }
    // Shown by the HUD's timer only in the level game; never counted down here.
    GameLevelTime = level->MaxTime();
    EntityExtension::ShowMapCamera(GameEntry::Entity(),
                                   std::make_shared<MapCameraData>(m_MapEntityId, MapCameraTypeId));

    GenerateEnemyRandom(m_CurrentTotalMonsterCount, true);
    m_CurrentMonsterCount = m_CurrentTotalMonsterCount;
    // Raised only after the node holds this run's count, because Update trusts the node as soon as
    // the flag is set.
    m_IsFirstWaveSpawned = true;
    m_Waves = 1;
    if (m_CurrentTotalMonsterCount < MinRefillWaveSize)
    {
        Engine::Log::Warning(
            "Level {0} counts {1} enemies, fewer than {2}; the survival run gets no refill waves.",
            WaveLevelId, m_CurrentTotalMonsterCount, MinRefillWaveSize);
    }
}

void SurvivalGame::Update(float elapseSeconds, float realElapseSeconds)
{
    GameBase::Update(elapseSeconds, realElapseSeconds);
    // Until this run's first wave, "EnemyCount" still holds what an earlier run left there.
    if (!m_IsFirstWaveSpawned || m_GameOver)
    {
        return;
    }
    const std::optional<int> enemyCount = GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount);
    if (!enemyCount)
    {
        return;
    }
    m_CurrentMonsterCount = *enemyCount;
    // One refill per tick at most. With a wave size of 16 the half is 8: a count of 8 becomes 16
    // at once, while a count of 0 becomes 8 and, if nothing changes it, 16 on the next tick. An
    // odd size rounds down, so 5 refills by 2.
    const int half = m_CurrentTotalMonsterCount / 2;
    // A half of 0 would hold the test on every tick and never raise the count.
    if (m_CurrentMonsterCount > half || m_CurrentTotalMonsterCount < MinRefillWaveSize)
    {
        return;
    }
    GenerateEnemyRandom(half, false);
    m_CurrentMonsterCount += half;
    GameEntry::DataNode().SetInt(Constant::DataNode::EnemyCount, m_CurrentMonsterCount);
    ++m_Waves;
}

void SurvivalGame::GenerateEnemyRandom(int enemyTotalCount, bool isNeedTooltip)
{
    Engine::Random& random = GameEntry::App().Random();
    // Range leaves out its upper bound, hence the + 1 here and in the row draws below.
    const int bossCount = random.Range(0, MaxBossesPerWave + 1);
    for (int i = 0; i < bossCount; ++i)
    {
        const int bossId = random.Range(FirstBossId, LastBossId + 1);
        GenerateBoss(bossId, bossId == AlwaysAnnouncedBossId || isNeedTooltip);
    }
    // Bosses use up part of the total: a wave of 8 with 3 bosses gets 5 monsters. Each monster is
    // spawned singly so that each draws its own row.
    for (int i = 0; i < enemyTotalCount - bossCount; ++i)
    {
        GenerateEnemyByType(1, random.Range(FirstMonsterId, LastMonsterId + 1));
    }
}

void SurvivalGame::GenerateBoss(int bossId, bool isNeedTooltip)
{
    if (m_Desc.GenerateBossByType)
    {
        m_Desc.GenerateBossByType(1, bossId, isNeedTooltip);
    }
    else
    {
        GenerateBossByType(1, bossId, isNeedTooltip);
    }
}
} // namespace Quorvane
