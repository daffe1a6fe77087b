#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "framework/root/IRootService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class Scene;
class SceneTemplate;
} // namespace Engine

namespace Framework
{
class EventManager;
class ResourceManager;

// The scene manager (the "Scene" service): loads scene files ("Assets/GameMain/Scenes/Main.scene.json")
// into scenes of the Application, additively, and unloads them by asset name. Main thread only.
// The application, the resource loader and the event bus must outlive it.
//
// Loading runs one step per Update, so a loading bar moves over a few frames and a run with the same
// content always takes the same frames (every event below is queued, with this manager as sender
// and the caller's user data):
//   1. LoadScene: LoadSceneUpdateEventArgs with progress 0; the scene file is requested.
//   2. The file is in: its dependencies are listed (included templates, the textures of materials,
//      the file named by "navMesh" in the scene file) and requested one at a time; an update event
//      with progress 0.9 x (1 + done) / (1 + total).
//   3. For each dependency in: LoadSceneDependencyAssetEventArgs (loaded count, total count) and an
//      update event; after the last one the progress is 0.9: read, waiting to be activated.
//   4. The next Update builds the scene (SceneTemplate::Instantiate, all objects at once), makes it
//      the active scene and fires LoadSceneSuccessEventArgs.
// A scene file that can not be read or parsed fires LoadSceneFailureEventArgs naming the asset, with
// the asset store's error. A dependency that fails is logged as an error and skipped: the scene still
// loads (a missing texture draws untextured, a missing include is left out by the template).
//
// Unloading hands the scene to Application::UnloadScene (its objects go at the end of the frame);
// the next Update after they are gone fires UnloadSceneSuccessEventArgs.
//
// Refusals (false, an error logged, no event): an empty name, loading a scene that is loaded, loading
// or unloading, unloading one that is not loaded or is still loading or unloading.
//
// Scenes loaded here belong to the Application; GetLoadedScene's pointer stays valid until the scene
// is unloaded. A scene unloaded behind this manager's back is forgotten (with a warning) at the next
// Update.
class SceneManager final : public Engine::Object, public IRootService
{
  public:
    SceneManager(Engine::Application& app, ResourceManager& resources, EventManager& events);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    bool SceneIsLoaded(std::string_view sceneAssetName) const;
    bool SceneIsLoading(std::string_view sceneAssetName) const;
    bool SceneIsUnloading(std::string_view sceneAssetName) const;
    // In the order the scenes finished loading (or were asked for, or to unload).
    std::vector<std::string> GetLoadedSceneAssetNames() const;
    std::vector<std::string> GetLoadingSceneAssetNames() const;
    std::vector<std::string> GetUnloadingSceneAssetNames() const;
    // The scene built from that asset, or nullptr when it is not loaded.
    Engine::Scene* GetLoadedScene(std::string_view sceneAssetName) const;

    // The priority is kept for callers that rank loads; the asset store completes in request order.
    bool LoadScene(std::string_view sceneAssetName, int priority = 0, Engine::UserData userData = {});
    bool UnloadScene(std::string_view sceneAssetName, Engine::UserData userData = {});

    // Once a frame, in the framework's service slot.
    void Update(float elapseSeconds, float realElapseSeconds) override;

    // Cancels every load in progress (no events); loaded scenes stay with the Application.
    void Shutdown() override;

  private:
    enum class Stage : std::uint8_t
    {
        ReadingScene,
        ReadingDependencies,
        ReadyToActivate,
    };
    enum class Arrival : std::uint8_t
    {
        Waiting,
        Loaded,
        Failed,
    };
    struct Dependency
    {
        std::string AssetName;
        std::uint8_t Kind = 0; // AssetKind
    };
    struct LoadingScene
    {
        std::string AssetName;
        Engine::UserData UserData;
        int Priority = 0;
        Stage Step = Stage::ReadingScene;
        double StartTime = 0.0;
        Engine::AssetRequestId Request = 0;
        Arrival Status = Arrival::Waiting;
        std::string Error;
        std::shared_ptr<const Engine::SceneTemplate> Template;
        std::vector<Dependency> Dependencies;
        std::size_t NextDependency = 0;
        int LoadedDependencies = 0;
        Arrival DependencyStatus = Arrival::Waiting;
        std::string DependencyError;
    };
    struct LoadedScene
    {
        std::string AssetName;
        Engine::Ref<Engine::Scene> Scene;
    };
    struct UnloadingScene
    {
        std::string AssetName;
        Engine::UserData UserData;
        Engine::Ref<Engine::Scene> Scene;
    };

    // Returns true when the load is over (built or failed) and can be dropped.
    bool Advance(const std::shared_ptr<LoadingScene>& loading);
    void RequestScene(const std::shared_ptr<LoadingScene>& loading);
    void RequestDependency(const std::shared_ptr<LoadingScene>& loading);
    // Gives the new scene its navigation mesh: the baked file the scene names, or a bake from its
    // colliders when the file is missing or out of date.
    void SetUpNavigation(Engine::Scene& scene, const Engine::SceneTemplate& sceneTemplate);
    void ListDependencies(LoadingScene& loading) const;
    void FireProgress(const LoadingScene& loading);
    const LoadedScene* FindLoaded(std::string_view sceneAssetName) const;

    Engine::Application& m_App;
    ResourceManager& m_Resources;
    EventManager& m_Events;
    std::vector<std::shared_ptr<LoadingScene>> m_Loading;
    std::vector<LoadedScene> m_Loaded;
    std::vector<UnloadingScene> m_Unloading;
    double m_Clock = 0.0;
};
} // namespace Framework
