/*
 * Reads the game's data tables and default config from the content folder and checks that they
 * agree with one another and with ids and enum values written in C++. The fixture parses fourteen
 * table files straight from text, so its tests see finished tables with no loader or event step.
 * Those tests then follow ids from one table into another and check level counts, prices and form
 * settings. A separate test sends the same fourteen names through the extension's load path, where
 * a loader must be pumped before results exist, and the last one ties the config's scene ids to
 * fixed numbers.
 */
#include "engine/core/Log.h"
#include "framework/config/ConfigManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ITextLoader.h"
#include "game/data/DRBoss.h"
#include "game/data/DRBossSkill.h"
#include "game/data/DREffect.h"
#include "game/data/DREntity.h"
#include "game/data/DRFinery.h"
#include "game/data/DRLevel.h"
#include "game/data/DRMonster.h"
#include "game/data/DRMusic.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRStageProperty.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRUISound.h"
#include "game/data/DataTableExtension.h"
#include "game/entry/Enums.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace Quorvane;
using Engine::LogLevel;

// A file that can't be opened comes back as an empty string, the same as an empty file, so callers
// test for emptiness to notice a wrong path. Binary mode keeps line endings as they are on disk.
std::string ReadContent(const std::string& path)
{
    std::ifstream file(std::string(QUORVANE_CONTENT_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped tables, parsed the way the store parses a loaded file.
class AuthoredTables : public ::testing::Test
{
  protected:
    // A failed ASSERT inside Load leaves only that Load, so the remaining tables are still tried
    // and reported. GoogleTest then skips the test body, which lets the tests use tables without
    // checking them for null.
    void SetUp() override
    {
        DataTableExtension::RegisterDataRows(store);
        Load<DREntity>("Entity");
        Load<DRMusic>("Music");
        Load<DRScene>("Scene");
        Load<DRSound>("Sound");
        Load<DRUIForm>("UIForm");
        Load<DRUISound>("UISound");
        Load<DRLevel>("Level");
        Load<DRPlayer>("Player");
        Load<DRMonster>("Monster");
        Load<DREffect>("Effect");
        Load<DRBoss>("Boss");
        Load<DRBossSkill>("BossSkill");
        Load<DRStageProperty>("StageProperty");
        Load<DRFinery>("Finery");
    }

    // The one name picks the text file and names the table, which is why the tests can look a
    // table up both by row type and by a string such as "Entity". TRow has to be the row class
    // that fits that file.
    template <typename TRow> void Load(const std::string& name)
    {
        const std::string text = ReadContent("Assets/GameMain/DataTables/" + name + ".txt");
        ASSERT_FALSE(text.empty()) << name;
        std::string error;
        ASSERT_NE(store.CreateDataTableFromText<TRow>(name, text, &error), nullptr) << name << ": " << error;
    }

    // The result is passed on unchecked and the tests dereference it at once, so ask only for ids
    // the content is sure to hold; Has is the way to probe for a doubtful one.
    template <typename TRow> const TRow* Row(int id) const
    {
        return store.GetDataTable<TRow>()->GetDataRow(id);
    }

    // Takes the table by name instead of by type, so that lists of ids and references between
    // tables can be checked with plain values.
    bool Has(const char* table, int id) const { return store.GetDataTable(table)->HasDataRow(id); }

    // Declared first so that it exists before the store does and outlives it; the warning test
    // depends on lines logged while SetUp parses.
    Engine::LogCapture log;
    // Needed only to construct the store: in this fixture the text is handed over directly and the
    // loader is never pumped.
    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    // Must stay below loader and events, since members are built in declaration order and the
    // store is constructed from both.
    Framework::DataTableManager store{loader, events};
};

TEST_F(AuthoredTables, EveryTableLoadsWithoutAWarning)
{
    // One for each Load call in SetUp; a new table needs a Load line there and a higher number
    // here.
    EXPECT_EQ(store.Count(), 14);
    for (const Engine::LogLine& line : log.Lines())
    {
        // Relies on log levels being ordered by severity, so anything from Warning upwards fails
        // and prints its text.
        EXPECT_LT(line.Level, LogLevel::Warning) << line.Text;
    }
}

struct NamedId
{
    const char* Table;
    int Id;
};

TEST_F(AuthoredTables, EveryIdTheCodeNamesExists)
{
    // Kept by hand, so an id newly named in code is covered only once it is added here. The list
    // is not the full content of the tables: three Finery rows appear, for example, while that
    // table has seven.
    const NamedId ids[] = {
        {"Player", 1},
        {"Monster", 10001},
        {"Monster", 10002},
        {"Monster", 10003},
        {"Monster", 10004},
        {"Monster", 10005},
        {"Monster", 10006},
        {"Monster", 10011},
        {"Boss", 10007},
        {"Boss", 10008},
        {"Boss", 10009},
        {"Boss", 10010},
        {"BossSkill", 20001},
        {"BossSkill", 20002},
        {"BossSkill", 20003},
        {"BossSkill", 20004},
        {"StageProperty", 30001},
        {"StageProperty", 30002},
        {"StageProperty", 30003},
        {"StageProperty", 30004},
        {"Effect", 24},
        {"Entity", 4},
        {"Entity", 24},
        {"Entity", 25},
        {"Entity", 27},
        {"Level", 9001},
        {"Level", 9002},
        {"Level", 9003},
        {"Level", 9004},
        {"Level", 9005},
        {"Level", 9006},
        {"Level", 9007},
        {"Level", 9008},
        {"Level", 9009},
        {"Level", 9010},
        {"Scene", 1},
        {"Scene", 3},
        {"Music", 1},
        {"Music", 2},
        {"Sound", 1},
        {"Sound", 2},
        {"Sound", 3},
        {"Sound", 4},
        {"Sound", 5},
        {"Sound", 6},
        {"Sound", 8},
        {"Sound", 10},
        {"Sound", 11},
        {"Sound", 12},
        {"Sound", 13},
        {"Sound", 14},
        {"Sound", 16},
        {"Sound", 17},
        {"Sound", 18},
        {"Sound", 23},
        {"UISound", 1},
        {"UIForm", 1},
        {"UIForm", 2},
        {"UIForm", 3},
        {"UIForm", 4},
        {"UIForm", 5},
        {"UIForm", 6},
        {"UIForm", 7},
        {"UIForm", 8},
        {"Finery", 45001},
        {"Finery", 45006},
        {"Finery", 45007},
    };
    for (const NamedId& id : ids)
    {
        // EXPECT rather than ASSERT, so one run reports all the missing ids together.
        EXPECT_TRUE(Has(id.Table, id.Id)) << id.Table << " " << id.Id;
    }
}

// References between tables are plain numbers that parsing alone does not prove valid. Each loop
// takes the rows of one table and looks their ids up in the tables they point to, printing the id
// of the row at fault.
TEST_F(AuthoredTables, EveryRowReferenceLeadsToARow)
{
    const DRPlayer* player = Row<DRPlayer>(1);
    EXPECT_TRUE(Has("Entity", player->TypeId()));
    EXPECT_EQ(player->Camp(), CampType::Player);
    for (const DRMonster* monster : store.GetDataTable<DRMonster>()->GetAllDataRows())
    {
        EXPECT_TRUE(Has("Entity", monster->TypeId())) << monster->Id();
        EXPECT_EQ(monster->Camp(), CampType::Enemy) << monster->Id();
        EXPECT_FALSE(monster->Name().empty()) << monster->Id();
        EXPECT_FALSE(monster->HeadName().empty()) << monster->Id();
    }
    for (const DRBoss* boss : store.GetDataTable<DRBoss>()->GetAllDataRows())
    {
        EXPECT_TRUE(Has("Entity", boss->TypeId())) << boss->Id();
        // SkillType and StagePropertyType are used here directly as row ids of the BossSkill and
        // StageProperty tables.
        EXPECT_TRUE(Has("BossSkill", boss->SkillType())) << boss->Id();
        EXPECT_TRUE(Has("StageProperty", boss->StagePropertyType())) << boss->Id();
        EXPECT_TRUE(Has("Sound", boss->ToolTipSoundId())) << boss->Id();
        EXPECT_EQ(boss->Camp(), CampType::Enemy) << boss->Id();
        EXPECT_FALSE(boss->Tooltip().empty()) << boss->Id();
    }
    for (const DRBossSkill* skill : store.GetDataTable<DRBossSkill>()->GetAllDataRows())
    {
        EXPECT_TRUE(Has("Entity", skill->EntityId())) << skill->Id();
        EXPECT_TRUE(Has("Sound", skill->SoundId())) << skill->Id();
        EXPECT_GT(skill->SkillTime(), 0.0f) << skill->Id();
    }
    for (const DRStageProperty* pickup : store.GetDataTable<DRStageProperty>()->GetAllDataRows())
    {
        EXPECT_TRUE(Has("Entity", pickup->TypeId())) << pickup->Id();
        // Despite its name, EffectId leads into the BossSkill table and not into Effect.
        EXPECT_TRUE(Has("BossSkill", pickup->EffectId())) << pickup->Id();
        // A pickup row carries the bonus of its own id.
        EXPECT_EQ(ToValue(pickup->StagePropertyType()), pickup->Id());
    }
    for (const DREffect* effect : store.GetDataTable<DREffect>()->GetAllDataRows())
    {
        // An effect has no separate entity column to follow: its own id must also be an Entity
        // row. Effect 24, for instance, needs Entity 24.
        EXPECT_TRUE(Has("Entity", effect->Id())) << effect->Id();
    }
    for (const DRScene* scene : store.GetDataTable<DRScene>()->GetAllDataRows())
    {
        // Zero stands for a scene without music and is the one value allowed to have no Music row.
        EXPECT_TRUE(scene->BackgroundMusicId() == 0 || Has("Music", scene->BackgroundMusicId()))
            << scene->Id();
    }
    // Scenes 1 and 3 are the rows that DefaultConfig gives as Scene.Menu and Scene.Main, so the
    // menu has music 1 and the main scene music 2.
    EXPECT_EQ(Row<DRScene>(1)->BackgroundMusicId(), 1);
    EXPECT_EQ(Row<DRScene>(3)->BackgroundMusicId(), 2);
}

TEST_F(AuthoredTables, TheBossSkillsCarryTheirOwnKindAndTheSpeedBossIsTheOneTheSlowDownReaches)
{
    for (int id = 20001; id <= 20004; ++id)
    {
        // The enum value and the row id are the same number, so renumbering either side alone
        // breaks the match.
        EXPECT_EQ(ToValue(Row<DRBossSkill>(id)->BossSkillType()), id);
    }
    // Counted because the check inside the loop would pass unnoticed if no boss had skill 20004.
    int speedBosses = 0;
    for (const DRBoss* boss : store.GetDataTable<DRBoss>()->GetAllDataRows())
    {
        if (boss->SkillType() == 20004)
        {
            ++speedBosses;
            // On a boss row this is a plain int, while a pickup row returns the enum, hence
            // ToValue on the other side of the comparison.
            EXPECT_EQ(boss->StagePropertyType(), ToValue(StagePropertyType::SlowDownMoveSpeedPercent300));
        }
    }
    EXPECT_EQ(speedBosses, 1);
}

TEST_F(AuthoredTables, LevelsCountExactlyTheEnemiesTheySpawn)
{
    for (const DRLevel* level : store.GetDataTable<DRLevel>()->GetAllDataRows())
    {
        // Ten separate columns make up what a level spawns. MonsterCount must equal their sum plus
        // AircraftCount: with three of Enemy10001, one of Boss10001 and one aircraft it has to be
        // 5, and 5 - 1 gives the 4 spawned.
        const int spawned = level->Enemy10001Count() + level->Enemy10002Count() + level->Enemy10003Count() +
                            level->Enemy10004Count() + level->Enemy10005Count() + level->Enemy10006Count() +
                            level->Boss10001Count() + level->Boss10002Count() + level->Boss10003Count() +
                            level->Boss10004Count();
        EXPECT_EQ(level->MonsterCount() - level->AircraftCount(), spawned) << level->Id();
        // Strictly more than 60, so a level of exactly 60 fails.
        EXPECT_GT(level->MaxTime(), 60.0f) << level->Id();
    }
}

TEST_F(AuthoredTables, TheFirstLevelIsGentleAndTheLastOneAFullFight)
{
    const DRLevel* first = Row<DRLevel>(9001);
    // MonsterCount takes in the aircraft as well, so the limit of 4 covers both together.
    EXPECT_LE(first->MonsterCount(), 4);
    EXPECT_GE(first->MaxTime(), 120.0f);
    EXPECT_EQ(first->Boss10001Count() + first->Boss10002Count() + first->Boss10003Count() +
                  first->Boss10004Count(),
              0);

    const DRLevel* last = Row<DRLevel>(9010);
    for (int count :
         {last->Enemy10001Count(), last->Enemy10002Count(), last->Enemy10003Count(), last->Enemy10004Count(),
          last->Enemy10005Count(), last->Enemy10006Count(), last->Boss10001Count(), last->Boss10002Count(),
          last->Boss10003Count(), last->Boss10004Count()})
    {
        // At least one of each of the ten kinds. The counting rule of the test above then puts the
        // spawned total at 10 or more, well over the 2 that the halving below needs.
        EXPECT_GE(count, 1);
    }
    // The survival game's wave size: halving it must leave at least one enemy.
    EXPECT_GE(last->MonsterCount() - last->AircraftCount(), 2);
}

TEST_F(AuthoredTables, TheDefaultOutfitHasTheLowestIdAndTheVideoOutfitsCostNoCoins)
{
    const auto* finery = store.GetDataTable<DRFinery>();
    // The default outfit is found as the row with the smallest id, so a new outfit numbered below
    // 45001 would take its place.
    EXPECT_EQ(finery->GetMinIdDataRow()->Id(), 45001);
    // An exact count: adding or removing an outfit means changing this number too.
    EXPECT_EQ(finery->Count(), 7);
    for (const DRFinery* outfit : finery->GetAllDataRows())
    {
        EXPECT_EQ(outfit->StoreItemType(), StoreItemType::Finery) << outfit->Id();
        EXPECT_FALSE(outfit->TextureName().empty()) << outfit->Id();
        EXPECT_FALSE(outfit->MetallicTextureName().empty()) << outfit->Id();
        EXPECT_FALSE(outfit->SpriteName().empty()) << outfit->Id();
    }
    // These two outfits must have a coin price of zero; a price entered in the table would fail
    // here.
    EXPECT_EQ(Row<DRFinery>(45006)->Coin(), 0);
    EXPECT_EQ(Row<DRFinery>(45007)->Coin(), 0);
}

TEST_F(AuthoredTables, FormRowsAreNamedAfterTheirIdsAndOpenOnce)
{
    // Ids 1 to 8 are cast straight to UIFormId, so row ids and enum values have to stay in step,
    // and a ninth form needs a higher bound.
    for (int id = 1; id <= 8; ++id)
    {
        const DRUIForm* form = Row<DRUIForm>(id);
        EXPECT_EQ(form->AssetName(), Name(static_cast<UIFormId>(id)));
        EXPECT_FALSE(form->AllowMultiInstance()) << id;
        EXPECT_FALSE(form->UIGroupName().empty()) << id;
    }
    EXPECT_EQ(Row<DRUIForm>(ToValue(UIFormId::LevelForm))->UIGroupName(), "Default");
}

TEST_F(AuthoredTables, TheHitSparkIsShortLived)
{
    // Accepts 0.25 to 0.75, leaving room to tune the effect without touching the test.
    EXPECT_NEAR(Row<DREffect>(24)->SurvivalTime(), 0.5f, 0.25f);
}

// Serves asset paths from the content folder, on a later Pump like the real loader.
class ContentTextLoader : public Framework::ITextLoader
{
  public:
    // Only queues the request. Neither callback runs before Pump, so a caller can't count on a
    // result when this returns.
    void LoadText(const std::string& assetPath, std::function<void(std::string_view)> onSuccess,
                  std::function<void(std::string_view)> onFailure) override
    {
        m_Pending.push_back({assetPath, std::move(onSuccess), std::move(onFailure)});
    }

    void Pump()
    {
        // The queue is emptied before any callback runs. A callback that asks for another file
        // therefore adds to a fresh list, which waits for the next Pump, and can't disturb the
        // list being walked.
        for (Request& request : std::exchange(m_Pending, {}))
        {
            const std::string text = ReadContent(request.AssetPath);
            // A missing file and an empty one look alike here, and both take the failure path.
            if (text.empty())
            {
                request.OnFailure("missing or empty");
            }
            else
            {
                request.OnSuccess(text);
            }
        }
    }

  private:
    struct Request
    {
        // An owned copy, because the caller's string may be gone by the time Pump reads the file.
        std::string AssetPath;
        std::function<void(std::string_view)> OnSuccess;
        std::function<void(std::string_view)> OnFailure;
    };
    std::vector<Request> m_Pending;
};

TEST(AuthoredTableFiles, ThePreloadListLoadsByNameFromTheTableFolder)
{
    Engine::LogCapture log;
    ContentTextLoader loader;
    Framework::EventManager events;
    Framework::DataTableManager store{loader, events};
    DataTableExtension::RegisterDataRows(store);
    for (const char* name : {"Entity", "Music", "Scene", "Sound", "UIForm", "UISound", "Level", "Player",
                             "Monster", "Effect", "Boss", "BossSkill", "StageProperty", "Finery"})
    {
        // True means only that the request was accepted; whether the file parsed shows after Pump,
        // in the table count and the log.
        EXPECT_TRUE(DataTableExtension::LoadDataTable(store, name)) << name;
    }
    loader.Pump();
    events.Update(0.0f, 0.0f);
    EXPECT_EQ(store.Count(), 14);
    for (const Engine::LogLine& line : log.Lines())
    {
        EXPECT_LT(line.Level, LogLevel::Warning) << line.Text;
    }
}

TEST(DefaultConfig, NamesTheMenuAndTheMainSceneRows)
{
    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    Framework::ConfigManager config{loader, events};
    // The text goes directly to the parser, so the loader has nothing to serve and no event update
    // is needed.
    ASSERT_TRUE(config.ParseConfig(ReadContent("Assets/GameMain/Configs/DefaultConfig.txt")));
    EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
    EXPECT_EQ(config.GetInt("Scene.Main"), 3);
}
} // namespace
