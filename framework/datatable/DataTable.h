#pragma once

#include "framework/datatable/DataTableBase.h"

#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Framework
{
// A data table of one row type, read by row id. Owned by the DataTableManager; its rows and the
// pointers it hands out stay valid until the table is destroyed (for the game's tables: the whole
// process).
template <typename TRow> class DataTable final : public DataTableBase
{
    static_assert(std::is_base_of_v<IDataRow, TRow>, "Data table rows derive from IDataRow.");
    static_assert(std::is_default_constructible_v<TRow>, "Data table rows are made empty, then parsed.");

  public:
    explicit DataTable(std::string name) : DataTableBase(std::move(name), typeid(TRow)) {}

    int Count() const override { return static_cast<int>(m_List.size()); }
    bool HasDataRow(int id) const override { return m_ById.contains(id); }
    const IDataRow* GetDataRowBase(int id) const override { return GetDataRow(id); }

    // The row with that id, or nullptr.
    const TRow* GetDataRow(int id) const
    {
        auto it = m_ById.find(id);
        return it == m_ById.end() ? nullptr : it->second;
    }

    // Every row, in file order.
    std::span<const TRow* const> GetAllDataRows() const { return m_List; }

    // The row with the lowest id, or nullptr for an empty table.
    const TRow* GetMinIdDataRow() const { return m_MinIdRow; }

  protected:
    std::unique_ptr<IDataRow> CreateDataRow() const override { return std::make_unique<TRow>(); }

    void AddDataRow(std::unique_ptr<IDataRow> row) override
    {
        TRow* typed = static_cast<TRow*>(row.release());
        m_Rows.emplace_back(typed);
        m_List.push_back(typed);
        m_ById.emplace(typed->Id(), typed);
        if (m_MinIdRow == nullptr || typed->Id() < m_MinIdRow->Id())
        {
            m_MinIdRow = typed;
        }
    }

    void RemoveAllDataRows() override
    {
        m_ById.clear();
        m_List.clear();
        m_Rows.clear();
        m_MinIdRow = nullptr;
    }

  private:
    std::vector<std::unique_ptr<TRow>> m_Rows;
    std::vector<const TRow*> m_List;
    std::unordered_map<int, const TRow*> m_ById;
    const TRow* m_MinIdRow = nullptr;
};
} // namespace Framework
