#pragma once

#include "framework/procedure/ProcedureBase.h"
#include "game/entry/ILoadingStatus.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Engine
{
class Object;
}

namespace Framework
{
class LoadConfigFailureEventArgs;
class LoadConfigSuccessEventArgs;
class LoadDataTableFailureEventArgs;
class LoadDataTableSuccessEventArgs;
class LoadDictionaryFailureEventArgs;
class LoadDictionarySuccessEventArgs;
} // namespace Framework

namespace Quorvane
{
// The preload: loads the config "DefaultConfig" and the game's fourteen data tables, and once every
// one of them is in, initialises the channel rules, stores the config's "Scene.Menu" as the
// procedure data "NextSceneId" and changes to the scene change. Owned by the procedure manager.
//
// Every load is tracked under its key ("Config.DefaultConfig", "DataTable.Level", ...): false while
// it is on its way, true once it is in. A load that fails is logged as an error, keeps its key false
// and stops the start-up there: the game never goes on with missing data. Its reason (the file and
// the error) goes to FailureText, and once nothing else is on its way the procedure opens the loading
// screen (form 3) with itself as user data to show it.
//
// Handlers, subscribed on enter and removed on leave in this order: config success and failure,
// data table success and failure, dictionary success and failure (no dictionary is asked for here).
class ProcedurePreload final : public Framework::ProcedureBase, public ILoadingStatus
{
  public:
    static constexpr std::string_view ConfigName = "DefaultConfig";
    static constexpr std::array<std::string_view, 14> DataTableNames{
        "Entity", "Music",   "Scene",  "Sound", "UIForm",    "UISound",       "Level",
        "Player", "Monster", "Effect", "Boss",  "BossSkill", "StageProperty", "Finery"};

    // Every load asked for, by key, with whether it is in.
    const std::map<std::string, bool, std::less<>>& LoadedFlags() const { return m_LoadedFlag; }

    // The share of the loads that are in.
    float LoadProgress() const override;
    const std::string& FailureText() const override { return m_FailureText; }
    const std::string& FailedFiles() const override { return m_FailedFiles; }
    bool HasFailed() const override;

  protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

  private:
    void LoadConfig(std::string_view configName);
    void LoadDataTable(std::string_view dataTableName);
    void Fail(const std::string& key, const std::string& file, const std::string& reason);
    bool AllLoaded() const;

    void OnLoadConfigSuccess(Engine::Object* sender, const Framework::LoadConfigSuccessEventArgs& e);
    void OnLoadConfigFailure(Engine::Object* sender, const Framework::LoadConfigFailureEventArgs& e);
    void OnLoadDataTableSuccess(Engine::Object* sender, const Framework::LoadDataTableSuccessEventArgs& e);
    void OnLoadDataTableFailure(Engine::Object* sender, const Framework::LoadDataTableFailureEventArgs& e);
    void OnLoadDictionarySuccess(Engine::Object* sender, const Framework::LoadDictionarySuccessEventArgs& e);
    void OnLoadDictionaryFailure(Engine::Object* sender, const Framework::LoadDictionaryFailureEventArgs& e);

    std::map<std::string, bool, std::less<>> m_LoadedFlag;
    std::set<std::string, std::less<>> m_Failed;
    std::string m_FailureText;
    std::string m_FailedFiles;
    bool m_FailureShown = false;
};
} // namespace Quorvane
