/*
 * Times the parse of fourteen generated tab-separated tables of 200 rows each into a data table
 * manager. Names and texts are built once before the loop, so only parsing and storing are
 * measured. Each pass makes a fresh manager, fills it inside an allocation scope, then empties it
 * with the clock paused. The result is reported as rows per second and allocations per row.
 */
#include "bench/AllocCounter.h"
#include "framework/datatable/DataRowText.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ITextLoader.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace
{
constexpr int TableCount = 14;
constexpr int RowsPerTable = 200;

// Shaped like the sound rows: eight columns of every kind.
struct BenchRow final : Framework::IDataRow
{
    int Id() const override { return m_Id; }
    void ParseDataRow(std::string_view rowText) override
    {
        using Framework::DataRowText;
        // A row begins with a tab, so column 0 is empty and the id sits in column 1. Column 2
        // holds the "Row n of table t" text, which is not read; the fields therefore resume at 3.
        const auto columns = DataRowText::Split(rowText);
        m_Id = DataRowText::Int(columns, 1);
        AssetName = DataRowText::String(columns, 3);
        Priority = DataRowText::Int(columns, 4);
        Loop = DataRowText::Bool(columns, 5);
        Volume = DataRowText::Float(columns, 6);
        SpatialBlend = DataRowText::Float(columns, 7);
        MaxDistance = DataRowText::Float(columns, 8);
    }
    int m_Id = 0;
    std::string AssetName;
    int Priority = 0;
    bool Loop = false;
    float Volume = 0.0f;
    float SpatialBlend = 0.0f;
    float MaxDistance = 0.0f;
};

struct NoLoader : Framework::ITextLoader
{
    // Fails within the call and never runs the success callback. The benchmark hands over its text
    // directly, so the manager needs a loader only to be constructed.
    void LoadText(const std::string&, std::function<void(std::string_view)>,
                  std::function<void(std::string_view)> onFailure) override
    {
        onFailure("not used");
    }
};

std::string TableText(int table)
{
    std::string text = "#\tId\t\tAssetName\tPriority\tLoop\tVolume\tSpatialBlend\tMaxDistance\r\n";
    for (int row = 0; row < RowsPerTable; ++row)
    {
        // Row 1 of table 3 gets id 10001, asset Asset_3_10001, priority 1, loop False, blend 0.5
        // and distance 11. Ids run from 10000 to 10199, unique within a table but repeated across
        // tables.
        text += fmt::format("\t{0}\tRow {0} of table {1}\tAsset_{1}_{0}\t{2}\t{3}\t{4}\t{5}\t{6}\r\n",
                            10000 + row, table, row % 10, row % 2 == 0 ? "True" : "False", 0.5 + row * 0.001,
                            (row % 3) * 0.5, 10.0 + row);
    }
    return text;
}
} // namespace

// The start-up parse of the game's fourteen tables (text already in memory).
static void BM_LoadTables(benchmark::State& state)
{
    std::vector<std::string> names;
    std::vector<std::string> texts;
    for (int i = 0; i < TableCount; ++i)
    {
        names.push_back(fmt::format("Table{0}", i));
        texts.push_back(TableText(i));
    }
    NoLoader loader;
    Framework::EventManager events;
    std::uint64_t allocs = 0;
    for (auto _ : state)
    {
        Framework::DataTableManager store(loader, events);
        Bench::AllocationScope scope;
        for (int i = 0; i < TableCount; ++i)
        {
            if (store.CreateDataTableFromText<BenchRow>(names[i], texts[i]) == nullptr)
            {
                state.SkipWithError("a table did not parse");
            }
        }
        // Stopped before the tables are destroyed, so the count covers creation alone.
        allocs += scope.Stop();
        benchmark::DoNotOptimize(store.Count());
        state.PauseTiming();
        for (const std::string& name : names)
        {
            store.DestroyDataTable(name);
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * TableCount * RowsPerTable);
    // kAvgIterations divides by the passes and the code by 14 * 200 = 2800 rows: 5600 allocations
    // in a pass would show as 2.
    state.counters["allocs_per_row"] = benchmark::Counter(
        static_cast<double>(allocs) / (TableCount * RowsPerTable), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMicrosecond);
