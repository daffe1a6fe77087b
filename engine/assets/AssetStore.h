#pragma once

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/templates/Template.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Engine
{
using AssetRequestId = std::uint64_t; // 0 is never handed out

// The outcome of a synchronous load: a value, or an error that names the path.
template <typename T> struct AssetResult
{
    std::shared_ptr<T> Value;
    std::string Error;
    explicit operator bool() const { return Value != nullptr; }
};

// The game's assets, by "Assets/GameMain/..." path, read from a content folder (the folder that holds
// "Assets/") and from an in-memory overlay of virtual files. Owned by the AssetSystem subsystem of an
// Application (tools and tests may own one directly). Used on the main thread only.
//
// Paths are outside input: a bad path (see AssetPath::Check) fails the request with an error naming
// it; nothing outside the content folder is ever read, symbolic links included.
//
// Language variants: with a current variant such as "zh-cn", a request for "Assets/GameMain/X.txt"
// is served by "Assets/GameMain/X.zh-cn.txt" when that file exists (virtual or on disk), otherwise
// by "Assets/GameMain/X.txt" itself. For each candidate a virtual file wins over a file on disk.
//
// Asynchronous loads return at once. A worker thread reads the bytes (and decodes PNG and audio);
// JSON and templates are parsed on the main thread. The callbacks run on the main thread in
// Update(), never during the request and never in the frame of the request: a request made in
// frame N completes in Update() of frame N + 1, in request order, whatever the disk's speed (the
// store waits for the worker if it must), so runs are repeatable. Exactly one of the two callbacks
// runs per request, unless it is cancelled. A request without a failure callback logs its error.
//
// Cache: every asset loads once per (kind, path, variant) and is shared until Unload or ClearCache;
// failures are not cached, so a later request tries again. Template includes are loaded (cached)
// with the template, so Resolver() finds them when the template is instantiated.
class AssetStore
{
  public:
    using FailureCallback = std::function<void(std::string_view error)>;
    template <typename T> using SuccessCallback = std::function<void(const std::shared_ptr<T>& asset)>;

    // No content file of ours comes near it; a larger file is refused before it is read.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{256} << 20;

    explicit AssetStore(std::filesystem::path contentRoot = {});
    // Joins the worker; requests still pending are dropped without callbacks.
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    const std::filesystem::path& ContentRoot() const { return m_Root; }

    // The current language variant ("zh-cn"); empty for none. False for a malformed name.
    bool SetVariant(std::string variant);
    const std::string& Variant() const { return m_Variant; }

    // Virtual files shadow files on disk with the same path. False (and the error logged) for a
    // bad path. Assets already cached from the old content stay until unloaded.
    bool AddVirtualFile(std::string_view path, std::string bytes);
    void RemoveVirtualFile(std::string_view path);
    void ClearVirtualFiles();

    // Whether the path (or its variant) names a file; false for bad paths.
    bool Exists(std::string_view path) const;

    // Asynchronous loads. Texts have a leading UTF-8 byte order mark removed; bytes are as stored.
    AssetRequestId LoadBytes(std::string_view path, SuccessCallback<const std::string> onSuccess,
                             FailureCallback onFailure = {});
    AssetRequestId LoadText(std::string_view path, SuccessCallback<const std::string> onSuccess,
                            FailureCallback onFailure = {});
    AssetRequestId LoadJson(std::string_view path, SuccessCallback<const nlohmann::json> onSuccess,
                            FailureCallback onFailure = {});
    AssetRequestId LoadTemplate(std::string_view path, SuccessCallback<const Template> onSuccess,
                                FailureCallback onFailure = {});
    AssetRequestId LoadScene(std::string_view path, SuccessCallback<const SceneTemplate> onSuccess,
                             FailureCallback onFailure = {});
    AssetRequestId LoadTexture(std::string_view path, SuccessCallback<Texture> onSuccess,
                               FailureCallback onFailure = {});
    // A sprite covering a whole PNG texture; the texture is shared with LoadTexture.
    AssetRequestId LoadSprite(std::string_view path, SuccessCallback<Sprite> onSuccess,
                              FailureCallback onFailure = {});
    AssetRequestId LoadAudioClip(std::string_view path, SuccessCallback<const AudioClip> onSuccess,
                                 FailureCallback onFailure = {});
    // Drops the callbacks of a pending request (the asset may still land in the cache). False when
    // the request already completed or is unknown.
    bool Cancel(AssetRequestId id);
    std::size_t PendingCount() const { return m_Waiters.size(); }

    // Synchronous loads for tools, tests and start-up code; the same cache.
    AssetResult<const std::string> LoadBytesSync(std::string_view path);
    AssetResult<const std::string> LoadTextSync(std::string_view path);
    AssetResult<const nlohmann::json> LoadJsonSync(std::string_view path);
    AssetResult<const Template> LoadTemplateSync(std::string_view path);
    AssetResult<const SceneTemplate> LoadSceneSync(std::string_view path);
    AssetResult<Texture> LoadTextureSync(std::string_view path);
    AssetResult<Sprite> LoadSpriteSync(std::string_view path);
    AssetResult<const AudioClip> LoadAudioClipSync(std::string_view path);

    // Finds included templates for Template::Instantiate (cached; loaded synchronously if missing).
    // The store must outlive the resolver.
    TemplateResolver Resolver();

    // Frame pump, called by the AssetSystem: BeginFrame at the start of every frame, Update once in
    // the frame to run the callbacks of requests made before this frame.
    void BeginFrame() { ++m_Frame; }
    void Update();

    // Forgets cached assets (holders keep theirs). Loads in flight finish for their requests.
    void Unload(std::string_view path);
    void ClearCache();

  private:
    enum class Kind : std::uint8_t
    {
        Bytes,
        Text,
        Json,
        Template,
        Scene,
        Texture,
        Audio,
    };
    struct Job;
    struct Entry;
    struct Waiter
    {
        AssetRequestId Id = 0;
        std::uint64_t Frame = 0;
        std::shared_ptr<Entry> Target;
        std::function<void(const std::shared_ptr<void>&)> OnSuccess;
        FailureCallback OnFailure;
        bool Cancelled = false;
    };

    AssetRequestId Request(Kind kind, std::string_view path,
                           std::function<void(const std::shared_ptr<void>&)> ok, FailureCallback fail);
    std::shared_ptr<Entry> Acquire(Kind kind, std::string_view path, bool async);
    void Finish(Entry& entry);
    void ParseOnMainThread(Entry& entry);
    void PreloadIncludes(const TemplateNode& node, int depth);
    std::shared_ptr<Job> MakeJob(Kind kind, const std::string& path) const;
    void RunJob(Job& job) const;
    void WorkerLoop();
    std::string Key(Kind kind, std::string_view path) const;
    template <typename T> AssetResult<T> SyncResult(Kind kind, std::string_view path);
    SpritePtr SpriteFor(const std::string& path, const TexturePtr& texture);

    std::filesystem::path m_Root;
    std::filesystem::path m_CanonicalRoot;
    std::string m_Variant;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> m_Virtual;
    std::unordered_map<std::string, std::shared_ptr<Entry>> m_Cache;
    std::unordered_map<std::string, SpritePtr> m_Sprites;
    std::deque<Waiter> m_Waiters;
    AssetRequestId m_NextId = 0;
    std::uint64_t m_Frame = 0;
    bool m_Updating = false;

    // Shared with the worker thread.
    std::mutex m_Mutex;
    std::condition_variable m_WorkReady;
    std::condition_variable m_JobDone;
    std::deque<std::shared_ptr<Job>> m_Queue;
    bool m_Stopping = false;
    std::thread m_Worker;
};
} // namespace Engine
