/*
 * Checks the text format of data tables from single values up to whole tables. A list of named
 * cases is run through one parameterized test, which builds a table from text and compares either
 * its rows or the exact error and line number. Further tests cover splitting and value parsing
 * alone, where bad input throws, and the lookups on a finished table. The row type reads its
 * columns through the same parsing functions, so their exceptions become the messages that the
 * cases expect.
 */
#include "engine/core/Log.h"
#include "framework/datatable/DataRowText.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Framework::DataRowText;

// Shaped like the game's sound rows: id in column 1, comment in 2, data from 3.
struct DRTestSound final : Framework::IDataRow
{
    int Id() const override { return m_Id; }
    void ParseDataRow(std::string_view rowText) override
    {
        // Columns are read from left to right and the first bad one throws, so the message names
        // the lowest faulty column of those read.
        const auto columns = DataRowText::Split(rowText);
        m_Id = DataRowText::Int(columns, 1);
        AssetName = DataRowText::String(columns, 3);
        Priority = DataRowText::Int(columns, 4);
        Loop = DataRowText::Bool(columns, 5);
        Volume = DataRowText::Float(columns, 6);
    }

    int m_Id = 0;
    std::string AssetName;
    int Priority = 0;
    bool Loop = false;
    float Volume = 0.0f;
};

// One text with its expected outcome. An empty Error marks a case that must succeed, and the test
// picks its branch by that.
struct TableCase
{
    const char* Name;
    std::string Text;
    // On success: the row ids in file order and each row's Loop.
    std::vector<int> Ids;
    std::vector<bool> Loops;
    // On failure: the exact message and the line it names.
    std::string Error;
    int Line = 0;
};

// Test names and failures show the case by its name rather than its bytes.
void PrintTo(const TableCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The message quotes the whole row with its tabs, so a case has to pass the same row text here as
// in its table.
std::string ParseError(const std::string& row, const std::string& exception)
{
    return "Can not parse data table 'Sound' at '" + row + "' with exception '" + exception + "'.";
}

// Leaves Error empty, which makes the test expect a table.
TableCase Reads(const char* name, std::string text, std::vector<int> ids, std::vector<bool> loops)
{
    return TableCase{name, std::move(text), std::move(ids), std::move(loops), "", 0};
}

TableCase Fails(const char* name, std::string text, std::string error, int line)
{
    return TableCase{name, std::move(text), {}, {}, std::move(error), line};
}

const std::vector<TableCase> s_Cases = {
    Reads("a comment line with tab-separated columns is skipped",
          "#\tId\t\tAssetName\tPriority\tLoop\tVolume\n"
          "#\t1\t\tClick\t5\tTrue\t1\n"
          "\t2\t\tClick\t5\tFalse\t0.5\n",
          {2}, {false}),
    Reads("an empty column 2 with data from column 3 parses", "\t1\t\tClick\t5\tTrue\t0.5", {1}, {true}),
    Fails("data shifted to start at column 2 fails", "\t1\tClick\t5\tTrue\t0.5",
          ParseError("\t1\tClick\t5\tTrue\t0.5", "Column 4: 'True' is not an int."), 1),
    Reads("true in any letter case is a bool",
          "\t1\t\tA\t5\ttRuE\t1\n\t2\t\tB\t5\tFALSE\t1\n\t3\t\tC\t5\ttrue\t1", {1, 2, 3},
          {true, false, true}),
    Fails("the digit 1 is not a bool", "\t1\t\tA\t5\t1\t1",
          ParseError("\t1\t\tA\t5\t1\t1", "Column 5: '1' is not a bool."), 1),
    Fails("a duplicate id fails the table", "\t7\t\tA\t5\tTrue\t1\n\n\t7\t\tB\t5\tTrue\t1\n",
          "Already exist '7' in data table 'Sound'.", 3),
    Fails("too few columns fail the row", "\t1\t\tA\t5\tTrue\t1\n\t2\t\tA\t5\tTrue",
          ParseError("\t2\t\tA\t5\tTrue", "Column 6 is missing; the row has 6 columns."), 2),
    Fails("a float uses the point and nothing else", "\t1\t\tA\t5\tTrue\t0,5",
          ParseError("\t1\t\tA\t5\tTrue\t0,5", "Column 6: '0,5' is not a float."), 1),
    Reads("extra columns are ignored", "\t1\t\tA\t5\tTrue\t1\textra\t\tmore", {1}, {true}),
    Reads("LF line endings", "\t1\t\tA\t5\tTrue\t1\n\t2\t\tB\t5\tFalse\t1\n", {1, 2}, {true, false}),
    Reads("CR line endings", "\t1\t\tA\t5\tTrue\t1\r\t2\t\tB\t5\tFalse\t1\r", {1, 2}, {true, false}),
    Reads("CR LF line endings with empty lines", "\r\n\t1\t\tA\t5\tTrue\t1\r\n\r\n\t2\t\tB\t5\tFalse\t1\r\n",
          {1, 2}, {true, false}),
    Fails("line numbers count every kind of line ending",
          "\t1\t\tA\t5\tTrue\t1\r\n#\r\t2\t\tA\t5\tTrue\t1\n\t2\t\tA\t5\tTrue\t1",
          "Already exist '2' in data table 'Sound'.", 4),
    Reads("an empty text makes an empty table", "", {}, {}),
};

// Adds nothing of its own; it only ties the parameter type to the test below.
class DataTableFormat : public ::testing::TestWithParam<TableCase>
{
};

TEST_P(DataTableFormat, ReadsRowsOrFailsWithTheExactMessage)
{
    const TableCase& c = GetParam();
    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    Framework::DataTableManager store(loader, events);
    Engine::LogCapture log;

    std::string error;
    const auto* table = store.CreateDataTableFromText<DRTestSound>("Sound", c.Text, &error);

    if (c.Error.empty())
    {
        ASSERT_NE(table, nullptr) << error;
        std::vector<int> ids;
        std::vector<bool> loops;
        // Rows are gathered in the order the table returns them, so the comparison also checks
        // that file order is kept.
        for (const DRTestSound* row : table->GetAllDataRows())
        {
            ids.push_back(row->Id());
            loops.push_back(row->Loop);
        }
        EXPECT_EQ(ids, c.Ids);
        EXPECT_EQ(loops, c.Loops);
        // A good table must load without a single log line.
        EXPECT_TRUE(log.Lines().empty());
    }
    else
    {
        EXPECT_EQ(table, nullptr);
        EXPECT_EQ(error, c.Error);
        EXPECT_FALSE(store.HasDataTable("Sound"));
        // The returned error has neither file nor line; the log adds both, and a table made from a
        // string has "(text)" as its file.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                            c.Error + " (file '(text)', line " + std::to_string(c.Line) + ")"),
                  1);
    }
}

// Turns each case name into a test name, as in "LF line endings" to "LF_line_endings". GoogleTest
// needs these to be unique, so two case names must not differ only in spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, DataTableFormat, ::testing::ValuesIn(s_Cases),
                         [](const ::testing::TestParamInfo<TableCase>& info)
                         {
                             std::string name;
                             for (const char* p = info.param.Name; *p != '\0'; ++p)
                             {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can have.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(DataRowText, SplitKeepsEmptyColumnsAndTrimsNothing)
{
    // The four tabs give five columns: the last tab opens an empty one, and the spaces around "a"
    // stay.
    const std::vector<std::string_view> expected{"", "1", "", " a ", ""};
    EXPECT_EQ(DataRowText::Split("\t1\t\t a \t"), expected);
    // An empty text is one empty column, not zero columns.
    EXPECT_EQ(DataRowText::Split(""), std::vector<std::string_view>{""});
}

TEST(DataRowText, ValuesReadWithInvariantRules)
{
    EXPECT_EQ(DataRowText::ParseInt("-42"), -42);
    EXPECT_EQ(DataRowText::ParseInt("+7"), 7);
    EXPECT_FLOAT_EQ(DataRowText::ParseFloat("0.25"), 0.25f);
    EXPECT_FLOAT_EQ(DataRowText::ParseFloat("-3"), -3.0f);
    EXPECT_TRUE(DataRowText::ParseBool("TRUE"));
    EXPECT_FALSE(DataRowText::ParseBool("false"));
    // The whole text must be a decimal int that fits: spaces, a fraction, a hex prefix, two signs
    // and a value beyond the int range all throw.
    for (const char* bad : {"", " 1", "1 ", "1.5", "0x10", "99999999999", "+-1"})
    {
        EXPECT_THROW(DataRowText::ParseInt(bad), std::exception) << bad;
    }
    // "inf" and "nan" are refused here, though the C library's strtof would take them.
    for (const char* bad : {"", "1,5", "inf", "nan", "1.5f", " 1"})
    {
        EXPECT_THROW(DataRowText::ParseFloat(bad), std::exception) << bad;
    }
    for (const char* bad : {"1", "0", "yes", " True", "Truee"})
    {
        EXPECT_THROW(DataRowText::ParseBool(bad), std::exception) << bad;
    }
}

TEST(DataTable, ReadsRowsByIdInFileOrderAndByLowestId)
{
    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    Framework::DataTableManager store(loader, events);
    // The ids come as 30, 10, 20, so the first row in the file and the row with the lowest id are
    // different ones.
    const auto* table = store.CreateDataTableFromText<DRTestSound>(
        "Sound", "\t30\t\tC\t1\tTrue\t1\n\t10\t\tA\t2\tFalse\t0.5\n"
                 "\t20\t\tB\t3\tTrue\t0.25\n");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 3);
    EXPECT_TRUE(table->HasDataRow(20));
    EXPECT_FALSE(table->HasDataRow(40));
    EXPECT_EQ(table->GetDataRow(40), nullptr);
    ASSERT_NE(table->GetDataRow(10), nullptr);
    EXPECT_EQ(table->GetDataRow(10)->AssetName, "A");
    EXPECT_FLOAT_EQ(table->GetDataRow(20)->Volume, 0.25f);
    EXPECT_EQ(table->GetMinIdDataRow()->Id(), 10);
    EXPECT_EQ(table->GetAllDataRows().front()->Id(), 30);

    // The lookup by type and the one by name lead to the same table, and destroying it by name
    // ends both.
    EXPECT_EQ(store.GetDataTable<DRTestSound>(), table);
    EXPECT_EQ(store.GetDataTable("Sound"), table);
    EXPECT_TRUE(store.DestroyDataTable("Sound"));
    EXPECT_FALSE(store.HasDataTable<DRTestSound>());
    EXPECT_FALSE(store.DestroyDataTable("Sound"));
}
} // namespace
