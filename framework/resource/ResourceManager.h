#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "framework/resource/IAssetLoader.h"
#include "framework/resource/ITextLoader.h"
#include "framework/resource/LoadAssetCallbacks.h"
#include "framework/root/IRootService.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Template;
}

namespace Framework
{
class EventManager;

// The resource loader (the "Resource" service): the framework's door to the engine's asset store.
// Every load is asynchronous and completes on a later frame, on the main thread, in request order;
// paths are checked by the store and its error texts reach the failure callbacks unchanged.
// Assets are cached by the store per path and variant, so a second load of the same asset is cheap.
//
// It is the text loader of the data table, config and dictionary services, and loads templates for
// the entity and form managers (LoadTemplate, FindLoaded).
//
// Start-up: InitResources checks, at the next Update, that the content folder exists and holds
// "Assets/GameMain", then fires ResourceInitCompleteEventArgs (or ResourceInitFailureEventArgs, with
// the reason also logged as an error) queued on the event bus, so it arrives on a later frame.
//
// Ownership: the store and the event bus must outlive the loader. Callbacks of loads that complete
// after the loader is gone are dropped; Shutdown also cancels them at the store.
class ResourceManager final : public Engine::Object,
                              public ITextLoader,
                              public IAssetLoader,
                              public IRootService
{
  public:
    using TemplateSuccess = IAssetLoader::TemplateSuccess;
    using TemplateFailure = IAssetLoader::TemplateFailure;

    ResourceManager(Engine::AssetStore& store, EventManager& events);
    ~ResourceManager() override;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    Engine::AssetStore& Store() { return m_Store; }

    // Asks for the init check; a second call while one is waiting does nothing.
    void InitResources();
    bool IsResourceInitComplete() const { return m_InitState == InitState::Complete; }

    // The language variant assets are looked up with ("zh-cn", "zh-tw", "en-us", "ko-kr"; empty for
    // none). False, with an error logged, for a malformed name; the old variant stays. Loads made
    // afterwards use the new variant; assets already handed out keep their text.
    bool SetCurrentVariant(std::string_view variant);
    const std::string& CurrentVariant() const { return m_Store.Variant(); }

    // Whether the path (or its current variant) names an asset; false for bad paths.
    bool HasAsset(std::string_view assetPath) const { return m_Store.Exists(assetPath); }

    // Starts an asynchronous load; the request id serves CancelLoad. Never calls back inside.
    Engine::AssetRequestId LoadAsset(std::string_view assetPath, AssetKind kind, LoadAssetCallbacks callbacks,
                                     Engine::UserData userData = {});
    // Drops the callbacks of a pending load. False when it already completed or is unknown.
    bool CancelLoad(Engine::AssetRequestId requestId);
    int LoadingAssetCount() const { return static_cast<int>(m_Pending.size()); }
    // Forgets the cached copies of the asset (holders keep theirs); the next load reads it again.
    void UnloadAsset(std::string_view assetPath) { m_Store.Unload(assetPath); }

    // ITextLoader: the text without a byte order mark.
    void LoadText(const std::string& assetPath, std::function<void(std::string_view text)> onSuccess,
                  std::function<void(std::string_view errorMessage)> onFailure) override;

    // Object templates for the entity and form managers; includes come loaded with the template.
    // The store completes requests in order, so the priority does not reorder them.
    void LoadTemplate(const std::string& assetPath, TemplateSuccess onSuccess, TemplateFailure onFailure);
    void LoadTemplate(const std::string& assetPath, int priority, TemplateSuccess onSuccess,
                      TemplateFailure onFailure) override;
    // A template from the cache (a loaded one or an include of one), for instantiation. A template
    // not cached yet is read now; null, with nothing logged, when it can not be had.
    std::shared_ptr<const Engine::Template> FindLoaded(const std::string& assetPath) const override;

    // Once a frame, in the framework's service slot: runs the init check and keeps the clock that
    // load durations are measured with (unscaled time, so loads are timed while paused too).
    void Update(float elapseSeconds, float realElapseSeconds) override;

    // Cancels every pending load; their callbacks never run.
    void Shutdown() override;

  private:
    enum class InitState : std::uint8_t
    {
        None,
        Waiting,
        Complete,
        Failed,
    };

    void RunInitCheck();
    void Forget(Engine::AssetRequestId requestId);

    Engine::AssetStore& m_Store;
    EventManager& m_Events;
    InitState m_InitState = InitState::None;
    double m_Clock = 0.0;
    std::vector<Engine::AssetRequestId> m_Pending;
};
} // namespace Framework
