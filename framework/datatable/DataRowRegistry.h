#pragma once

#include "framework/datatable/DataTable.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Framework
{
// A row type the data table store can build tables of.
struct DataRowType
{
    // The name the game knows the row type by, such as "Quorvane.DRLevel"; may be empty for a
    // type only ever named by its key.
    std::string ClassName;
    std::type_index Key = typeid(void);
    std::unique_ptr<DataTableBase> (*CreateTable)(std::string tableName) = nullptr;

    template <typename TRow> static DataRowType Of(std::string className = {})
    {
        return DataRowType{std::move(className), typeid(TRow), &MakeTable<TRow>};
    }

  private:
    template <typename TRow> static std::unique_ptr<DataTableBase> MakeTable(std::string tableName)
    {
        return std::make_unique<DataTable<TRow>>(std::move(tableName));
    }
};

// Maps row class names to row types, so that a table named in text ("Level") can be built with
// the right row type. C++ has no reflection: the game registers each of its row types once at
// start-up. Owned by the DataTableManager.
class DataRowRegistry
{
  public:
    // Registering the same name for the same type again is harmless; a name or type already
    // taken by another registration is logged as an error and refused.
    template <typename TRow> bool Register(std::string_view className)
    {
        return Add(DataRowType::Of<TRow>(std::string(className)));
    }
    bool Add(DataRowType type);

    // nullptr when nothing is registered under that name or key.
    const DataRowType* Find(std::string_view className) const;
    const DataRowType* Find(std::type_index key) const;
    template <typename TRow> const DataRowType* Find() const { return Find(std::type_index(typeid(TRow))); }

    int Count() const { return static_cast<int>(m_Types.size()); }

  private:
    // A deque keeps the pointers Find hands out valid while more types are registered.
    std::deque<DataRowType> m_Types;
};
} // namespace Framework
