#pragma once

#include "framework/datatable/IDataRow.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Framework
{
class DataTableManager;

// Outcome of reading a table's text. On failure ErrorMessage is one of the store's fixed messages
// and LineNumber the 1-based line that caused it.
struct DataTableParseResult
{
    bool Ok = true;
    std::string ErrorMessage;
    int LineNumber = 0;
};

// The untyped side of a data table: its name, row type and the text format. A table is made and
// filled by the DataTableManager, which owns it; see DataTable<TRow> for the typed reads.
//
// Text format: lines end at CR LF, LF or CR; empty lines and lines starting with '#' are skipped;
// every other line is one row, parsed by a fresh row's ParseDataRow. Row ids are unique. A row that
// does not parse, or a duplicate id, fails the whole table and leaves it empty.
class DataTableBase
{
  public:
    DataTableBase(std::string name, std::type_index rowType) : m_Name(std::move(name)), m_RowType(rowType) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    // The table's full name, such as "Level" or "Level_Hard".
    const std::string& Name() const { return m_Name; }
    std::type_index RowType() const { return m_RowType; }

    virtual int Count() const = 0;
    virtual bool HasDataRow(int id) const = 0;
    // The row with that id, or nullptr.
    virtual const IDataRow* GetDataRowBase(int id) const = 0;

  protected:
    virtual std::unique_ptr<IDataRow> CreateDataRow() const = 0;
    virtual void AddDataRow(std::unique_ptr<IDataRow> row) = 0;
    virtual void RemoveAllDataRows() = 0;

  private:
    friend class DataTableManager;
    DataTableParseResult ParseText(std::string_view text);

    std::string m_Name;
    std::type_index m_RowType;
};
} // namespace Framework
