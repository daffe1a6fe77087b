#pragma once

#include "framework/procedure/ProcedureBase.h"
#include "game/entry/ILoadingStatus.h"

#include <string>

namespace Engine
{
class Object;
}

namespace Framework
{
class LoadSceneDependencyAssetEventArgs;
class LoadSceneFailureEventArgs;
class LoadSceneSuccessEventArgs;
class LoadSceneUpdateEventArgs;
} // namespace Framework

namespace Quorvane
{
// The scene change: opens the loading screen (form 3) with itself as user data, stops every sound,
// hides every entity, unloads every scene the scene manager has loaded, resets the game speed, then
// loads the scene of the row named by the procedure data "NextSceneId" and, once it is in, starts
// that row's music (when its id is above 0) and enters the menu procedure for row 1, the load
// procedure for row 2 or the main procedure for row 3. Owned by the procedure manager.
//
// LoadProgress runs from 0 to 1 for the loading screen. A row that is missing, a scene that fails to
// load or a row with no procedure leaves the procedure where it is with the reason in FailureText,
// for the loading screen (which is up) to show.
//
// Handlers, subscribed on enter and removed on leave in this order: scene load success, failure,
// update, dependency asset.
class ProcedureChangeScene final : public Framework::ProcedureBase, public ILoadingStatus
{
  public:
    static constexpr int MenuSceneId = 1;
    static constexpr int LoadSceneId = 2;
    static constexpr int MainSceneId = 3;

    float LoadProgress() const override { return m_LoadProgress; }
    const std::string& FailureText() const override { return m_FailureText; }
    const std::string& FailedFiles() const override { return m_FailedFiles; }

    int GotoSceneId() const { return m_GotoSceneId; }
    int BackgroundMusicId() const { return m_BackgroundMusicId; }
    bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }
    // The scene asset being loaded; empty when there is none.
    const std::string& SceneAssetName() const { return m_SceneAssetName; }

  protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

  private:
    // Asks the scene manager for the scene; false while a scene of that asset is still unloading.
    bool RequestScene();

    void OnLoadSceneSuccess(Engine::Object* sender, const Framework::LoadSceneSuccessEventArgs& e);
    void OnLoadSceneFailure(Engine::Object* sender, const Framework::LoadSceneFailureEventArgs& e);
    void OnLoadSceneUpdate(Engine::Object* sender, const Framework::LoadSceneUpdateEventArgs& e);
    void OnLoadSceneDependencyAsset(Engine::Object* sender,
                                    const Framework::LoadSceneDependencyAssetEventArgs& e);

    bool m_IsChangeSceneComplete = false;
    int m_BackgroundMusicId = 0;
    int m_GotoSceneId = 0;
    float m_LoadProgress = 0.0f;
    std::string m_SceneAssetName;
    bool m_WaitingForUnload = false;
    std::string m_FailureText;
    std::string m_FailedFiles;
};
} // namespace Quorvane
