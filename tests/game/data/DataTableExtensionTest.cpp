/*
 * Checks how a table name is turned into a row type and an asset path, how rows are fetched from
 * loaded tables and how a line is split into columns. The fixture registers the row types and
 * subscribes a listener before any load; a test then supplies text, requests the table and calls
 * Complete before looking at tables or events.
 */
#include "game/data/DataTableExtension.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "game/data/DRBoss.h"
#include "game/data/DRLevel.h"
#include "game/data/DataTableUtility.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Quorvane;
using Engine::LogLevel;

// Has no content because only its address counts: it goes in as user data and must come back as
// the same pointer.
struct Requester : Engine::Object
{
};

struct SuccessListener : Engine::Object
{
    void OnSuccess(Engine::Object* /*sender*/, const Framework::GameEventArgs& e)
    {
        // The cast holds because this handler is subscribed to that one event id only.
        const auto& args = static_cast<const Framework::LoadDataTableSuccessEventArgs&>(e);
        Loaded.push_back(args.DataTableName + "|" + args.DataTableAssetName);
        UserData = args.UserData.Get();
    }
    std::vector<std::string> Loaded;
    Engine::Object* UserData = nullptr;
};

class GameDataTables : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        DataTableExtension::RegisterDataRows(store);
        events.Subscribe(Framework::LoadDataTableSuccessEventArgs::EventId,
                         Framework::EventHandler::Bind<&SuccessListener::OnSuccess>(&listener));
    }

    // Serves the queued texts first and updates the events second, so that the listener has its
    // notice when this returns.
    void Complete()
    {
        loader.Pump();
        events.Update(0.0f, 0.0f);
    }

    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    Framework::DataTableManager store{loader, events};
    SuccessListener listener;
    Requester requester;
    Engine::LogCapture log;
};

TEST_F(GameDataTables, EveryRowTypeIsRegisteredUnderItsClassName)
{
    for (const char* name : {"Entity", "Music", "Scene", "Sound", "UIForm", "UISound", "Level", "Player",
                             "Monster", "Effect", "Boss", "BossSkill", "StageProperty", "Finery"})
    {
        // The table name gains a prefix to become a class name: "Entity" is looked up as
        // "Quorvane.DREntity".
        EXPECT_NE(store.RowTypes().Find(std::string("Quorvane.DR") + name), nullptr) << name;
    }
    EXPECT_EQ(store.RowTypes().Count(), 14);
    EXPECT_EQ(store.RowTypes().Find<DRLevel>()->ClassName, "Quorvane.DRLevel");
}

TEST_F(GameDataTables, AVariantNameLoadsTheRowTypeOfItsFirstPartFromTheAssetOfTheWholeName)
{
    // The underscore divides the name: "Level" selects DRLevel, while the whole "Level_Hard" names
    // both the file and the table.
    loader.SetText("Assets/GameMain/DataTables/Level_Hard.txt",
                   "\t9001\t\t60\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\n");
    ASSERT_TRUE(DataTableExtension::LoadDataTable(store, "Level_Hard", &requester));
    Complete();

    // A variant is fetched with its full name next to the row type.
    const auto* table = store.GetDataTable<DRLevel>("Level_Hard");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 1);
    EXPECT_EQ(listener.Loaded,
              std::vector<std::string>{"Level_Hard|Assets/GameMain/DataTables/Level_Hard.txt"});
    EXPECT_EQ(listener.UserData, &requester);
}

struct RefusedName
{
    const char* Name;
    const char* Warning;
};

TEST_F(GameDataTables, RefusedNamesAreWarnedAboutAndLoadNothing)
{
    // One underscore is allowed, so three parts make the name invalid. For an unknown type the
    // warning names the first part only, which is why "Weapon" and "Weapon_Hard" give the same
    // text.
    const RefusedName cases[] = {
        {"", "Data table name is invalid."},
        {"Level_Hard_Extra", "Data table name is invalid."},
        {"Weapon", "Can not get data row type with class name 'Quorvane.DRWeapon'."},
        {"Weapon_Hard", "Can not get data row type with class name 'Quorvane.DRWeapon'."},
        {"StoreItemBase", "Can not get data row type with class name 'Quorvane.DRStoreItemBase'."},
    };
    for (const RefusedName& c : cases)
    {
        // Without this, lines from earlier cases would add to the counts below.
        log.Clear();
        EXPECT_FALSE(DataTableExtension::LoadDataTable(store, c.Name)) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Warning, c.Warning), 1) << c.Name;
        EXPECT_EQ(log.Lines().size(), 1u) << c.Name;
    }
    EXPECT_EQ(loader.PendingCount(), 0);
}

TEST_F(GameDataTables, GetDataFindsARowOfTheLoadedTableOrNothing)
{
    // No table has been loaded yet, and the lookup answers with null instead of failing. The last
    // two checks cover a missing row in a loaded table and a row type whose table was not loaded.
    EXPECT_EQ(DataTableUtility::GetData<DRLevel>(store, 9001), nullptr);

    loader.SetText("Assets/GameMain/DataTables/Level.txt",
                   "\t9001\t\t60\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\n");
    ASSERT_TRUE(DataTableExtension::LoadDataTable(store, "Level"));
    Complete();

    const DRLevel* level = DataTableUtility::GetData<DRLevel>(store, 9001);
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->MaxTime(), 60.0f);
    EXPECT_EQ(DataTableUtility::GetData<DRLevel>(store, 9002), nullptr);
    EXPECT_EQ(DataTableUtility::GetData<DRBoss>(store, 10007), nullptr);
}

TEST(SplitDataRow, KeepsEmptyColumnsAndTrimsNothing)
{
    // Four tabs give five columns: the leading and trailing tabs each leave an empty one at the
    // end, and the spaces around "a" stay.
    const auto columns = DataTableExtension::SplitDataRow("\t1\t\t a \t");
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0], "");
    EXPECT_EQ(columns[1], "1");
    EXPECT_EQ(columns[2], "");
    EXPECT_EQ(columns[3], " a ");
    EXPECT_EQ(columns[4], "");
}
} // namespace
