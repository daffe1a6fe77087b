/*
 * Loads assets of several kinds through the engine's store and reports back by callback. LoadAsset
 * is the centre: LoadText and the LoadTemplate overloads wrap their callbacks and go through it,
 * and m_Pending holds the ids of requests still open. An id leaves that list on completion, on
 * CancelLoad or on Shutdown. Update must run each frame, since it advances the clock that
 * durations are taken from and carries out the check that InitResources merely asks for.
 */
#include "framework/resource/ResourceManager.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ResourceInitCompleteEventArgs.h"
#include "framework/resource/ResourceInitFailureEventArgs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Framework
{
namespace
{
// The type the store delivers picks the overload, so one completion lambda in LoadAsset serves
// every kind and fills just the matching field. Text and Bytes both arrive as a string and share
// this one.
void Put(LoadedAsset& asset, const std::shared_ptr<const std::string>& value)
{
    asset.Text = value;
}
void Put(LoadedAsset& asset, const std::shared_ptr<const nlohmann::json>& value)
{
    asset.Json = value;
}
void Put(LoadedAsset& asset, const std::shared_ptr<const Engine::Template>& value)
{
    asset.Template = value;
}
void Put(LoadedAsset& asset, const std::shared_ptr<const Engine::SceneTemplate>& value)
{
    asset.Scene = value;
}
void Put(LoadedAsset& asset, const Engine::TexturePtr& value)
{
    asset.Texture = value;
}
void Put(LoadedAsset& asset, const Engine::SpritePtr& value)
{
    asset.Sprite = value;
}
void Put(LoadedAsset& asset, const Engine::AudioClipPtr& value)
{
    asset.Audio = value;
}
} // namespace

ResourceManager::ResourceManager(Engine::AssetStore& store, EventManager& events)
    : m_Store(store), m_Events(events)
{
}

ResourceManager::~ResourceManager() = default;

void ResourceManager::InitResources()
{
    if (m_InitState == InitState::Waiting)
    {
        return;
    }
    // Also reached after Complete or Failed: the check then runs again, and IsResourceInitComplete
    // is false until it passes.
    m_InitState = InitState::Waiting;
}

void ResourceManager::RunInitCheck()
{
    namespace fs = std::filesystem;
    const fs::path& root = m_Store.ContentRoot();
    std::string error;
    // Given an error code, is_directory does not throw; a folder that can not be examined counts
    // as missing.
    std::error_code ec;
    if (root.empty())
    {
        error = "Resources can not be initialised: no content folder is set.";
    }
    else if (!fs::is_directory(root / "Assets" / "GameMain", ec))
    {
        error = fmt::format(
            "Resources can not be initialised: content folder '{0}' has no 'Assets/GameMain' folder.",
            root.string());
    }
    if (!error.empty())
    {
        // The state is set before the event is fired, so it already agrees with what the event
        // reports.
        m_InitState = InitState::Failed;
        Engine::Log::Error(error);
        m_Events.Fire(this, ResourceInitFailureEventArgs::Create(std::move(error)));
        return;
    }
    m_InitState = InitState::Complete;
    m_Events.Fire(this, ResourceInitCompleteEventArgs::Create());
}

bool ResourceManager::SetCurrentVariant(std::string_view variant)
{
    return m_Store.SetVariant(std::string(variant));
}

Engine::AssetRequestId ResourceManager::LoadAsset(std::string_view assetPath, AssetKind kind,
                                                  LoadAssetCallbacks callbacks, Engine::UserData userData)
{
    // The store may outlive this loader; a completion after that is dropped.
    Engine::Ref<ResourceManager> self(this);
    auto shared = std::make_shared<LoadAssetCallbacks>(std::move(callbacks));
    // The id is known only when the store call returns, after the lambdas are built, so they share
    // this cell, which is filled in below. That works because the store completes requests on a
    // later frame, never inside the call.
    auto request = std::make_shared<Engine::AssetRequestId>(0);
    const double started = m_Clock;
    std::string path(assetPath);
    auto fail = [self, shared, request, path, userData](std::string_view error)
    {
        ResourceManager* loader = self.Get();
        if (loader == nullptr)
        {
            return;
        }
        // Forgotten before the callback runs, so the callback sees a LoadingAssetCount without
        // this request, and CancelLoad on it returns false.
        loader->Forget(*request);
        if (shared->OnFailure)
        {
            shared->OnFailure(path, error, userData);
        }
        else
        {
            Engine::Log::Error(error);
        }
    };
    auto ok = [self, shared, request, path, userData, started, kind](const auto& value)
    {
        ResourceManager* loader = self.Get();
        if (loader == nullptr)
        {
            return;
        }
        loader->Forget(*request);
        LoadedAsset asset;
        asset.Kind = kind;
        Put(asset, value);
        if (shared->OnSuccess)
        {
            // The duration comes from the loader's own clock: started at 12.5 and completed at
            // 13.25 gives 0.75 seconds. The clock moves once per Update, so the result is a sum of
            // whole frame steps.
            shared->OnSuccess(path, asset, static_cast<float>(loader->m_Clock - started), userData);
        }
    };
    Engine::AssetRequestId id = 0;
    switch (kind)
    {
    case AssetKind::Text:
        id = m_Store.LoadText(assetPath, ok, fail);
        break;
    case AssetKind::Bytes:
        id = m_Store.LoadBytes(assetPath, ok, fail);
        break;
    case AssetKind::Json:
        id = m_Store.LoadJson(assetPath, ok, fail);
        break;
    case AssetKind::Template:
        id = m_Store.LoadTemplate(assetPath, ok, fail);
        break;
    case AssetKind::Scene:
        id = m_Store.LoadScene(assetPath, ok, fail);
        break;
    case AssetKind::Texture:
        id = m_Store.LoadTexture(assetPath, ok, fail);
        break;
    case AssetKind::Sprite:
        id = m_Store.LoadSprite(assetPath, ok, fail);
        break;
    case AssetKind::Audio:
        id = m_Store.LoadAudioClip(assetPath, ok, fail);
        break;
    }
    *request = id;
    m_Pending.push_back(id);
    return id;
}

bool ResourceManager::CancelLoad(Engine::AssetRequestId requestId)
{
    auto it = std::find(m_Pending.begin(), m_Pending.end(), requestId);
    if (it == m_Pending.end())
    {
        return false;
    }
    // Removed here because a cancelled request does not reach Forget.
    m_Pending.erase(it);
    return m_Store.Cancel(requestId);
}

void ResourceManager::Forget(Engine::AssetRequestId requestId)
{
    // Completions come in request order, so the id is nearly always the first.
    auto it = std::find(m_Pending.begin(), m_Pending.end(), requestId);
    if (it != m_Pending.end())
    {
        m_Pending.erase(it);
    }
}

void ResourceManager::LoadText(const std::string& assetPath,
                               std::function<void(std::string_view text)> onSuccess,
                               std::function<void(std::string_view errorMessage)> onFailure)
{
    LoadAssetCallbacks callbacks;
    callbacks.OnSuccess = [onSuccess = std::move(onSuccess)](const std::string&, const LoadedAsset& asset,
                                                             float, const Engine::UserData&)
    {
        if (onSuccess)
        {
            // Text is set on this path, since the request below asks for AssetKind::Text.
            onSuccess(*asset.Text);
        }
    };
    // This wrapper is set even when the caller gave no failure callback, so LoadAsset's own
    // fallback does not apply and the error has to be logged here.
    callbacks.OnFailure = [onFailure = std::move(onFailure)](const std::string&, std::string_view error,
                                                             const Engine::UserData&)
    {
        if (onFailure)
        {
            onFailure(error);
        }
        else
        {
            Engine::Log::Error(error);
        }
    };
    LoadAsset(assetPath, AssetKind::Text, std::move(callbacks));
}

void ResourceManager::LoadTemplate(const std::string& assetPath, TemplateSuccess onSuccess,
                                   TemplateFailure onFailure)
{
    LoadAssetCallbacks callbacks;
    callbacks.OnSuccess = [onSuccess = std::move(onSuccess)](const std::string&, const LoadedAsset& asset,
                                                             float, const Engine::UserData&)
    {
        if (onSuccess)
        {
            // Passes the shared pointer on, so the receiver can keep the template beyond the call,
            // unlike the view that LoadText hands out.
            onSuccess(asset.Template);
        }
    };
    callbacks.OnFailure = [onFailure = std::move(onFailure)](const std::string&, std::string_view error,
                                                             const Engine::UserData&)
    {
        if (onFailure)
        {
            onFailure(error);
        }
        else
        {
            Engine::Log::Error(error);
        }
    };
    LoadAsset(assetPath, AssetKind::Template, std::move(callbacks));
}

void ResourceManager::LoadTemplate(const std::string& assetPath, int /*priority*/, TemplateSuccess onSuccess,
                                   TemplateFailure onFailure)
{
    LoadTemplate(assetPath, std::move(onSuccess), std::move(onFailure));
}

std::shared_ptr<const Engine::Template> ResourceManager::FindLoaded(const std::string& assetPath) const
{
    // A path the store does not know is answered here and does not reach the synchronous load.
    if (!m_Store.Exists(assetPath))
    {
        return nullptr;
    }
    // A template that is not cached is read on the calling thread, which waits until the read is
    // done.
    return m_Store.LoadTemplateSync(assetPath).Value;
}

void ResourceManager::Update(float /*elapseSeconds*/, float realElapseSeconds)
{
    m_Clock += realElapseSeconds;
    if (m_InitState == InitState::Waiting)
    {
        RunInitCheck();
    }
}

void ResourceManager::Shutdown()
{
    for (Engine::AssetRequestId id : m_Pending)
    {
        m_Store.Cancel(id);
    }
    m_Pending.clear();
    if (m_InitState == InitState::Waiting)
    {
        // A check still waiting is withdrawn, so a later Update fires no event for it; a finished
        // result, Complete or Failed, is kept.
        m_InitState = InitState::None;
    }
}
} // namespace Framework
