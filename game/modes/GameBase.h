#pragma once

#include "engine/core/Object.h"
#include "framework/event/EventSubscriptions.h"

namespace Framework
{
class ShowEntityFailureEventArgs;
class ShowEntitySuccessEventArgs;
} // namespace Framework

namespace Quorvane
{
class GameOverEventArgs;

// Base of the game modes (the level game, the survival game): what every run has — the entity ids
// reserved for the player and the minimap camera, the level, the time left and the two end flags
// the main procedure watches. A mode object is made once by the main procedure and reused for every
// run: Initialize starts a run, Update ticks it, Shutdown ends it.
//
// Derived modes override Initialize, Update, OnShowEntitySuccess (and Shutdown) and call the base
// version first. Between Initialize and Shutdown the mode listens to the entity manager's show
// success and failure (the most derived OnShowEntitySuccess is called) and to game over, which sets
// GameOver. Main thread only.
class GameBase : public Engine::Object
{
  public:
    ~GameBase() override;

    // Clears the end flags, subscribes, reserves the player's and then the minimap camera's entity
    // ids, and resets the channel's per-run advert permissions.
    virtual void Initialize();
    virtual void Shutdown();
    // Once per run, as soon as both are shown: points the minimap (the "MiniMap" child of the
    // minimap camera) at the player.
    virtual void Update(float elapseSeconds, float realElapseSeconds);

    int CurrentLevel() const { return m_CurrentLevel; }
    bool GameOver() const { return m_GameOver; }
    bool GameSucceed() const { return m_GameSucceed; }
    int PlayerEntityId() const { return m_PlayerEntityId; }
    int MapEntityId() const { return m_MapEntityId; }
    bool IsInitMap() const { return m_IsInitMap; }

    // Seconds left of the run: counted down by the level game, shown by the main procedure, lowered
    // by civilian kills (not clamped).
    float GameLevelTime = 0.0f;

  protected:
    // Shows `monsterCount` ground monsters of monster row `monsterId` (none for 0 or less).
    void GenerateEnemyByType(int monsterCount, int monsterId);
    // Shows `monsterCount` sky monsters of monster row `monsterId`, each at a random fly point (none
    // for 0 or less).
    void GenerateAircraftByType(int monsterCount, int monsterId);
    // Shows `monsterCount` bosses of boss row `monsterId`; sets the row's IsNeedTooltip first (left
    // alone for a count of 0 or less).
    void GenerateBossByType(int monsterCount, int monsterId, bool isNeedTooltip);

    virtual void OnShowEntitySuccess(Engine::Object* sender, const Framework::ShowEntitySuccessEventArgs& e);
    // Logs "Show entity failure with error message '{0}'."; the run goes on without the entity.
    virtual void OnShowEntityFailure(Engine::Object* sender, const Framework::ShowEntityFailureEventArgs& e);

    int m_PlayerEntityId = 0;
    int m_MapEntityId = 0;
    bool m_IsInitMap = false;
    int m_CurrentLevel = 0;
    bool m_GameOver = false;
    bool m_GameSucceed = false;

    // The subscriptions of the current run, released by Shutdown; a derived mode adds its own.
    Framework::EventSubscriptions& Subscriptions() { return m_Subscriptions; }

  private:
    void OnGameOver(Engine::Object* sender, const GameOverEventArgs& e);

    Framework::EventSubscriptions m_Subscriptions;
};
} // namespace Quorvane
