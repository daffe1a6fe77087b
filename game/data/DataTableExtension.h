#pragma once

#include "engine/core/Object.h"

#include <string_view>
#include <vector>

namespace Framework
{
class DataTableManager;
}

namespace Quorvane
{
// The game's side of the data table store: which row type a table name selects, where its file
// lives, and how a row line splits into columns.
//
// A table name is a plain name ("Level") or a name and a variant joined by one underscore
// ("Level_Hard"); the part before the underscore selects the row type registered as
// "Quorvane.DR" + that part, and the whole name is both the table's name and its asset name.
class DataTableExtension
{
  public:
    static constexpr std::string_view DataRowClassPrefixName = "Quorvane.DR";
    static constexpr char ColumnSplit = '\t';

    // Registers every row type of the game under its class name ("Quorvane.DRLevel", ...). Call once
    // at start-up, before the first LoadDataTable.
    static void RegisterDataRows(Framework::DataTableManager& dataTableManager);

    // Asks the store to load "Assets/GameMain/DataTables/{name}.txt"; the store answers later with its
    // load success or failure event carrying userData. An empty name, a name with more than one
    // underscore or a name whose row type is unknown is logged as a warning and nothing is loaded
    // (false; no event follows).
    static bool LoadDataTable(Framework::DataTableManager& dataTableManager, std::string_view dataTableName,
                              Engine::UserData userData = {});

    // Columns split at every tab, empty ones kept; the views point into rowText.
    static std::vector<std::string_view> SplitDataRow(std::string_view rowText);
};
} // namespace Quorvane
