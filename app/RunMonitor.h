#pragma once

#include "engine/core/Object.h"
#include "framework/event/EventSubscriptions.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Engine
{
class Application;
}

namespace Framework
{
class FrameworkRoot;
class ProcedureBase;
class ShowEntitySuccessEventArgs;
} // namespace Framework

namespace Quorvane
{
class AttackFreeManEventArgs;
class GameOverEventArgs;
class GameSuccessEventArgs;
class PlayerHpChangeEventArgs;
} // namespace Quorvane

namespace App
{
// What a run of the real game is about to do, for the monitor.
struct RunDesc
{
    std::string Mode; // "level", "survival", or empty: from the menu
    int Level = 9001;
};

// One stay in the main procedure, as the monitor saw it.
struct RunRecord
{
    std::string Mode;         // "level" or "survival"
    std::optional<int> Level; // the level game's level
    std::string Outcome = "running";
    double GameSeconds = 0.0;
    int Kills = 0;
    int Coins = 0;
    int Waves = 0;
    int CiviliansHit = 0;      // civilians whose penalty the run paid
    int SkyMonstersKilled = 0; // sky monsters that exploded
    std::optional<int> PlayerHp;
    std::optional<int> Outfit; // the outfit the run's fighter wore
};

// Watches the running game from outside, after every frame: prints a line when a procedure is
// entered and the loading progress of scene changes, follows a run (time left, enemies left, the
// fighter's health, kills, civilians hit, sky monsters killed, coins, the end of the run, each run from the
// menu in turn), notices a start-up that can not go on, and writes the summary of the run. It only reads the
// game (the procedures, the data nodes, the coin balance) and listens to the health, game over, success,
// civilian penalty and entity show events.
//
// Owned by the GameShell; made once the game is created and destroyed before the Application (it
// subscribes to the game's event bus, which goes with the Application).
class RunMonitor final : public Engine::Object
{
  public:
    RunMonitor(Engine::Application& app, Framework::FrameworkRoot& root, RunDesc desc, std::ostream& out);
    ~RunMonitor() override;
    RunMonitor(const RunMonitor&) = delete;
    RunMonitor& operator=(const RunMonitor&) = delete;

    // After each frame.
    void AfterFrame();

    // Why the start-up stopped, once the current procedure reports that it can not go on.
    std::optional<std::string> StartupFailure() const;
    // In the main procedure.
    bool InRun() const { return m_InRun; }
    // Back in the menu procedure.
    bool InMenu() const;
    // Runs that ended by leaving the main procedure, oldest first.
    const std::vector<RunRecord>& FinishedRuns() const { return m_Runs; }
    // The finished runs and the current one once its outcome is known (a won level waiting to go on),
    // or in any case with includeRunning (its outcome then reads "running").
    std::vector<RunRecord> PlayedRuns(bool includeRunning = false) const;
    std::size_t PlayedRunCount() const { return m_Runs.size() + (m_InRun && RunEnded() ? 1 : 0); }
    // "running" until the current (or last) run ends in "success" or "failure".
    const std::string& Outcome() const { return m_Outcome; }
    bool RunEnded() const { return m_Outcome != "running"; }
    int Kills() const { return m_Kills; }
    // Survival waves (the first and every refill) of the run that reached the most; 0 in a level run.
    int Waves() const { return m_Waves; }
    // The last health reported for the fighter; none before the first report.
    std::optional<int> PlayerHp() const { return m_PlayerHp; }
    // The run's state for the per-second progress line: "time left 3:48, enemies left 7, fighter hp
    // 500/500"; empty outside a run.
    std::string RunStatus() const;

    nlohmann::json Summary() const;

  private:
    void OnProcedureEntered(Framework::ProcedureBase& procedure);
    void TrackLoading(Framework::ProcedureBase& procedure);
    void TrackRun();
    void BeginRun();
    // Files the run that just left the main procedure and clears the counters for the next.
    void FinishRun();
    RunRecord CurrentRun() const;
    void SetOutcome(const char* outcome);
    void OnPlayerHpChange(Engine::Object* sender, const Quorvane::PlayerHpChangeEventArgs& e);
    void OnGameOver(Engine::Object* sender, const Quorvane::GameOverEventArgs& e);
    void OnGameSuccess(Engine::Object* sender, const Quorvane::GameSuccessEventArgs& e);
    void OnAttackFreeMan(Engine::Object* sender, const Quorvane::AttackFreeManEventArgs& e);
    // Every sky monster explodes when it dies, and nothing else does.
    void OnShowEntitySuccess(Engine::Object* sender, const Framework::ShowEntitySuccessEventArgs& e);

    Engine::Application& m_App;
    Framework::FrameworkRoot& m_Root;
    RunDesc m_Desc;
    std::ostream& m_Out;
    const Framework::ProcedureBase* m_Current = nullptr;
    int m_LoadingPercent = -1;
    bool m_RunStarted = false; // a run has begun since the start
    bool m_InRun = false;
    int m_RunCount = 0;
    std::string m_RunMode;
    std::optional<int> m_RunLevel;
    std::vector<RunRecord> m_Runs;
    double m_RunStartTime = 0.0;
    int m_StartCoins = 0;
    std::optional<int> m_EnemyCount;
    int m_Kills = 0;
    int m_Waves = 0;
    std::optional<int> m_Outfit;
    int m_CiviliansHit = 0;
    int m_SkyMonstersKilled = 0;
    std::optional<int> m_PlayerHp;
    int m_PlayerMaxHp = 0;
    std::string m_Outcome = "running";
    Framework::EventSubscriptions m_Subscriptions;
};
} // namespace App
