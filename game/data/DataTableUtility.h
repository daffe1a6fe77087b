#pragma once

#include "framework/datatable/DataTableManager.h"

namespace Quorvane
{
// Row reads by id. The pointer stays valid as long as its table (for the game's tables: the whole
// process).
class DataTableUtility
{
  public:
    // The row with that id of the loaded table of row type TRow; nullptr when there is no such
    // table or row.
    template <typename TRow>
    static const TRow* GetData(const Framework::DataTableManager& dataTableManager, int id)
    {
        const Framework::DataTable<TRow>* table = dataTableManager.GetDataTable<TRow>();
        return table == nullptr ? nullptr : table->GetDataRow(id);
    }
};
} // namespace Quorvane
