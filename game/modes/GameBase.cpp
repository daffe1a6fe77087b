/*
 * Holds the state of one run and spawns its enemies from data table rows. Initialize resets the
 * flags, subscribes to events and reserves entity ids for the player and the map camera; Update
 * then looks up both ids until the entities exist and points the minimap at the player. Shutdown
 * releases the subscriptions, so it must follow each Initialize. The spawn methods are independent
 * of that sequence and each take a count and a row id.
 */
#include "game/modes/GameBase.h"

#include "engine/core/Log.h"
#include "engine/kits/Minimap.h"
#include "engine/scene/GameObject.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "game/data/DRBoss.h"
#include "game/data/DRMonster.h"
#include "game/data/DataTableUtility.h"
#include "game/economy/PlatformComponent.h"
#include "game/enemies/AircraftData.h"
#include "game/enemies/AircraftExtension.h"
#include "game/enemies/BossData.h"
#include "game/enemies/BossExtension.h"
#include "game/enemies/MonsterData.h"
#include "game/enemies/MonsterExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/GameEntry.h"
#include "game/modes/BornPointUtility.h"
#include "game/modes/GameOverEventArgs.h"

namespace Quorvane
{
GameBase::~GameBase() = default;

void GameBase::Initialize()
{
    // Cleared on each call so that a reused object starts afresh; m_IsInitMap in particular makes
    // Update connect the minimap again for the new player and camera.
    m_GameOver = false;
    m_GameSucceed = false;
    m_IsInitMap = false;

    Framework::EventManager& events = GameEntry::Event();
    m_Subscriptions.Bind<&GameBase::OnShowEntitySuccess>(events, this);
    m_Subscriptions.Bind<&GameBase::OnShowEntityFailure>(events, this);
    m_Subscriptions.Bind<&GameBase::OnGameOver>(events, this);

    // Only the ids are made here. Whoever shows the player and the map camera must use these two,
    // since Update finds the entities by them.
    m_PlayerEntityId = EntityExtension::GenerateSerialId(GameEntry::Entity());
    m_MapEntityId = EntityExtension::GenerateSerialId(GameEntry::Entity());
    GameEntry::Platform().ResetCurrentGameState();
    GameEntry::Platform().AddGameCount();
}

void GameBase::Shutdown()
{
    m_Subscriptions.Release();
}

void GameBase::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/)
{
    if (m_IsInitMap)
    {
        return;
    }
    Framework::EntityManager& entities = GameEntry::Entity();
    Framework::Entity* player = entities.GetEntity(m_PlayerEntityId);
    Framework::Entity* mapCamera = entities.GetEntity(m_MapEntityId);
    // Until both entities exist the flag stays false, so the next Update tries again.
    if (player == nullptr || mapCamera == nullptr)
    {
        return;
    }
    Engine::GameObject* miniMapObject = mapCamera->Root().Find("MiniMap");
    Engine::Minimap* minimap =
        miniMapObject == nullptr ? nullptr : miniMapObject->GetComponent<Engine::Minimap>();
    if (minimap == nullptr)
    {
        Engine::Log::Warning("The minimap camera has no minimap component on its \"MiniMap\" object.");
    }
    else
    {
        minimap->SetTarget(&player->Root());
    }
    // Also without the component, so the search runs once per run.
    m_IsInitMap = true;
}

// Each monster gets its own serial id. A missing row ends the whole call, so a bad id logs one
// warning rather than one per monster, and a count of zero or less does nothing.
void GameBase::GenerateEnemyByType(int monsterCount, int monsterId)
{
    Framework::EntityManager& entities = GameEntry::Entity();
    for (int i = 0; i < monsterCount; ++i)
    {
        const DRMonster* row = DataTableUtility::GetData<DRMonster>(GameEntry::DataTable(), monsterId);
        if (row == nullptr)
        {
            Engine::Log::Warning("Can not load monster '{0}' from data table.", monsterId);
            return;
        }
        MonsterExtension::ShowMonster(
            entities, std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(entities), *row));
    }
}

void GameBase::GenerateAircraftByType(int monsterCount, int monsterId)
{
    Framework::EntityManager& entities = GameEntry::Entity();
    for (int i = 0; i < monsterCount; ++i)
    {
        const DRMonster* row = DataTableUtility::GetData<DRMonster>(GameEntry::DataTable(), monsterId);
        if (row == nullptr)
        {
            Engine::Log::Warning("Can not load monster '{0}' from data table.", monsterId);
            return;
        }
        auto data = std::make_shared<AircraftData>(EntityExtension::GenerateSerialId(entities), *row);
        // The sky position has to be set before the data is moved into ShowAircraft, because the
        // local pointer is empty afterwards.
        data->SetPosition(BornPointUtility::GetRandomFlyPoint());
        AircraftExtension::ShowAircraft(entities, std::move(data));
    }
}

void GameBase::GenerateBossByType(int monsterCount, int monsterId, bool isNeedTooltip)
{
    // Leaving before the lookup means a call for no bosses neither warns about the id nor changes
    // the row's tooltip flag.
    if (monsterCount <= 0)
    {
        return;
    }
    const DRBoss* row = DataTableUtility::GetData<DRBoss>(GameEntry::DataTable(), monsterId);
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load boss '{0}' from data table.", monsterId);
        return;
    }
    // The flag is written to the table row, not to a single boss, so it applies to the whole batch
    // and stays on the row after this call. It is set before any BossData is built from the row.
    row->SetIsNeedTooltip(isNeedTooltip);
    Framework::EntityManager& entities = GameEntry::Entity();
    for (int i = 0; i < monsterCount; ++i)
    {
        BossExtension::ShowBoss(
            entities, std::make_shared<BossData>(EntityExtension::GenerateSerialId(entities), *row));
    }
}

void GameBase::OnShowEntitySuccess(Engine::Object* /*sender*/,
                                   const Framework::ShowEntitySuccessEventArgs& /*e*/)
{
}

void GameBase::OnShowEntityFailure(Engine::Object* /*sender*/, const Framework::ShowEntityFailureEventArgs& e)
{
    // A failure is only logged. If the player or the camera failed, Update keeps waiting for it
    // and the minimap stays unconnected.
    Engine::Log::Warning("Show entity failure with error message '{0}'.", e.ErrorMessage);
}

void GameBase::OnGameOver(Engine::Object* /*sender*/, const GameOverEventArgs& /*e*/)
{
    // Records the end of the run only; m_GameSucceed is left as it was and the event's contents
    // are not read.
    m_GameOver = true;
}
} // namespace Quorvane
