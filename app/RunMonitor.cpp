/*
 * Turns what the game shows from outside into printed lines, per-run records and a JSON summary.
 * AfterFrame drives it: a change of procedure opens or closes a run, then loading progress and the
 * open run are polled. Event handlers write to the same counters between those polls. Game over
 * and success reach SetOutcome both from events and from polling, and the first one to arrive
 * wins. FinishRun copies the counters into a record and then clears them, so PlayedRuns and
 * Summary join the stored records with one built from the live counters.
 */
#include "app/RunMonitor.h"

#include "engine/app/Application.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/entities/CarBoomEffect.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ILoadingStatus.h"
#include "game/entry/ProcedureChangeScene.h"
#include "game/entry/ProcedureCheckVersion.h"
#include "game/entry/ProcedureLaunch.h"
#include "game/entry/ProcedureLoad.h"
#include "game/entry/ProcedureMain.h"
#include "game/entry/ProcedureMenu.h"
#include "game/entry/ProcedurePreload.h"
#include "game/entry/ProcedureSplash.h"
#include "game/modes/AttackFreeManEventArgs.h"
#include "game/modes/GameBase.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/PlayerHpChangeEventArgs.h"
#include "game/modes/SurvivalGame.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace App
{
namespace
{
// The casts are tried in order and the first match wins, so a type derived from a listed procedure
// is reported under the listed name. The views point at string literals and stay valid for the
// whole program.
std::string_view NameOf(const Framework::ProcedureBase& procedure)
{
    using namespace Quorvane;
    if (dynamic_cast<const ProcedureLaunch*>(&procedure))
        return "ProcedureLaunch";
    if (dynamic_cast<const ProcedureSplash*>(&procedure))
        return "ProcedureSplash";
    if (dynamic_cast<const ProcedureCheckVersion*>(&procedure))
        return "ProcedureCheckVersion";
    if (dynamic_cast<const ProcedurePreload*>(&procedure))
        return "ProcedurePreload";
    if (dynamic_cast<const ProcedureChangeScene*>(&procedure))
        return "ProcedureChangeScene";
    if (dynamic_cast<const ProcedureMenu*>(&procedure))
        return "ProcedureMenu";
    if (dynamic_cast<const ProcedureLoad*>(&procedure))
        return "ProcedureLoad";
    if (dynamic_cast<const ProcedureMain*>(&procedure))
        return "ProcedureMain";
    return "a procedure of another kind";
}

int CoinBalance()
{
    return Quorvane::GameEntry::Coin().CoinCount();
}
} // namespace

RunMonitor::RunMonitor(Engine::Application& app, Framework::FrameworkRoot& root, RunDesc desc,
                       std::ostream& out)
    : m_App(app), m_Root(root), m_Desc(std::move(desc)), m_Out(out)
{
    Framework::EventManager& events = m_Root.Event();
    m_Subscriptions.Bind<&RunMonitor::OnPlayerHpChange>(events, this);
    m_Subscriptions.Bind<&RunMonitor::OnGameOver>(events, this);
    m_Subscriptions.Bind<&RunMonitor::OnGameSuccess>(events, this);
    m_Subscriptions.Bind<&RunMonitor::OnAttackFreeMan>(events, this);
    m_Subscriptions.Bind<&RunMonitor::OnShowEntitySuccess>(events, this);
    // The entrance procedure is already current.
    AfterFrame();
}

// Members are destroyed in reverse order of declaration. m_Subscriptions is declared last and so
// goes first, while the counters its handlers write to still exist; keep it last.
RunMonitor::~RunMonitor() = default;

// The entry step comes first because it may change m_InRun: a run is tracked from the very frame
// in which it begins, and no longer in the frame that leaves the main procedure.
void RunMonitor::AfterFrame()
{
    Framework::ProcedureBase* procedure = m_Root.Procedure().CurrentProcedure();
    if (procedure == nullptr)
    {
        return;
    }
    if (procedure != m_Current)
    {
        m_Current = procedure;
        OnProcedureEntered(*procedure);
    }
    TrackLoading(*procedure);
    if (m_InRun)
    {
        TrackRun();
    }
}

// Answers for the procedure seen by the latest AfterFrame, not the live one. Before any procedure
// was seen m_Current is null, and the cast of a null pointer gives false here.
bool RunMonitor::InMenu() const
{
    return dynamic_cast<const Quorvane::ProcedureMenu*>(m_Current) != nullptr;
}

void RunMonitor::OnProcedureEntered(Framework::ProcedureBase& procedure)
{
    m_Out << fmt::format("[{0:>6.2f}s] {1}\n", m_App.Time().GameTime(), NameOf(procedure)) << std::flush;
    // -1 lies outside 0 to 100, so the first progress of the next scene is printed even when it is
    // 0%.
    m_LoadingPercent = -1;
    const bool inMain = dynamic_cast<Quorvane::ProcedureMain*>(&procedure) != nullptr;
    if (m_InRun && !inMain)
    {
        FinishRun();
    }
    if (!m_InRun && inMain)
    {
        BeginRun();
    }
}

void RunMonitor::BeginRun()
{
    m_RunStarted = true;
    m_InRun = true;
    // Counts runs begun, so it is one ahead of m_Runs.size() while a run is open.
    ++m_RunCount;
    m_RunStartTime = m_App.Time().GameTime();
    // Time and coins are kept as starting points; CurrentRun subtracts them from the live clock
    // and balance.
    m_StartCoins = CoinBalance();
    // The first reading is only a starting point for TrackRun. It may be empty, and then no kills
    // are counted until two readings in a row have a value.
    m_EnemyCount = m_Root.DataNode().GetInt(Quorvane::Constant::DataNode::EnemyCount);
    const std::optional<int> mode = m_Root.DataNode().GetInt(Quorvane::Constant::DataNode::GameMode);
    // A missing game mode counts as a level run. Survival leaves m_RunLevel empty, which later
    // keeps the run out of the list of played levels.
    const bool survival = mode && *mode == Quorvane::ToValue(Quorvane::GameMode::Survival);
    m_RunMode = survival ? "survival" : "level";
    m_RunLevel =
        survival ? std::nullopt : m_Root.DataNode().GetInt(Quorvane::Constant::DataNode::CurrentLevel);
}

std::vector<RunRecord> RunMonitor::PlayedRuns(bool includeRunning) const
{
    std::vector<RunRecord> runs = m_Runs;
    // An open run whose outcome is known is added even without includeRunning, which matches how
    // PlayedRunCount counts.
    if (m_InRun && (RunEnded() || includeRunning))
    {
        runs.push_back(CurrentRun());
    }
    return runs;
}

// Builds the record from the live counters without changing them. Seconds and coins are
// differences taken at the moment of the call, so they go on changing after the outcome is set,
// until FinishRun stores the record. With 100 coins at the start and 130 now, Coins is 30; it
// turns negative when more was spent than earned.
RunRecord RunMonitor::CurrentRun() const
{
    RunRecord run;
    run.Mode = m_RunMode;
    run.Level = m_RunLevel;
    run.Outcome = m_Outcome;
    run.GameSeconds = m_App.Time().GameTime() - m_RunStartTime;
    run.Kills = m_Kills;
    run.Coins = CoinBalance() - m_StartCoins;
    run.Waves = m_Waves;
    run.CiviliansHit = m_CiviliansHit;
    run.SkyMonstersKilled = m_SkyMonstersKilled;
    run.PlayerHp = m_PlayerHp;
    run.Outfit = m_Outfit;
    return run;
}

void RunMonitor::FinishRun()
{
    // The record has to be taken before the resets below, since CurrentRun reads the same members.
    // m_RunMode and m_RunLevel are left alone because BeginRun overwrites both.
    m_Runs.push_back(CurrentRun());
    m_InRun = false;
    m_Outcome = "running";
    m_Kills = 0;
    m_Waves = 0;
    m_Outfit.reset();
    m_CiviliansHit = 0;
    m_SkyMonstersKilled = 0;
    m_EnemyCount.reset();
    m_PlayerHp.reset();
    m_PlayerMaxHp = 0;
}

void RunMonitor::SetOutcome(const char* outcome)
{
    // Only the first outcome of an open run counts, so the line below is printed once per run
    // although an event and TrackRun may both report the same end.
    if (!m_InRun || m_Outcome != "running")
    {
        return;
    }
    m_Outcome = outcome;
    // "run 1, level 9001: success after 46.7 s, 3 kills"
    const std::string what = m_RunLevel ? fmt::format("level {0}", *m_RunLevel) : m_RunMode;
    m_Out << fmt::format("[{0:>6.2f}s] run {1}, {2}: {3} after {4:.1f} s, {5} kills\n",
                         m_App.Time().GameTime(), m_RunCount, what, m_Outcome,
                         m_App.Time().GameTime() - m_RunStartTime, m_Kills)
          << std::flush;
}

void RunMonitor::TrackLoading(Framework::ProcedureBase& procedure)
{
    auto* scene = dynamic_cast<Quorvane::ProcedureChangeScene*>(&procedure);
    if (scene == nullptr || scene->SceneAssetName().empty())
    {
        return;
    }
    // Adding 0.5 before the floor rounds to the nearest whole percent: a progress of 0.426 gives
    // 42.6, then 43.1, then 43.
    const int percent = static_cast<int>(std::floor(scene->LoadProgress() * 100.0f + 0.5f));
    // Lines appear only when the whole percent changes, not on every frame of a load.
    if (percent != m_LoadingPercent)
    {
        m_LoadingPercent = percent;
        m_Out << fmt::format("[{0:>6.2f}s] loading {1}: {2}%\n", m_App.Time().GameTime(),
                             scene->SceneAssetName(), percent)
              << std::flush;
    }
}

void RunMonitor::TrackRun()
{
    if (m_Outcome != "running" && m_RunMode == "level")
    {
        // Going on to the next level stays in the main procedure: a new level there is a new run.
        const std::optional<int> level = m_Root.DataNode().GetInt(Quorvane::Constant::DataNode::CurrentLevel);
        // Say level 9001 is won and the node then reads 9002: FinishRun files the result under
        // 9001, and BeginRun reads 9002 and takes new starting points. The order matters, because
        // BeginRun overwrites the level and start values that the record needs. Playing the same
        // level again does not pass this test and stays in the same run.
        if (level && level != m_RunLevel)
        {
            FinishRun();
            BeginRun();
            return;
        }
    }
    const std::optional<int> count = m_Root.DataNode().GetInt(Quorvane::Constant::DataNode::EnemyCount);
    if (count && m_EnemyCount)
    {
        // Only a fall counts as kills; a rise, such as a new wave, just moves the starting point.
        // Readings of 7, 5, 12 and 11 add 2, then nothing, then 1, so 3 kills.
        if (*count < *m_EnemyCount)
        {
            m_Kills += *m_EnemyCount - *count;
        }
    }
    // Stored even when empty, so after a gap the next reading starts afresh instead of being
    // compared with an old one.
    m_EnemyCount = count;
    // The run's fighter is dressed once it is shown; the wardrobe knows what it put on.
    if (const int outfit = Quorvane::GameEntry::Dressing().CurrentFineryId(); outfit != 0)
    {
        // An id of 0 never gets here, so the run keeps the last outfit seen even if the wardrobe
        // reports none later on.
        m_Outfit = outfit;
    }

    // Either the procedure or its game may be missing. A null game passes through the cast below
    // as null, so only the outcome check has to test for it.
    auto* main = m_Root.Procedure().GetProcedure<Quorvane::ProcedureMain>();
    const Quorvane::GameBase* game = main == nullptr ? nullptr : main->CurrentGame();
    // The survival game counts its own waves; a restart starts again at 0, so keep the most.
    if (const auto* survival = dynamic_cast<const Quorvane::SurvivalGame*>(game))
    {
        m_Waves = std::max(m_Waves, survival->Waves());
    }

    // Polling finds an end that no event has reported yet. It stands after the kill count so that
    // the line printed by SetOutcome includes the kills of this frame.
    if (m_Outcome == "running" && game != nullptr)
    {
        // Success is asked first, so a game that reports both ends counts as won.
        if (game->GameSucceed())
            SetOutcome("success");
        else if (game->GameOver())
            SetOutcome("failure");
    }
}

// The cast finds the loading interface on whichever procedure is current and gives null for one
// that lacks it, or when there is no procedure. Nothing is stored: the answer belongs to the
// moment of the call and can be empty again after a change of procedure.
std::optional<std::string> RunMonitor::StartupFailure() const
{
    const auto* status = dynamic_cast<const Quorvane::ILoadingStatus*>(m_Root.Procedure().CurrentProcedure());
    if (status == nullptr || !status->HasFailed())
    {
        return std::nullopt;
    }
    return status->FailureText();
}

std::string RunMonitor::RunStatus() const
{
    if (!m_InRun)
    {
        return {};
    }
    // A dash stands for a value not known yet, here and for the enemies and the health below.
    std::string timeLeft = "-";
    if (auto* main = m_Root.Procedure().GetProcedure<Quorvane::ProcedureMain>())
    {
        if (const Quorvane::GameBase* game = main->CurrentGame())
        {
            timeLeft = main->CurrentGameMode() == Quorvane::GameMode::Survival
                           ? std::string("∞")
                           : Quorvane::ProcedureMain::GetTimeString(game->GameLevelTime);
        }
    }
    const std::string enemies = m_EnemyCount ? std::to_string(*m_EnemyCount) : std::string("-");
    const std::string hp = m_PlayerHp ? fmt::format("{0}/{1}", *m_PlayerHp, m_PlayerMaxHp) : std::string("-");
    return fmt::format("time left {0}, enemies left {1}, fighter hp {2}, kills {3}", timeLeft, enemies, hp,
                       m_Kills);
}

nlohmann::json RunMonitor::Summary() const
{
    // The run in progress, else the last one that ended.
    RunRecord run;
    // If no run ever began, the default record stays: outcome "running", zero counts and no level,
    // health or outfit.
    if (m_InRun)
    {
        run = CurrentRun();
    }
    else if (!m_Runs.empty())
    {
        run = m_Runs.back();
    }
    nlohmann::json summary = {
        {"mode", m_Desc.Mode.empty() ? std::string("menu") : m_Desc.Mode},
        {"outcome", run.Outcome},
        {"gameSeconds", run.GameSeconds},
        {"kills", run.Kills},
        {"civiliansHit", run.CiviliansHit},
        {"skyMonstersKilled", run.SkyMonstersKilled},
        {"coins", run.Coins},
        {"frames", m_App.Time().FrameCount()},
        {"runs", m_RunCount},
    };
    // The level asked for at the start wins over that of the last run. Started on 9001 and gone on
    // to 9002, "level" still says 9001, while "levelsPlayed" lists both.
    std::optional<int> level = run.Level;
    if (m_Desc.Mode == "level")
    {
        level = m_Desc.Level;
    }
    else if (m_Desc.Mode == "survival")
    {
        level.reset();
    }
    // Both branches are wrapped in json because the conditional operator needs one common type; an
    // absent value is written as null.
    summary["level"] = level ? nlohmann::json(*level) : nlohmann::json(nullptr);
    summary["playerHp"] = run.PlayerHp ? nlohmann::json(*run.PlayerHp) : nlohmann::json(nullptr);
    // The key is left out for other runs rather than set to 0, so a reader has to expect it to be
    // missing.
    if (m_Desc.Mode == "survival" || (m_Desc.Mode.empty() && run.Mode == "survival"))
    {
        summary["waves"] = run.Waves;
    }
    nlohmann::json played = nlohmann::json::array();
    for (const RunRecord& finished : m_Runs)
    {
        if (finished.Level)
        {
            played.push_back(*finished.Level);
        }
    }
    if (m_InRun && m_RunLevel)
    {
        played.push_back(*m_RunLevel);
    }
    summary["levelsPlayed"] = played;
    summary["outfit"] = run.Outfit ? nlohmann::json(*run.Outfit) : nlohmann::json(nullptr);
    // Each run gets an entry here, null when no outfit was seen, while "levelsPlayed" skips runs
    // without a level. After a survival run and then level 9001 there are two outfits but one
    // level, so the lists can not be matched by index.
    nlohmann::json outfits = nlohmann::json::array();
    for (const RunRecord& finished : m_Runs)
    {
        outfits.push_back(finished.Outfit ? nlohmann::json(*finished.Outfit) : nlohmann::json(nullptr));
    }
    if (m_InRun)
    {
        outfits.push_back(m_Outfit ? nlohmann::json(*m_Outfit) : nlohmann::json(nullptr));
    }
    summary["outfitsWorn"] = outfits;
    {
        // The game's own account, not the autopilot's: a replay, which has no autopilot, reports
        // the same store.
        const Quorvane::StoreAccount& store = Quorvane::GameEntry::Dressing().Account();
        // The store account uses id 0 for no outfit; the summary writes that as null.
        auto idOrNull = [](int id) { return id != 0 ? nlohmann::json(id) : nlohmann::json(nullptr); };
        summary["store"] = {{"visits", store.Visits},
                            {"outfitBought", idOrNull(store.OutfitBought)},
                            {"outfitWorn", idOrNull(store.OutfitWorn)},
                            {"coinsSpent", store.CoinsSpent}};
    }
    if (const Framework::ProcedureBase* procedure = m_Root.Procedure().CurrentProcedure())
    {
        summary["procedure"] = NameOf(*procedure);
    }
    if (std::optional<std::string> failure = StartupFailure())
    {
        summary["startupFailure"] = *failure;
    }
    return summary;
}

void RunMonitor::OnPlayerHpChange(Engine::Object* /*sender*/, const Quorvane::PlayerHpChangeEventArgs& hp)
{
    // Taken even outside a run, unlike the counters below. A report that arrives before AfterFrame
    // has seen the main procedure is therefore kept, as BeginRun does not clear the health.
    m_PlayerHp = hp.CurrentHp;
    m_PlayerMaxHp = hp.MaxHp;
}

void RunMonitor::OnAttackFreeMan(Engine::Object* /*sender*/, const Quorvane::AttackFreeManEventArgs& /*e*/)
{
    if (m_InRun)
    {
        ++m_CiviliansHit;
    }
}

void RunMonitor::OnShowEntitySuccess(Engine::Object* /*sender*/,
                                     const Framework::ShowEntitySuccessEventArgs& shown)
{
    // Counts the explosion effect being shown, apart from the enemy count behind m_Kills; effects
    // shown outside a run are ignored.
    if (m_InRun && shown.EntityLogicType == Framework::LogicType::Of<Quorvane::CarBoomEffect>())
    {
        ++m_SkyMonstersKilled;
    }
}

void RunMonitor::OnGameOver(Engine::Object* /*sender*/, const Quorvane::GameOverEventArgs& /*e*/)
{
    SetOutcome("failure");
}

void RunMonitor::OnGameSuccess(Engine::Object* /*sender*/, const Quorvane::GameSuccessEventArgs& /*e*/)
{
    SetOutcome("success");
}
} // namespace App
