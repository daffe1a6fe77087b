/*
 * Carries the game from one scene to the next and picks the procedure that runs there. Entering
 * clears the old scene away and asks for the new one; the scene manager's events then reach the
 * handlers, which record progress, completion or failure in members. OnUpdate reads those members
 * and makes the state change, while the loading screen reads them through ILoadingStatus. A
 * request for a scene that is still unloading is repeated on each update until it can be sent.
 * After a failed load the completion flag stays false, so the procedure stays where it is.
 */
#include "game/entry/ProcedureChangeScene.h"

#include "engine/core/Log.h"
#include "framework/base/BaseService.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/scene/LoadSceneDependencyAssetEventArgs.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRScene.h"
#include "game/data/DataTableUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureLoad.h"
#include "game/entry/ProcedureMain.h"
#include "game/entry/ProcedureMenu.h"
#include "game/entry/SoundExtension.h"
#include "game/forms/UIExtension.h"

#include <fmt/format.h>

namespace Quorvane
{
namespace
{
// The engine reports this progress once a scene is read and waits to be activated.
constexpr float SceneReadProgress = 0.9f;
} // namespace

void ProcedureChangeScene::OnEnter()
{
    Framework::ProcedureBase::OnEnter();
    // The members outlive a scene change, so the results of the last one are cleared before the
    // loading form, which gets this object as its status, is opened.
    m_IsChangeSceneComplete = false;
    m_LoadProgress = 0.0f;
    m_BackgroundMusicId = 0;
    m_SceneAssetName.clear();
    m_WaitingForUnload = false;
    m_FailureText.clear();
    m_FailedFiles.clear();

    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoadForm, this);

    // Bound before the scene is requested further down, so that no answer to the request can
    // arrive unheard.
    Framework::EventManager& events = GameEntry::Event();
    Subscriptions().Bind<&ProcedureChangeScene::OnLoadSceneSuccess>(events, this);
    Subscriptions().Bind<&ProcedureChangeScene::OnLoadSceneFailure>(events, this);
    Subscriptions().Bind<&ProcedureChangeScene::OnLoadSceneUpdate>(events, this);
    Subscriptions().Bind<&ProcedureChangeScene::OnLoadSceneDependencyAsset>(events, this);

    if (Framework::SoundManager* sound = GameEntry::Sound())
    {
        sound->StopAllLoadingSounds();
        sound->StopAllLoadedSounds();
    }
    Framework::EntityManager& entities = GameEntry::Entity();
    entities.HideAllLoadingEntities();
    entities.HideAllLoadedEntities();

    Framework::SceneManager* scenes = GameEntry::Scene();
    if (scenes != nullptr)
    {
        for (const std::string& loaded : scenes->GetLoadedSceneAssetNames())
        {
            scenes->UnloadScene(loaded);
        }
    }

    GameEntry::Base().ResetNormalGameSpeed();

    // Missing data becomes 0, which is none of the three scene ids.
    m_GotoSceneId = GetData<int>(Constant::ProcedureData::NextSceneId).value_or(0);
    const DRScene* row = DataTableUtility::GetData<DRScene>(GameEntry::DataTable(), m_GotoSceneId);
    // Returning here leaves m_WaitingForUnload and m_IsChangeSceneComplete false, so OnUpdate does
    // nothing more and the failure text stands.
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load scene '{0}' from data table.", m_GotoSceneId);
        m_FailedFiles = AssetUtility::GetDataTableAsset("Scene");
        m_FailureText =
            fmt::format("Can not load scene '{0}' from data table '{1}'.", m_GotoSceneId, m_FailedFiles);
        return;
    }
    // Tested before RequestScene, which dereferences the scene manager without a test of its own.
    if (scenes == nullptr)
    {
        m_FailedFiles = AssetUtility::GetSceneAsset(row->AssetName());
        m_FailureText =
            fmt::format("Can not load scene '{0}': the game has no scene manager.", row->AssetName());
        Engine::Log::Error("{0}", m_FailureText);
        return;
    }
    // Both are stored before the request goes out: RequestScene reads the name, OnLoadSceneSuccess
    // the music id.
    m_SceneAssetName = AssetUtility::GetSceneAsset(row->AssetName());
    m_BackgroundMusicId = row->BackgroundMusicId();
    m_WaitingForUnload = !RequestScene();
}

// The result tells whether the wait is over, not whether the load went well. A refused request
// also returns true, with the failure text set, so that OnUpdate stops asking.
bool ProcedureChangeScene::RequestScene()
{
    Framework::SceneManager& scenes = *GameEntry::Scene();
    // Going back to the scene that is on its way out: ask again once it is gone.
    if (scenes.SceneIsUnloading(m_SceneAssetName))
    {
        return false;
    }
    if (!scenes.LoadScene(m_SceneAssetName, 0, this))
    {
        m_FailedFiles = m_SceneAssetName;
        m_FailureText = fmt::format("Load scene '{0}' failure, error message '{1}'.", m_SceneAssetName,
                                    "the scene manager refused the request");
    }
    return true;
}

void ProcedureChangeScene::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Framework::ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // The update that finally sends the request ends here too; completion is looked at from the
    // next update on.
    if (m_WaitingForUnload)
    {
        m_WaitingForUnload = !RequestScene();
        return;
    }
    if (!m_IsChangeSceneComplete)
    {
        return;
    }
    switch (m_GotoSceneId)
    {
    case MenuSceneId:
        ChangeState<ProcedureMenu>();
        return;
    case LoadSceneId:
        ChangeState<ProcedureLoad>();
        return;
    case MainSceneId:
        ChangeState<ProcedureMain>();
        return;
    default:
        // The completion flag stays set, so later updates come here again; the test keeps the
        // warning to one log line.
        if (m_FailureText.empty())
        {
            m_FailedFiles = m_SceneAssetName;
            m_FailureText = fmt::format("Scene row '{0}' ('{1}') has loaded, but no procedure follows it.",
                                        m_GotoSceneId, m_SceneAssetName);
            Engine::Log::Warning("{0}", m_FailureText);
        }
        return;
    }
}

void ProcedureChangeScene::OnLeave(bool isShutdown)
{
    Framework::ProcedureBase::OnLeave(isShutdown);
}

void ProcedureChangeScene::OnLoadSceneSuccess(Engine::Object* /*sender*/,
                                              const Framework::LoadSceneSuccessEventArgs& loaded)
{
    // The event may belong to a load that someone else asked for; only the one carrying this
    // object as user data counts.
    if (!loaded.UserData.Refers(this))
    {
        return;
    }
    Engine::Log::Info("Load scene '{0}' OK.", loaded.SceneAssetName);
    if (m_BackgroundMusicId > 0)
    {
        SoundExtension::PlayMusic(GameEntry::Sound(), m_BackgroundMusicId);
    }
    // Fills the bar whatever the last progress event said. The flag leaves the change of procedure
    // to the next OnUpdate.
    m_LoadProgress = 1.0f;
    m_IsChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(Engine::Object* /*sender*/,
                                              const Framework::LoadSceneFailureEventArgs& failed)
{
    if (!failed.UserData.Refers(this))
    {
        return;
    }
    m_FailedFiles = failed.SceneAssetName;
    m_FailureText = fmt::format("Load scene '{0}' failure, error message '{1}'.", failed.SceneAssetName,
                                failed.ErrorMessage);
    Engine::Log::Error("{0}", m_FailureText);
}

void ProcedureChangeScene::OnLoadSceneUpdate(Engine::Object* /*sender*/,
                                             const Framework::LoadSceneUpdateEventArgs& update)
{
    if (update.UserData.Refers(this))
    {
        // Scaled so that the end of reading fills the bar: a reported 0.45 gives 0.5, and 0.9
        // gives 1.
        m_LoadProgress = update.Progress / SceneReadProgress;
    }
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(
    Engine::Object* /*sender*/, const Framework::LoadSceneDependencyAssetEventArgs& dependency)
{
    // The count test rules out a zero divisor. The casts below keep the fraction: 3 of 4 gives
    // 0.75, where whole numbers would give 0.
    if (dependency.UserData.Refers(this) && dependency.TotalCount > 0)
    {
        m_LoadProgress =
            static_cast<float>(dependency.LoadedCount) / static_cast<float>(dependency.TotalCount);
    }
}
} // namespace Quorvane
