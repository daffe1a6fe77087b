/*
 * Loads data tables by name, keeps them and looks them up. A load passes through Load, which notes
 * the name in m_Loading and hands two callbacks to the text loader; whichever one runs takes the
 * name out again, and on success Create parses the text and adds the table to m_Tables. Creating a
 * table from text goes straight to Create, so it uses the same parsing and logging but fires no
 * event. A table enters m_Tables only after all of its text has parsed, so lookups do not see a
 * partly filled one.
 */
#include "framework/datatable/DataTableManager.h"

#include "engine/core/Log.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ITextLoader.h"

#include <algorithm>

namespace Framework
{
DataTableManager::DataTableManager(ITextLoader& loader, EventManager& events)
    : m_Loader(loader), m_Events(events)
{
}

DataTableManager::~DataTableManager() = default;

bool DataTableManager::LoadDataTable(std::type_index rowType, std::string_view tableName,
                                     std::string_view assetPath, Engine::UserData userData)
{
    const DataRowType* type = m_RowTypes.Find(rowType);
    if (type == nullptr)
    {
        Engine::Log::Warning("Can not load data table '{0}': its row type is not registered.", tableName);
        return false;
    }
    return Load(*type, tableName, assetPath, std::move(userData));
}

bool DataTableManager::LoadDataTable(std::string_view rowClassName, std::string_view tableName,
                                     std::string_view assetPath, Engine::UserData userData)
{
    const DataRowType* type = m_RowTypes.Find(rowClassName);
    if (type == nullptr)
    {
        Engine::Log::Warning("Can not get data row type with class name '{0}'.", rowClassName);
        return false;
    }
    return Load(*type, tableName, assetPath, std::move(userData));
}

bool DataTableManager::Load(const DataRowType& type, std::string_view tableName, std::string_view assetPath,
                            Engine::UserData userData)
{
    // The refusals here return before the name is recorded, so they leave nothing behind in
    // m_Loading.
    if (tableName.empty())
    {
        Engine::Log::Warning("Data table name is invalid.");
        return false;
    }
    if (HasDataTable(tableName) || IsLoadingDataTable(tableName))
    {
        Engine::Log::Warning("Data table '{0}' is already loaded or loading.", tableName);
        return false;
    }
    std::string name(tableName);
    std::string asset(assetPath);
    // Recorded before the loader is called, so a second request for the name is refused from here
    // on, and a callback finds the entry to remove however early it runs.
    m_Loading.push_back(name);
    // The completion may come after this store is gone; the weak reference catches that.
    Engine::Ref<DataTableManager> self(this);
    // The callbacks hold their own copies, since the caller's views may be gone when they run. The
    // row type is copied as well: the LoadDataTable template passes a temporary DataRowType that
    // dies when that call returns.
    m_Loader.LoadText(
        asset,
        [self, type, name, asset, userData](std::string_view text)
        {
            if (DataTableManager* store = self.Get())
            {
                store->OnLoadSuccess(type, name, asset, text, userData);
            }
        },
        [self, name, asset, userData](std::string_view errorMessage)
        {
            if (DataTableManager* store = self.Get())
            {
                store->OnLoadFailure(name, asset, errorMessage, userData);
            }
        });
    return true;
}

void DataTableManager::OnLoadSuccess(const DataRowType& type, const std::string& tableName,
                                     const std::string& assetPath, std::string_view text,
                                     const Engine::UserData& userData)
{
    // Taken off the list before the outcome is known, so that a table that fails to parse does not
    // block its name and can be requested again.
    StopLoading(tableName);
    std::string errorMessage;
    if (Create(type, tableName, text, assetPath, &errorMessage) == nullptr)
    {
        // Create has already logged the error, so only the event is left to send. OnLoadFailure
        // never reaches Create and has to log for itself.
        m_Events.Fire(this,
                      LoadDataTableFailureEventArgs::Create(tableName, assetPath, errorMessage, userData));
        return;
    }
    m_Events.Fire(this, LoadDataTableSuccessEventArgs::Create(tableName, assetPath, userData));
}

void DataTableManager::OnLoadFailure(const std::string& tableName, const std::string& assetPath,
                                     std::string_view errorMessage, const Engine::UserData& userData)
{
    StopLoading(tableName);
    Engine::Log::Error("Can not load data table '{0}' from '{1}': {2}", tableName, assetPath, errorMessage);
    m_Events.Fire(this, LoadDataTableFailureEventArgs::Create(tableName, assetPath, std::string(errorMessage),
                                                              userData));
}

DataTableBase* DataTableManager::CreateDataTableFromText(std::type_index rowType, std::string_view tableName,
                                                         std::string_view text, std::string* errorMessage)
{
    const DataRowType* type = m_RowTypes.Find(rowType);
    if (type == nullptr)
    {
        const std::string message =
            fmt::format("Can not create data table '{0}': its row type is not registered.", tableName);
        Engine::Log::Error(message);
        if (errorMessage != nullptr)
        {
            *errorMessage = message;
        }
        return nullptr;
    }
    return Create(*type, tableName, text, std::string_view(), errorMessage);
}

DataTableBase* DataTableManager::Create(const DataRowType& type, std::string_view tableName,
                                        std::string_view text, std::string_view assetPath,
                                        std::string* errorMessage)
{
    // Shared exit for every failure in Create: logs, passes the message on and yields the nullptr
    // to return. A line of 0 means that the failure belongs to no line of the text, and the log
    // then names the file alone.
    auto fail = [&](std::string message, int line) -> DataTableBase*
    {
        const std::string_view file = assetPath.empty() ? std::string_view("(text)") : assetPath;
        if (line > 0)
        {
            Engine::Log::Error("{0} (file '{1}', line {2})", message, file, line);
        }
        else
        {
            Engine::Log::Error("{0} (file '{1}')", message, file);
        }
        // The caller gets the bare message, while file and line go only to the log. The move comes
        // last because the log calls above still read the message.
        if (errorMessage != nullptr)
        {
            *errorMessage = std::move(message);
        }
        return nullptr;
    };
    if (tableName.empty())
    {
        return fail("Data table name is invalid.", 0);
    }
    // Checked again although Load has done so: a table of this name may have been created from
    // text while the load was under way. The table already there stays and the newcomer is
    // refused.
    if (HasDataTable(tableName))
    {
        return fail(fmt::format("Data table '{0}' already exists.", tableName), 0);
    }
    std::unique_ptr<DataTableBase> table = type.CreateTable(std::string(tableName));
    DataTableParseResult result = table->ParseText(text);
    if (!result.Ok)
    {
        // The failed table is still held by the local pointer alone, so it is destroyed on return
        // and m_Tables is unchanged.
        return fail(std::move(result.ErrorMessage), result.LineNumber);
    }
    // Growing the vector moves the owning pointers, not the tables, so table addresses handed out
    // earlier stay valid.
    m_Tables.push_back(std::move(table));
    return m_Tables.back().get();
}

bool DataTableManager::IsLoadingDataTable(std::string_view tableName) const
{
    return std::find(m_Loading.begin(), m_Loading.end(), tableName) != m_Loading.end();
}

const DataTableBase* DataTableManager::GetDataTable(std::string_view tableName) const
{
    auto it = std::find_if(m_Tables.begin(), m_Tables.end(),
                           [tableName](const auto& table) { return table->Name() == tableName; });
    return it == m_Tables.end() ? nullptr : it->get();
}

const DataTableBase* DataTableManager::FindByType(std::type_index rowType) const
{
    // Returns the earliest added table when several share the row type. GetDataTable<TRow> casts
    // the result without a further check and relies on this comparison.
    auto it = std::find_if(m_Tables.begin(), m_Tables.end(),
                           [rowType](const auto& table) { return table->RowType() == rowType; });
    return it == m_Tables.end() ? nullptr : it->get();
}

bool DataTableManager::DestroyDataTable(std::string_view tableName)
{
    auto it = std::find_if(m_Tables.begin(), m_Tables.end(),
                           [tableName](const auto& table) { return table->Name() == tableName; });
    if (it == m_Tables.end())
    {
        return false;
    }
    // Erasing frees this table with its rows; the other tables keep their addresses.
    m_Tables.erase(it);
    return true;
}

void DataTableManager::StopLoading(const std::string& tableName)
{
    auto it = std::find(m_Loading.begin(), m_Loading.end(), tableName);
    // Load refuses a name that is already in the list, so there is at most one entry to remove. A
    // name that is not there is ignored.
    if (it != m_Loading.end())
    {
        m_Loading.erase(it);
    }
}
} // namespace Framework
