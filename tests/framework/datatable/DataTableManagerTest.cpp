/*
 * Checks how data tables are loaded from assets and how the outcome is announced. A request names
 * a row class, a table and an asset; the loader's Pump completes it, the store parses the text and
 * queues a success or failure event, and the event manager's Update delivers that to the listener.
 * Requests that are wrong from the start return false with a warning and raise no event. The
 * fixture registers the row class by name and subscribes the listener before each test.
 */
#include "framework/datatable/DataTableManager.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataRowText.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
using Framework::DataRowText;
using Framework::EventHandler;
using Framework::GameEventArgs;
using Framework::LoadDataTableFailureEventArgs;
using Framework::LoadDataTableSuccessEventArgs;

// A row such as "\t9001\t\t120" splits into "", "9001", "", "120", so the id is column 1 and the
// time column 3; the other columns are not read.
struct DRTestLevel final : Framework::IDataRow
{
    int Id() const override { return m_Id; }
    void ParseDataRow(std::string_view rowText) override
    {
        const auto columns = DataRowText::Split(rowText);
        m_Id = DataRowText::Int(columns, 1);
        Time = DataRowText::Float(columns, 3);
    }
    int m_Id = 0;
    float Time = 0.0f;
};

// Has no content: the tests only compare its address, to see that the user data of a request comes
// back in its event.
struct Requester : Engine::Object
{
};

// Hears the store's two load events and keeps copies of their fields.
struct LoadListener : Engine::Object
{
    void OnSuccess(Engine::Object* sender, const GameEventArgs& e)
    {
        // This cast and the one in OnFailure hold only while SetUp binds each handler to the id of
        // its own event type.
        const auto& args = static_cast<const LoadDataTableSuccessEventArgs&>(e);
        Sender = sender;
        Successes.push_back(args.DataTableName + "|" + args.DataTableAssetName);
        UserData = args.UserData.Get();
    }
    void OnFailure(Engine::Object* sender, const GameEventArgs& e)
    {
        const auto& args = static_cast<const LoadDataTableFailureEventArgs&>(e);
        Sender = sender;
        Failures.push_back(args.DataTableName + "|" + args.ErrorMessage);
        UserData = args.UserData.Get();
    }
    Engine::Object* Sender = nullptr;
    Engine::Object* UserData = nullptr;
    std::vector<std::string> Successes;
    std::vector<std::string> Failures;
};

class DataTableLoading : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        events.Subscribe(LoadDataTableSuccessEventArgs::EventId,
                         EventHandler::Bind<&LoadListener::OnSuccess>(&listener));
        events.Subscribe(LoadDataTableFailureEventArgs::EventId,
                         EventHandler::Bind<&LoadListener::OnFailure>(&listener));
        // The string form of LoadDataTable finds the row type by this name, so it must be
        // registered before a test asks for it.
        ASSERT_TRUE(store.RegisterDataRow<DRTestLevel>("Quorvane.DRLevel"));
    }

    // The store is constructed from the loader and the events, so it has to be declared after both
    // and is destroyed before them.
    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    Framework::DataTableManager store{loader, events};
    LoadListener listener;
    Requester requester;
};

TEST_F(DataTableLoading, ALoadedTableIsAnnouncedOnTheNextBusUpdate)
{
    loader.SetText("Assets/GameMain/DataTables/Level_Hard.txt", "\t9001\t\t120\n\t9002\t\t90\n");
    ASSERT_TRUE(store.LoadDataTable("Quorvane.DRLevel", "Level_Hard",
                                    "Assets/GameMain/DataTables/Level_Hard.txt",
                                    Engine::UserData(&requester)));
    EXPECT_TRUE(store.IsLoadingDataTable("Level_Hard"));
    loader.Pump();
    EXPECT_TRUE(listener.Successes.empty()); // queued
    events.Update(0, 0);

    EXPECT_EQ(listener.Successes,
              std::vector<std::string>{"Level_Hard|Assets/GameMain/DataTables/Level_Hard.txt"});
    EXPECT_EQ(listener.UserData, &requester);
    EXPECT_EQ(listener.Sender, &store);
    const auto* table = store.GetDataTable<DRTestLevel>("Level_Hard");
    ASSERT_NE(table, nullptr);
    // Asking by row type alone finds the table too, although it was loaded under the name
    // "Level_Hard".
    EXPECT_EQ(store.GetDataTable<DRTestLevel>(), table);
    EXPECT_FLOAT_EQ(table->GetDataRow(9002)->Time, 90.0f);
    EXPECT_FALSE(store.IsLoadingDataTable("Level_Hard"));
}

TEST_F(DataTableLoading, ATableThatDoesNotParseFailsWithItsMessageAndTheLineInTheLog)
{
    Engine::LogCapture log;
    loader.SetText("Assets/GameMain/DataTables/Level.txt", "# levels\n\t9001\t\t120\n\t9001\t\t90\n");
    store.LoadDataTable("Quorvane.DRLevel", "Level", "Assets/GameMain/DataTables/Level.txt",
                        Engine::UserData(&requester));
    loader.Pump();
    events.Update(0, 0);

    // The event carries the bare message; the file and the line are added only in the log.
    EXPECT_EQ(listener.Failures,
              std::vector<std::string>{"Level|Already exist '9001' in data table 'Level'."});
    EXPECT_EQ(listener.UserData, &requester);
    EXPECT_FALSE(store.HasDataTable("Level"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Already exist '9001' in data table 'Level'. (file "
                                                 "'Assets/GameMain/DataTables/Level.txt', line 3)"),
              1);
}

TEST_F(DataTableLoading, AnAssetThatCanNotBeReadFailsWithTheLoadersMessage)
{
    Engine::LogCapture log;
    // The row type is given as a template argument here, so no class name is looked up. The loader
    // was given no text for this path, and its message reaches the event unchanged.
    store.LoadDataTable<DRTestLevel>("Level", "Assets/GameMain/DataTables/Level.txt");
    loader.Pump();
    events.Update(0, 0);
    EXPECT_EQ(listener.Failures,
              std::vector<std::string>{"Level|Asset 'Assets/GameMain/DataTables/Level.txt' is not found."});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Assets/GameMain/DataTables/Level.txt"));
}

TEST_F(DataTableLoading, BadRequestsAreRefusedWithAWarningAndNoEvent)
{
    Engine::LogCapture log;
    EXPECT_FALSE(store.LoadDataTable("Quorvane.DRNothing", "Nothing", "a.txt"));
    EXPECT_FALSE(store.LoadDataTable("Quorvane.DRLevel", "", "a.txt"));
    // Accepted although the asset has no text: that would show only at Pump, which this test does
    // not call. The table thus stays in loading, and the same request below is refused.
    EXPECT_TRUE(store.LoadDataTable("Quorvane.DRLevel", "Level", "a.txt"));
    EXPECT_FALSE(store.LoadDataTable("Quorvane.DRLevel", "Level", "a.txt")); // still loading
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Can not get data row type with class name 'Quorvane.DRNothing'."),
              1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Data table name is invalid."), 1);
    // Of the four requests only the accepted one reached the loader.
    EXPECT_EQ(loader.PendingCount(), 1);
}

TEST(DataTableStore, ACompletionAfterTheStoreIsGoneIsDropped)
{
    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    loader.SetText("a.txt", "\t1\t\t1\n");
    {
        // The inner scope destroys the store while its load is still pending; the loader and the
        // events live on.
        Framework::DataTableManager store(loader, events);
        store.LoadDataTable<DRTestLevel>("Level", "a.txt");
    }
    loader.Pump();
    // Pump completed a load whose store is gone; an empty queue shows that it announced nothing.
    EXPECT_EQ(events.QueuedCount(), 0);
}
} // namespace
