/*
 * Gathers the start-up data by asking for every load at once on enter and then polling a shared
 * tally until nothing is missing. Each request puts a false entry in m_LoadedFlag under a prefixed
 * key, and the success handlers turn it true. The failure handlers, and requests refused on the
 * spot, go through Fail, which leaves the flag false and marks the key in m_Failed. OnUpdate
 * compares the two containers each frame: it moves on when all flags are true, or opens the
 * loading screen once every missing key has failed. Requests and handlers must build their keys
 * with the same helper, or a finished load would never be counted.
 */
#include "game/entry/ProcedurePreload.h"

#include "engine/core/Log.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "framework/localization/LoadDictionaryFailureEventArgs.h"
#include "framework/localization/LoadDictionarySuccessEventArgs.h"
#include "framework/ui/UIManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/ConfigExtension.h"
#include "game/data/DRUIForm.h"
#include "game/data/DataTableExtension.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureChangeScene.h"
#include "game/forms/UIExtension.h"

#include <fmt/format.h>

namespace Quorvane
{
namespace
{
// The prefix keeps the kinds apart in the one map: a config and a table both named "Level" become
// "Config.Level" and "DataTable.Level".
std::string ConfigKey(std::string_view configName)
{
    return fmt::format("Config.{0}", configName);
}

std::string DataTableKey(std::string_view dataTableName)
{
    return fmt::format("DataTable.{0}", dataTableName);
}

std::string DictionaryKey(std::string_view dictionaryName)
{
    return fmt::format("Dictionary.{0}", dictionaryName);
}
} // namespace

// Failed loads stay in the total but never count as in, so progress stops below 1 after a failure.
// With one config and fourteen tables, 3 loads in gives 3 / 15 = 0.2.
float ProcedurePreload::LoadProgress() const
{
    // Before the first enter nothing is tracked, and the division below would be 0 / 0.
    if (m_LoadedFlag.empty())
    {
        return 0.0f;
    }
    int loaded = 0;
    for (const auto& [key, isLoaded] : m_LoadedFlag)
    {
        loaded += isLoaded ? 1 : 0;
    }
    return static_cast<float>(loaded) / static_cast<float>(m_LoadedFlag.size());
}

// True only when at least one load failed and no other is still on its way. With "DataTable.Level"
// failed and "DataTable.Boss" pending it is still false; once Boss is in or has failed too, it
// turns true. Waiting like this lets the failure text hold every reason before it is shown.
bool ProcedurePreload::HasFailed() const
{
    if (m_Failed.empty())
    {
        return false;
    }
    for (const auto& [key, isLoaded] : m_LoadedFlag)
    {
        if (!isLoaded && m_Failed.find(key) == m_Failed.end())
        {
            return false; // still on its way
        }
    }
    return true;
}

// Handlers are bound before the first request, so a result raised during the request itself is not
// missed. The tallies of an earlier visit are cleared before the requests too, because LoadConfig
// and LoadDataTable write into them straight away.
void ProcedurePreload::OnEnter()
{
    Framework::ProcedureBase::OnEnter();
    Framework::EventManager& events = GameEntry::Event();
    Subscriptions().Bind<&ProcedurePreload::OnLoadConfigSuccess>(events, this);
    Subscriptions().Bind<&ProcedurePreload::OnLoadConfigFailure>(events, this);
    Subscriptions().Bind<&ProcedurePreload::OnLoadDataTableSuccess>(events, this);
    Subscriptions().Bind<&ProcedurePreload::OnLoadDataTableFailure>(events, this);
    Subscriptions().Bind<&ProcedurePreload::OnLoadDictionarySuccess>(events, this);
    Subscriptions().Bind<&ProcedurePreload::OnLoadDictionaryFailure>(events, this);

    m_LoadedFlag.clear();
    m_Failed.clear();
    m_FailureText.clear();
    m_FailedFiles.clear();
    m_FailureShown = false;

    LoadConfig(ConfigName);
    for (std::string_view name : DataTableNames)
    {
        LoadDataTable(name);
    }
}

void ProcedurePreload::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Framework::ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!AllLoaded())
    {
        // A failed load keeps AllLoaded false for good, so this branch runs on every later update;
        // the flag limits the form to one opening.
        if (!m_FailureShown && HasFailed())
        {
            // Set before the table check, so the attempt is made once even when the form's row is
            // not there.
            m_FailureShown = true;
            // The loading screen can only come up when its own row got in.
            if (GameEntry::DataTable().HasDataTable<DRUIForm>())
            {
                UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoadForm, this);
            }
        }
        return;
    }

    // From here the config values and tables can be read, since every flag is true. The scene id
    // has to be stored before ChangeState, which hands control to the next procedure.
    GameEntry::Platform().Initialize();
    SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Menu"));
    ChangeState<ProcedureChangeScene>();
}

// An empty map also counts as all loaded. OnUpdate can rely on it because OnEnter has filled the
// map by then.
bool ProcedurePreload::AllLoaded() const
{
    for (const auto& [key, isLoaded] : m_LoadedFlag)
    {
        if (!isLoaded)
        {
            return false;
        }
    }
    return true;
}

// Leaves the tallies and failure texts as they are, so the getters still answer after the
// procedure is left; the next enter clears them.
void ProcedurePreload::OnLeave(bool isShutdown)
{
    Framework::ProcedureBase::OnLeave(isShutdown);
}

void ProcedurePreload::LoadConfig(std::string_view configName)
{
    const std::string key = ConfigKey(configName);
    // Entered before the request, so a success handled during the call is not overwritten with
    // false afterwards.
    m_LoadedFlag[key] = false;
    if (!ConfigExtension::LoadConfig(GameEntry::Config(), configName, this))
    {
        // Refused at once: no event will come for it.
        Fail(key, AssetUtility::GetConfigAsset(configName),
             fmt::format("Can not load config '{0}'.", configName));
    }
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName)
{
    const std::string key = DataTableKey(dataTableName);
    m_LoadedFlag[key] = false;
    if (!DataTableExtension::LoadDataTable(GameEntry::DataTable(), dataTableName, this))
    {
        Fail(key, AssetUtility::GetDataTableAsset(dataTableName),
             fmt::format("Can not load data table '{0}'.", dataTableName));
    }
}

// Records one failure for HasFailed and for the screen. Files are joined with ", " and reasons
// with a line break, each separator added only when text is already there: two failures give "a,
// b" and two lines.
void ProcedurePreload::Fail(const std::string& key, const std::string& file, const std::string& reason)
{
    m_Failed.insert(key);
    if (!m_FailedFiles.empty())
    {
        m_FailedFiles += ", ";
    }
    m_FailedFiles += file;
    if (!m_FailureText.empty())
    {
        m_FailureText += '\n';
    }
    m_FailureText += reason;
}

void ProcedurePreload::OnLoadConfigSuccess(Engine::Object* /*sender*/,
                                           const Framework::LoadConfigSuccessEventArgs& loaded)
{
    // Load events reach every subscriber, so only those carrying this procedure as user data are
    // counted. Without the check, another loader's config would add its own key to the map and
    // shift the progress.
    if (loaded.UserData.Refers(this))
    {
        m_LoadedFlag[ConfigKey(loaded.ConfigName)] = true;
    }
}

void ProcedurePreload::OnLoadConfigFailure(Engine::Object* /*sender*/,
                                           const Framework::LoadConfigFailureEventArgs& failed)
{
    if (!failed.UserData.Refers(this))
    {
        return;
    }
    const std::string line = fmt::format("Can not load config '{0}' from '{1}' with error message '{2}'.",
                                         failed.ConfigName, failed.ConfigAssetName, failed.ErrorMessage);
    // The line is passed as an argument, not as the format, because an error message may itself
    // contain braces.
    Engine::Log::Error("{0}", line);
    Fail(ConfigKey(failed.ConfigName), failed.ConfigAssetName, line);
}

void ProcedurePreload::OnLoadDataTableSuccess(Engine::Object* /*sender*/,
                                              const Framework::LoadDataTableSuccessEventArgs& loaded)
{
    if (loaded.UserData.Refers(this))
    {
        m_LoadedFlag[DataTableKey(loaded.DataTableName)] = true;
    }
}

void ProcedurePreload::OnLoadDataTableFailure(Engine::Object* /*sender*/,
                                              const Framework::LoadDataTableFailureEventArgs& failed)
{
    if (!failed.UserData.Refers(this))
    {
        return;
    }
    const std::string line =
        fmt::format("Can not load data table '{0}' from '{1}' with error message '{2}'.",
                    failed.DataTableName, failed.DataTableAssetName, failed.ErrorMessage);
    Engine::Log::Error("{0}", line);
    Fail(DataTableKey(failed.DataTableName), failed.DataTableAssetName, line);
}

// OnEnter asks for no dictionary, so no key waits for this. Should one be loaded with this
// procedure as user data, the assignment would add its key as already true.
void ProcedurePreload::OnLoadDictionarySuccess(Engine::Object* /*sender*/,
                                               const Framework::LoadDictionarySuccessEventArgs& loaded)
{
    if (loaded.UserData.Refers(this))
    {
        m_LoadedFlag[DictionaryKey(loaded.DictionaryName)] = true;
    }
}

void ProcedurePreload::OnLoadDictionaryFailure(Engine::Object* /*sender*/,
                                               const Framework::LoadDictionaryFailureEventArgs& failed)
{
    if (!failed.UserData.Refers(this))
    {
        return;
    }
    const std::string line =
        fmt::format("Can not load dictionary '{0}' from '{1}' with error message '{2}'.",
                    failed.DictionaryName, failed.DictionaryAssetName, failed.ErrorMessage);
    Engine::Log::Error("{0}", line);
    Fail(DictionaryKey(failed.DictionaryName), failed.DictionaryAssetName, line);
}
} // namespace Quorvane
