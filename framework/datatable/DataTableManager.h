#pragma once

#include "engine/core/Object.h"
#include "framework/datatable/DataRowRegistry.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Framework
{
class EventManager;
class ITextLoader;

// The data table store (the "DataTable" service). Loads tab-separated tables through the text
// loader, owns every table and its rows, and answers reads by table and row id.
//
// LoadDataTable completes on a later frame: the store then adds the table and fires
// LoadDataTableSuccessEventArgs, or fires LoadDataTableFailureEventArgs (both queued, with this store
// as sender and the caller's user data). Every failure is also logged as an error naming the file
// and the line. Tables and rows stay valid until DestroyDataTable or the store's destruction.
// The loader and the event manager must outlive the store.
class DataTableManager : public Engine::Object
{
  public:
    DataTableManager(ITextLoader& loader, EventManager& events);
    ~DataTableManager() override;
    DataTableManager(const DataTableManager&) = delete;
    DataTableManager& operator=(const DataTableManager&) = delete;

    // Row types by class name; the game registers each of its row types here at start-up.
    DataRowRegistry& RowTypes() { return m_RowTypes; }
    const DataRowRegistry& RowTypes() const { return m_RowTypes; }
    template <typename TRow> bool RegisterDataRow(std::string_view className)
    {
        return m_RowTypes.Register<TRow>(className);
    }

    // Starts loading a table. False (with a warning, and no event) when the name is empty, the row
    // type is unknown, or a table of that name is loaded or loading already.
    bool LoadDataTable(std::type_index rowType, std::string_view tableName, std::string_view assetPath,
                       Engine::UserData userData = {});
    bool LoadDataTable(std::string_view rowClassName, std::string_view tableName, std::string_view assetPath,
                       Engine::UserData userData = {});
    template <typename TRow>
    bool LoadDataTable(std::string_view tableName, std::string_view assetPath, Engine::UserData userData = {})
    {
        return Load(DataRowType::Of<TRow>(), tableName, assetPath, std::move(userData));
    }

    // Parses a table from text at once and adds it. nullptr on failure; the error is logged and,
    // when errorMessage is given, stored there.
    DataTableBase* CreateDataTableFromText(std::type_index rowType, std::string_view tableName,
                                           std::string_view text, std::string* errorMessage = nullptr);
    template <typename TRow>
    DataTable<TRow>* CreateDataTableFromText(std::string_view tableName, std::string_view text,
                                             std::string* errorMessage = nullptr)
    {
        return static_cast<DataTable<TRow>*>(
            Create(DataRowType::Of<TRow>(), tableName, text, std::string_view(), errorMessage));
    }

    bool HasDataTable(std::string_view tableName) const { return GetDataTable(tableName) != nullptr; }
    template <typename TRow> bool HasDataTable() const { return GetDataTable<TRow>() != nullptr; }
    bool IsLoadingDataTable(std::string_view tableName) const;

    // The table of that name, or nullptr.
    const DataTableBase* GetDataTable(std::string_view tableName) const;
    // The first loaded table of row type TRow (the game loads one per type), or nullptr.
    template <typename TRow> const DataTable<TRow>* GetDataTable() const
    {
        return static_cast<const DataTable<TRow>*>(FindByType(typeid(TRow)));
    }
    // The table of that name if its rows are TRow, or nullptr.
    template <typename TRow> const DataTable<TRow>* GetDataTable(std::string_view tableName) const
    {
        const DataTableBase* table = GetDataTable(tableName);
        return table != nullptr && table->RowType() == typeid(TRow)
                   ? static_cast<const DataTable<TRow>*>(table)
                   : nullptr;
    }

    // Deletes the table and its rows; pointers into it go stale. False when there is no such table.
    bool DestroyDataTable(std::string_view tableName);

    int Count() const { return static_cast<int>(m_Tables.size()); }

  private:
    bool Load(const DataRowType& type, std::string_view tableName, std::string_view assetPath,
              Engine::UserData userData);
    DataTableBase* Create(const DataRowType& type, std::string_view tableName, std::string_view text,
                          std::string_view assetPath, std::string* errorMessage);
    void OnLoadSuccess(const DataRowType& type, const std::string& tableName, const std::string& assetPath,
                       std::string_view text, const Engine::UserData& userData);
    void OnLoadFailure(const std::string& tableName, const std::string& assetPath,
                       std::string_view errorMessage, const Engine::UserData& userData);
    void StopLoading(const std::string& tableName);
    const DataTableBase* FindByType(std::type_index rowType) const;

    ITextLoader& m_Loader;
    EventManager& m_Events;
    DataRowRegistry m_RowTypes;
    std::vector<std::unique_ptr<DataTableBase>> m_Tables;
    std::vector<std::string> m_Loading;
};
} // namespace Framework
