#pragma once

#include <string_view>

namespace Framework
{
// One row of a data table. Rows are made by their table, filled once by ParseDataRow from one line
// of the table's text, and then read-only; they belong to the table store for the process (until
// their table is destroyed).
class IDataRow
{
  public:
    virtual ~IDataRow() = default;
    virtual int Id() const = 0;
    // Fills the row from one line (columns split at tabs, see DataRowText). Throws std::exception with
    // a message naming the bad column on data that does not parse or on too few columns.
    virtual void ParseDataRow(std::string_view rowText) = 0;
};
} // namespace Framework
