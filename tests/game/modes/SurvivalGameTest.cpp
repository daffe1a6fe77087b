/*
 * Drives the survival mode through its waves by writing the enemy count into the data node and
 * ticking the mode by hand. The fixture lays down tables and templates, a test picks the wave
 * size, and StartRun runs frames until the fighter has appeared and the first wave is out.
 * Monsters are counted as open loading requests and bosses as calls to a recording callback, so
 * the size of a wave is the sum of the two. One mode object serves several runs within a test,
 * which is why Shutdown comes before the next Initialize and the recorded bosses are cleared in
 * between.
 */
#include "game/modes/SurvivalGame.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREntity.h"
#include "game/data/DRLevel.h"
#include "game/data/DRMonster.h"
#include "game/data/DRPlayer.h"
#include "game/entities/NormalEntityLogic.h"
#include "game/entry/Constant.h"
#include "game/entry/GameSetup.h"
#include "tests/game/support/GameFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Quorvane;

// Desc() names this type twice, as PlayerLogic and as the type ShowPlayer shows; the two have to
// stay the same.
class FighterStandIn final : public NormalEntityLogic
{
};

class FighterStandInData final : public EntityData
{
  public:
    FighterStandInData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

// One call of the boss spawner, kept in call order so that a test can tell the bosses of a refill
// from those of the first wave.
struct BossRequest
{
    int Count;
    int BossId;
    bool IsNeedTooltip;
};

// The survival game over the authored player and monster rows and a level row 9010 of the wave size
// a test asks for. The fighter is a stand-in; the monsters of a wave are only asked for (their loads
// are never completed, so a wave's monsters are the entity manager's loading requests), and bosses
// are the requests to the mode's boss spawner.
class SurvivalGameTest : public ::testing::Test
{
  protected:
    // The body runs after the mode member has been built, so the tables are in place for
    // Initialize but not for the mode's constructor.
    SurvivalGameTest()
    {
        game.AddAuthoredTable<DRPlayer>("Player");
        game.AddAuthoredTable<DRMonster>("Monster");
        std::string entities = "\t1\tfighter\tTestFighter\n\t4\tmap camera\tTestMapCamera\n";
        // Both ends of the id range are included, and every monster shares one asset name, for
        // which no template is set below.
        for (int id = SurvivalGame::FirstMonsterId; id <= SurvivalGame::LastMonsterId; ++id)
        {
            entities += fmt::format("\t{0}\tmonster\tTestMonster\n", id);
        }
        game.AddTable<DREntity>("Entity", entities);
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestFighter"),
                                R"({"name": "Fighter", "tag": "Player"})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestMapCamera"), R"({"name": "MapCamera"})");
    }

    SurvivalGame::Desc Desc()
    {
        SurvivalGame::Desc desc;
        desc.PlayerLogic = Framework::LogicType::Of<FighterStandIn>();
        desc.ShowPlayer = [](int entityId, const DRPlayer& row, const Engine::Vec3& position)
        {
            auto data = std::make_shared<FighterStandInData>(entityId, row.TypeId());
            data->SetPosition(position);
            GameEntry::Entity().ShowEntity<FighterStandIn>(
                entityId, AssetUtility::GetEntityAsset("TestFighter"), "Player", 0, Engine::UserData(data));
        };
        desc.GenerateBossByType = [this](int count, int bossId, bool isNeedTooltip) {
            bosses.push_back({count, bossId, isNeedTooltip});
        };
        return desc;
    }

    void WaveSize(int size)
    {
        // The old table goes first so that a test can change the size between runs, as the loop
        // over sizes 1 and 0 does. In the row, 360 comes back as GameLevelTime and the last column
        // is the wave size.
        game.Root.DataTable().DestroyDataTable("Level");
        game.AddTable<DRLevel>("Level", "\t9010\twaves\t360\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t" +
                                            std::to_string(size) + "\n");
    }

    // Starts a run and lets the fighter appear, which brings the first wave; returns the number of
    // monsters that wave asked for.
    int StartRun()
    {
        mode.Initialize();
        // Five frames are the limit, so a fighter that never appears fails the expectation below
        // instead of hanging the test.
        for (int i = 0; i < 5 && !mode.IsFirstWaveSpawned(); ++i)
        {
            game.LoadAndFrame();
        }
        EXPECT_TRUE(mode.IsFirstWaveSpawned());
        // The map may still be loading and would count as a monster: 18 open requests with the map
        // among them are 17 monsters.
        return Loading() - (GameEntry::Entity().IsLoadingEntity(mode.MapEntityId()) ? 1 : 0);
    }

    // One tick of the mode, as the main procedure gives it; returns the monsters it asked for.
    int Tick()
    {
        // Monsters of earlier waves are still loading, so only the growth during this tick belongs
        // to it.
        const int before = Loading();
        mode.Update(0.5f, 0.5f);
        return Loading() - before;
    }

    static int Loading() { return GameEntry::Entity().LoadingEntityCount(); }
    static int EnemyCount()
    {
        // A missing node gives -999, which no test expects, so it can't pass for a count of 0.
        return GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount).value_or(-999);
    }
    static void SetEnemyCount(int count)
    {
        GameEntry::DataNode().SetInt(Constant::DataNode::EnemyCount, count);
    }

    // The order matters: the mode comes last because its boss callback writes to the vector above
    // it, and members are destroyed in reverse, so the mode goes first.
    GameTests::GameFixture game;
    std::vector<BossRequest> bosses;
    SurvivalGame mode{Desc()};
};

// The refill mark and the refill are both 21 / 2 = 10 in whole numbers: at 11 nothing happens, at
// 10 ten more come and the count is 20.
TEST_F(SurvivalGameTest, AWaveOfTwentyOneGetsTenMoreWhenTheCountDropsToTen)
{
    WaveSize(21);
    const int monsters = StartRun();
    EXPECT_EQ(mode.CurrentTotalMonsterCount(), 21);
    EXPECT_EQ(EnemyCount(), 21);
    EXPECT_EQ(mode.GameLevelTime, 360.0f);
    // The number of bosses is drawn at random, so only its upper limit and the sum with the
    // monsters can be checked.
    EXPECT_LE(bosses.size(), 4u);
    EXPECT_EQ(monsters + static_cast<int>(bosses.size()), 21);
    for (const BossRequest& boss : bosses)
    {
        EXPECT_EQ(boss.Count, 1);
        EXPECT_TRUE(boss.IsNeedTooltip) << "every boss of the first wave announces itself";
    }
    EXPECT_EQ(mode.Waves(), 1);

    SetEnemyCount(11);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(EnemyCount(), 11);

    // The vector keeps growing, so this index marks where the bosses of the refill begin.
    const std::size_t firstWaveBosses = bosses.size();
    SetEnemyCount(10);
    const int refill = Tick();
    EXPECT_EQ(refill + static_cast<int>(bosses.size() - firstWaveBosses), 10);
    EXPECT_EQ(EnemyCount(), 20);
    EXPECT_EQ(mode.CurrentMonsterCount(), 20);
    EXPECT_EQ(mode.Waves(), 2);
    for (std::size_t i = firstWaveBosses; i < bosses.size(); ++i)
    {
        // In a refill only boss 10010 announces itself, unlike in the first wave.
        EXPECT_EQ(bosses[i].IsNeedTooltip, bosses[i].BossId == 10010) << bosses[i].BossId;
    }
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(mode.Waves(), 2);
    mode.Shutdown();
}

// With a wave size of 7 both the mark and the refill are 3. Four drawn bosses exceed that, so no
// monsters are left to ask for, yet the count goes from 3 to 6 and not to 7.
TEST_F(SurvivalGameTest, ARefillOfThreeThatDrawsFourBossesIsTheFourBossesAloneAndTheCountRisesByThree)
{
    WaveSize(7);
    StartRun();
    bosses.clear();

    // A seed whose first draw (the boss count) is 4.
    std::uint64_t seed = 1;
    for (;; ++seed)
    {
        Engine::Random probe(seed);
        if (probe.Range(0, SurvivalGame::MaxBossesPerWave + 1) == 4)
        {
            break;
        }
    }
    // Seeded only now, after the first wave has made its own draws, so that the boss count is the
    // first draw of the tick below.
    game.App.Random().SetSeed(seed);
    SetEnemyCount(3);
    EXPECT_EQ(Tick(), 0) << "no monsters";
    ASSERT_EQ(bosses.size(), 4u);
    for (const BossRequest& boss : bosses)
    {
        EXPECT_EQ(boss.Count, 1);
        EXPECT_GE(boss.BossId, 10007);
        EXPECT_LE(boss.BossId, 10010);
    }
    EXPECT_EQ(EnemyCount(), 6);
    mode.Shutdown();
}

TEST_F(SurvivalGameTest, AWaveSizeBelowTwoGetsNoRefillsAndSaysSo)
{
    for (const int size : {1, 0})
    {
        SCOPED_TRACE(size);
        WaveSize(size);
        // The capture has to exist before StartRun, since the warning is expected once during the
        // start of the run.
        Engine::LogCapture log;
        StartRun();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                            "Level 9010 counts " + std::to_string(size) +
                                " enemies, fewer than 2; the survival run gets no refill waves."),
                  1);
        const std::size_t firstWaveBosses = bosses.size();
        SetEnemyCount(0);
        for (int tick = 0; tick < 5; ++tick)
        {
            EXPECT_EQ(Tick(), 0);
        }
        EXPECT_EQ(bosses.size(), firstWaveBosses);
        EXPECT_EQ(EnemyCount(), 0);
        EXPECT_EQ(mode.Waves(), 1);
        mode.Shutdown();
        bosses.clear();
    }
}

TEST_F(SurvivalGameTest, ACountLeftByAnEarlierRunSpawnsNothingBeforeTheFightersAppearance)
{
    WaveSize(21);
    // A level run left 0 enemies behind; the first survival run has no wave size yet.
    SetEnemyCount(0);
    // No frame runs after this, so the fighter's load stays open and the tick meets a run without
    // a first wave.
    mode.Initialize();
    EXPECT_EQ(Tick(), 0);
    EXPECT_TRUE(bosses.empty());
    mode.Shutdown();

    StartRun();
    SetEnemyCount(3); // the fighter died with three enemies left
    mode.Shutdown();
    bosses.clear();

    // Three is below the mark of ten that the previous run's size of 21 would give, so a leftover
    // size or count would show up here as a refill.
    mode.Initialize();
    for (int tick = 0; tick < 3; ++tick)
    {
        EXPECT_EQ(Tick(), 0);
    }
    EXPECT_TRUE(bosses.empty());
    EXPECT_EQ(EnemyCount(), 3);
    EXPECT_EQ(mode.Waves(), 0);
    mode.Shutdown();

    const int monsters = StartRun();
    EXPECT_EQ(monsters + static_cast<int>(bosses.size()), 21);
    EXPECT_EQ(EnemyCount(), 21);
    EXPECT_EQ(mode.Waves(), 1);
    mode.Shutdown();
}

// The position in the list is part of the contract here: Survival is expected at index 0 and
// Simple at index 1.
TEST(SurvivalGameSetup, TheSurvivalGameJoinsTheMainProcedureBeforeTheLevelGame)
{
    ProcedureMain::Desc desc;
    GameSetup::RegisterGameModes(desc);
    ASSERT_EQ(desc.Games.size(), 2u);
    EXPECT_EQ(desc.Games[0].first, GameMode::Survival);
    EXPECT_EQ(desc.Games[1].first, GameMode::Simple);
}
} // namespace
