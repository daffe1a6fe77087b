/*
 * Loads content by path from virtual files or disk and shares the results through a cache. A
 * request becomes an entry with a job: RunJob reads the bytes and decodes images and sounds, on a
 * worker thread when a callback load may need the disk, and Finish then parses the rest on the
 * main thread. Callback loads queue a waiter that Update delivers in request order; the Sync loads
 * finish the same entries at once. m_Mutex guards the job queue, the stop flag and Done, while the
 * cache, waiters and virtual files have no lock and belong to the main thread.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/AssetPath.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace Engine
{
namespace fs = std::filesystem;

// One read of one path. The main thread fills the inputs, whoever runs it fills the results; the
// main thread reads the results only after Done has been set under the store's mutex.
struct AssetStore::Job
{
    Kind AssetKind = Kind::Bytes;
    std::string Path;
    std::string VariantPath; // empty without a variant
    // Virtual bytes are captured when the job is made, so the worker never has to look into
    // m_Virtual, which the main thread may change meanwhile.
    std::shared_ptr<const std::string> VirtualVariant;
    std::shared_ptr<const std::string> VirtualBase;

    bool Done = false;
    // The candidate that supplied the bytes, variant or base; later error messages name this one.
    std::string Resolved;
    std::shared_ptr<const std::string> Bytes;
    // Set for textures and sounds only; the other kinds are built from Bytes on the main thread.
    std::shared_ptr<void> Decoded;
    std::string Error;
};

// Shared by the cache and the waiters, so an entry dropped from the cache still lives until its
// last waiter is served.
struct AssetStore::Entry
{
    enum class State
    {
        Loading,
        Ready,
        Failed,
    };
    Kind AssetKind = Kind::Bytes;
    std::string Path;
    // Kept because the variant may have changed by the time a failed entry must find itself in the
    // cache.
    std::string Key;
    State Status = State::Loading;
    std::shared_ptr<void> Value;
    std::string Error;
    std::shared_ptr<Job> Pending;
};

namespace
{
// Takes two casts because a static cast cannot remove const: first to const void, then the const
// is dropped. The type is lost, so whoever casts back must name the type stored for that kind.
template <typename T> std::shared_ptr<void> Erase(std::shared_ptr<T> value)
{
    return std::const_pointer_cast<void>(std::static_pointer_cast<const void>(std::move(value)));
}

bool ReadWholeFile(const fs::path& file, std::string& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Copies only when there is a mark to remove; otherwise the same shared bytes are returned.
std::shared_ptr<const std::string> WithoutByteOrderMark(const std::shared_ptr<const std::string>& bytes)
{
    if (bytes->size() >= 3 && bytes->compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        return std::make_shared<const std::string>(bytes->substr(3));
    }
    return bytes;
}
} // namespace

AssetStore::AssetStore(fs::path contentRoot) : m_Root(std::move(contentRoot))
{
    if (!m_Root.empty())
    {
        m_CanonicalRoot = AssetPath::CanonicalRoot(m_Root);
    }
}

AssetStore::~AssetStore()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep. The worker finishes the job it is running and leaves the queued ones
        // undone.
        m_Stopping = true;
    }
    m_WorkReady.notify_all();
    if (m_Worker.joinable())
    {
        m_Worker.join();
    }
}

// Affects later loads only. Cached entries stay, since their keys carry the variant they were
// loaded with, and switching back finds them again.
bool AssetStore::SetVariant(std::string variant)
{
    if (!AssetPath::IsValidVariant(variant))
    {
        Log::Error("Asset variant '{0}' is not a valid variant name.", AssetPath::Printable(variant));
        return false;
    }
    m_Variant = std::move(variant);
    return true;
}

bool AssetStore::AddVirtualFile(std::string_view path, std::string bytes)
{
    std::string error;
    if (!AssetPath::Check(path, error))
    {
        Log::Error(error);
        return false;
    }
    // Replaces the bytes for later jobs. Jobs already made keep the old string alive, and an entry
    // already cached for this path stays as it is until it is unloaded.
    m_Virtual[std::string(path)] = std::make_shared<const std::string>(std::move(bytes));
    return true;
}

void AssetStore::RemoveVirtualFile(std::string_view path)
{
    m_Virtual.erase(std::string(path));
}

void AssetStore::ClearVirtualFiles()
{
    m_Virtual.clear();
}

// Looks at the variant first and then the base, as a load does, but reads nothing: a file that is
// too large or malformed still counts as present, and one outside the content folder does not.
bool AssetStore::Exists(std::string_view path) const
{
    std::string error;
    if (!AssetPath::Check(path, error))
    {
        return false;
    }
    auto present = [&](const std::string& candidate)
    {
        fs::path found;
        return m_Virtual.count(candidate) > 0 ||
               AssetPath::FindOnDisk(m_CanonicalRoot, candidate, found) == AssetPath::DiskLookup::Found;
    };
    return (!m_Variant.empty() && present(AssetPath::WithVariant(path, m_Variant))) ||
           present(std::string(path));
}

// The key is one digit for the kind, the variant, a line break and the path. A valid variant
// cannot contain a line break, so the variant and the path cannot run into each other.
std::string AssetStore::Key(Kind kind, std::string_view path) const
{
    std::string key;
    key.reserve(path.size() + m_Variant.size() + 2);
    key += static_cast<char>('0' + static_cast<int>(kind));
    key += m_Variant;
    key += '\n';
    key += path;
    return key;
}

std::shared_ptr<AssetStore::Job> AssetStore::MakeJob(Kind kind, const std::string& path) const
{
    auto job = std::make_shared<Job>();
    job->AssetKind = kind;
    job->Path = path;
    if (!m_Variant.empty())
    {
        job->VariantPath = AssetPath::WithVariant(path, m_Variant);
        if (auto it = m_Virtual.find(job->VariantPath); it != m_Virtual.end())
        {
            job->VirtualVariant = it->second;
        }
    }
    if (auto it = m_Virtual.find(path); it != m_Virtual.end())
    {
        job->VirtualBase = it->second;
    }
    return job;
}

// Runs on the worker thread (or on the main thread for synchronous and virtual-only loads): touches
// only the job and the immutable content root.
void AssetStore::RunJob(Job& job) const
{
    // Returning true ends the search, which is not the same as success: the job then holds either
    // Bytes or an Error. Only a missing file returns false and lets the next candidate be tried.
    auto tryCandidate =
        [&](const std::string& candidate, const std::shared_ptr<const std::string>& virtualBytes)
    {
        if (virtualBytes)
        {
            job.Bytes = virtualBytes;
            job.Resolved = candidate;
            return true;
        }
        fs::path file;
        switch (AssetPath::FindOnDisk(m_CanonicalRoot, candidate, file))
        {
        case AssetPath::DiskLookup::Missing:
            return false;
        // A variant that leads outside is an error in itself and does not fall back to the base
        // file.
        case AssetPath::DiskLookup::Outside:
            job.Error = fmt::format("Asset '{0}' leads outside the content folder '{1}'.", candidate,
                                    m_CanonicalRoot.string());
            return true;
        case AssetPath::DiskLookup::Found:
            break;
        }
        std::error_code ec;
        // Checked before reading, so an oversized file is never pulled into memory. If the size
        // cannot be determined, the read goes ahead and reports its own failure.
        if (const std::uintmax_t size = fs::file_size(file, ec); !ec && size > MaxFileBytes)
        {
            job.Error = fmt::format("Asset '{0}' is {1} bytes, more than the {2} an asset may have.",
                                    candidate, size, MaxFileBytes);
            return true;
        }
        auto bytes = std::make_shared<std::string>();
        if (!ReadWholeFile(file, *bytes))
        {
            job.Error = fmt::format("Asset '{0}' could not be read from '{1}'.", candidate, file.string());
            return true;
        }
        job.Bytes = std::move(bytes);
        job.Resolved = candidate;
        return true;
    };
    const bool found = (!job.VariantPath.empty() && tryCandidate(job.VariantPath, job.VirtualVariant)) ||
                       tryCandidate(job.Path, job.VirtualBase);
    if (!found)
    {
        job.Error =
            m_CanonicalRoot.empty()
                ? fmt::format("Asset '{0}' was not found (no content folder is set).", job.Path)
                : fmt::format("Asset '{0}' was not found in '{1}'.", job.Path, m_CanonicalRoot.string());
        return;
    }
    if (!job.Error.empty())
    {
        return;
    }
    std::string error;
    if (job.AssetKind == Kind::Texture)
    {
        // Named after the requested path and not the variant, so a texture read from "b.zh-cn.png"
        // is still called "b".
        if (TexturePtr texture = ImageCodec::DecodePng(*job.Bytes, AssetPath::Stem(job.Path), error))
        {
            job.Decoded = Erase(std::move(texture));
        }
        else
        {
            job.Error = fmt::format("Asset '{0}' is not a readable PNG image: {1}.", job.Resolved, error);
        }
    }
    else if (job.AssetKind == Kind::Audio)
    {
        if (auto clip = AudioClip::Load(job.Bytes, AssetPath::Stem(job.Path), error))
        {
            job.Decoded = Erase(std::shared_ptr<const AudioClip>(std::move(clip)));
        }
        else
        {
            job.Error = fmt::format("Asset '{0}' is not a readable sound: {1}.", job.Resolved, error);
        }
    }
}

void AssetStore::WorkerLoop()
{
    for (;;)
    {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_WorkReady.wait(lock, [&] { return m_Stopping || !m_Queue.empty(); });
            // Tested before the queue, so stopping wins over work that is still waiting.
            if (m_Stopping)
            {
                return;
            }
            job = std::move(m_Queue.front());
            m_Queue.pop_front();
        }
        // Runs without the lock, so the main thread can queue more jobs during a slow read.
        RunJob(*job);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            job->Done = true;
        }
        m_JobDone.notify_all();
    }
}

std::shared_ptr<AssetStore::Entry> AssetStore::Acquire(Kind kind, std::string_view path, bool async)
{
    std::string key = Key(kind, path);
    // A hit may still be loading; repeated requests for one key thus share a single job, and a
    // synchronous load joins one that is already queued.
    if (auto it = m_Cache.find(key); it != m_Cache.end())
    {
        return it->second;
    }
    auto entry = std::make_shared<Entry>();
    entry->AssetKind = kind;
    entry->Path = std::string(path);
    entry->Key = key;
    entry->Pending = MakeJob(kind, entry->Path);
    m_Cache.emplace(std::move(key), entry);

    // True when the worker would gain nothing: there is no folder to search, the variant is
    // virtual, or no variant is set and the base is virtual. With a variant set and only the base
    // virtual, the disk must still be searched for the variant first.
    const bool onlyVirtual = m_CanonicalRoot.empty() || entry->Pending->VirtualVariant ||
                             (entry->Pending->VariantPath.empty() && entry->Pending->VirtualBase);
    if (async && !onlyVirtual)
    {
        // The thread starts with the first load that needs it, so a store that never gets there
        // has none to join.
        if (!m_Worker.joinable())
        {
            m_Worker = std::thread(&AssetStore::WorkerLoop, this);
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Queue.push_back(entry->Pending);
        }
        m_WorkReady.notify_one();
    }
    else
    {
        RunJob(*entry->Pending);
        // Needs no lock, because this job was never queued and no other thread can see it.
        entry->Pending->Done = true;
    }
    return entry;
}

// Blocks until the job is done, then parses. A finished entry returns at once, which it must, as
// its Pending is gone. The caller has to hold a shared pointer to the entry, because a failure
// removes the cache's own.
void AssetStore::Finish(Entry& entry)
{
    if (entry.Status != Entry::State::Loading)
    {
        return;
    }
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_JobDone.wait(lock, [&] { return entry.Pending->Done; });
    }
    ParseOnMainThread(entry);
}

void AssetStore::ParseOnMainThread(Entry& entry)
{
    std::shared_ptr<Job> job = std::move(entry.Pending);
    auto fail = [&](std::string error)
    {
        entry.Status = Entry::State::Failed;
        entry.Error = std::move(error);
        // The key may by now belong to a newer entry, if this one was unloaded and requested
        // again, so only an entry that is still its own is erased.
        if (auto it = m_Cache.find(entry.Key); it != m_Cache.end() && it->second.get() == &entry)
        {
            m_Cache.erase(it); // failures are not kept: a later request tries again
        }
    };
    if (!job->Error.empty())
    {
        fail(job->Error);
        return;
    }
    std::string error;
    switch (entry.AssetKind)
    {
    case Kind::Bytes:
        entry.Value = Erase(job->Bytes);
        break;
    case Kind::Text:
        entry.Value = Erase(WithoutByteOrderMark(job->Bytes));
        break;
    case Kind::Json:
    {
        auto text = WithoutByteOrderMark(job->Bytes);
        auto json = std::make_shared<nlohmann::json>();
        if (!JsonText::Parse(*text, job->Resolved, *json, error))
        {
            fail(std::move(error));
            return;
        }
        entry.Value = Erase(std::shared_ptr<const nlohmann::json>(std::move(json)));
        break;
    }
    case Kind::Template:
    {
        // The resolved path is handed to the parser, so a template read from a variant is parsed
        // under the variant's name.
        auto parsed = Template::Parse(*WithoutByteOrderMark(job->Bytes), job->Resolved, error);
        if (!parsed)
        {
            fail(error);
            return;
        }
        entry.Value = Erase(std::shared_ptr<const Template>(parsed));
        entry.Status = Entry::State::Ready; // before the includes, so that a cycle finds it
        PreloadIncludes(parsed->Root(), 0);
        return;
    }
    case Kind::Scene:
    {
        auto parsed = SceneTemplate::Parse(*WithoutByteOrderMark(job->Bytes), job->Resolved, error);
        if (!parsed)
        {
            fail(error);
            return;
        }
        entry.Value = Erase(std::shared_ptr<const SceneTemplate>(parsed));
        entry.Status = Entry::State::Ready;
        // A scene can hold several top-level objects, and the depth starts at 0 for each.
        for (const TemplateNode& node : parsed->Objects())
        {
            PreloadIncludes(node, 0);
        }
        return;
    }
    case Kind::Texture:
    case Kind::Audio:
        entry.Value = job->Decoded;
        break;
    }
    entry.Status = Entry::State::Ready;
}

void AssetStore::PreloadIncludes(const TemplateNode& node, int depth)
{
    // Depth counts nesting inside one file, so levels 0 to 32 are walked. An included file starts
    // again at 0 when it is parsed; a cycle between files ends at the cached entry, which is
    // already Ready.
    if (depth > 32)
    {
        return;
    }
    std::string error;
    // Done only to fill the cache, so that instantiating the template later finds its includes
    // loaded.
    if (!node.Include.empty() && AssetPath::Check(node.Include, error))
    {
        // A missing include is reported by the resolver when the template is instantiated.
        (void)SyncResult<const Template>(Kind::Template, node.Include);
    }
    for (const TemplateNode& child : node.Children)
    {
        PreloadIncludes(child, depth + 1);
    }
}

AssetRequestId AssetStore::Request(Kind kind, std::string_view path,
                                   std::function<void(const std::shared_ptr<void>&)> ok, FailureCallback fail)
{
    Waiter waiter;
    waiter.Id = ++m_NextId;
    waiter.Frame = m_Frame;
    waiter.OnSuccess = std::move(ok);
    waiter.OnFailure = std::move(fail);
    std::string error;
    // A bad path gets a failed entry that never enters the cache. Its error therefore reaches the
    // caller through Update like any other, and not from inside this call.
    if (!AssetPath::Check(path, error))
    {
        waiter.Target = std::make_shared<Entry>();
        waiter.Target->Status = Entry::State::Failed;
        waiter.Target->Error = std::move(error);
    }
    else
    {
        waiter.Target = Acquire(kind, path, true);
    }
    m_Waiters.push_back(std::move(waiter));
    return m_Waiters.back().Id;
}

void AssetStore::Update()
{
    assert(!m_Updating && "AssetStore::Update is not reentrant; do not call it from a load callback.");
    m_Updating = true;
    // Waiters stamped with the current m_Frame stay queued, so a request made by a callback in
    // this loop is not served by the same pass. Only the front is tested, which keeps delivery in
    // request order even if a later load is done sooner.
    while (!m_Waiters.empty() && m_Waiters.front().Frame < m_Frame)
    {
        // Moved out before anything is called, because a callback may add to m_Waiters. It also
        // means that cancelling a request from its own callback finds nothing and returns false.
        Waiter waiter = std::move(m_Waiters.front());
        m_Waiters.pop_front();
        Finish(*waiter.Target);
        // Tested after Finish, so a cancelled load still ends up parsed and cached.
        if (waiter.Cancelled)
        {
            continue;
        }
        if (waiter.Target->Status == Entry::State::Ready)
        {
            if (waiter.OnSuccess)
            {
                waiter.OnSuccess(waiter.Target->Value);
            }
        }
        else if (waiter.OnFailure)
        {
            waiter.OnFailure(waiter.Target->Error);
        }
        else
        {
            Log::Error(waiter.Target->Error);
        }
    }
    m_Updating = false;
}

// Marks the waiter but leaves it in the queue, and drops its callbacks now so that whatever they
// captured is released. Returns false for an id that is unknown, already delivered or already
// cancelled.
bool AssetStore::Cancel(AssetRequestId id)
{
    for (Waiter& w : m_Waiters)
    {
        if (w.Id == id && !w.Cancelled)
        {
            w.Cancelled = true;
            w.OnSuccess = nullptr;
            w.OnFailure = nullptr;
            return true;
        }
    }
    return false;
}

// Expects the base path and removes its entries for every kind and variant. Values already handed
// out live on with their holders, and waiting requests are still served from their own entry.
void AssetStore::Unload(std::string_view path)
{
    for (auto it = m_Cache.begin(); it != m_Cache.end();)
    {
        it = it->second->Path == path ? m_Cache.erase(it) : std::next(it);
    }
    for (auto it = m_Sprites.begin(); it != m_Sprites.end();)
    {
        const std::string& key = it->first;
        // Sprite keys are the variant, a line break and the path. For variant "en" and
        // "Assets/GameMain/A.png" the key has 24 characters and the path 21, so the path must
        // match from 3 and the line break must be at 2. The size test comes first to keep the
        // subtractions from wrapping round.
        const bool match = key.size() > path.size() &&
                           key.compare(key.size() - path.size(), path.size(), path) == 0 &&
                           key[key.size() - path.size() - 1] == '\n';
        it = match ? m_Sprites.erase(it) : std::next(it);
    }
}

void AssetStore::ClearCache()
{
    m_Cache.clear();
    m_Sprites.clear();
}

// T must be the type stored for the kind, since the cast from void is unchecked. On return either
// Value or Error is filled, and a bad path fails before it reaches the cache.
template <typename T> AssetResult<T> AssetStore::SyncResult(Kind kind, std::string_view path)
{
    AssetResult<T> result;
    if (!AssetPath::Check(path, result.Error))
    {
        return result;
    }
    std::shared_ptr<Entry> entry = Acquire(kind, path, false);
    Finish(*entry);
    if (entry->Status == Entry::State::Ready)
    {
        result.Value = std::static_pointer_cast<T>(entry->Value);
    }
    else
    {
        result.Error = entry->Error;
    }
    return result;
}

SpritePtr AssetStore::SpriteFor(const std::string& path, const TexturePtr& texture)
{
    std::string key = m_Variant + '\n' + path;
    SpritePtr& sprite = m_Sprites[key];
    // The same texture gives the same sprite object again. Once the texture has been reloaded, the
    // old sprite no longer fits and is replaced; holders of the old one keep it.
    if (!sprite || sprite->Texture != texture)
    {
        sprite = std::make_shared<Sprite>(AssetPath::Stem(path), texture);
    }
    return sprite;
}

namespace
{
// The wrapper itself is never empty, so Update calls it even if the caller passed no callback;
// hence the test inside.
template <typename T, typename F> std::function<void(const std::shared_ptr<void>&)> Typed(F callback)
{
    return [callback = std::move(callback)](const std::shared_ptr<void>& value)
    {
        if (callback)
        {
            callback(std::static_pointer_cast<T>(value));
        }
    };
}
} // namespace

AssetRequestId AssetStore::LoadBytes(std::string_view path, SuccessCallback<const std::string> onSuccess,
                                     FailureCallback onFailure)
{
    return Request(Kind::Bytes, path, Typed<const std::string>(std::move(onSuccess)), std::move(onFailure));
}

AssetRequestId AssetStore::LoadText(std::string_view path, SuccessCallback<const std::string> onSuccess,
                                    FailureCallback onFailure)
{
    return Request(Kind::Text, path, Typed<const std::string>(std::move(onSuccess)), std::move(onFailure));
}

AssetRequestId AssetStore::LoadJson(std::string_view path, SuccessCallback<const nlohmann::json> onSuccess,
                                    FailureCallback onFailure)
{
    return Request(Kind::Json, path, Typed<const nlohmann::json>(std::move(onSuccess)), std::move(onFailure));
}

AssetRequestId AssetStore::LoadTemplate(std::string_view path, SuccessCallback<const Template> onSuccess,
                                        FailureCallback onFailure)
{
    return Request(Kind::Template, path, Typed<const Template>(std::move(onSuccess)), std::move(onFailure));
}

AssetRequestId AssetStore::LoadScene(std::string_view path, SuccessCallback<const SceneTemplate> onSuccess,
                                     FailureCallback onFailure)
{
    return Request(Kind::Scene, path, Typed<const SceneTemplate>(std::move(onSuccess)), std::move(onFailure));
}

AssetRequestId AssetStore::LoadTexture(std::string_view path, SuccessCallback<Texture> onSuccess,
                                       FailureCallback onFailure)
{
    return Request(Kind::Texture, path, Typed<Texture>(std::move(onSuccess)), std::move(onFailure));
}

AssetRequestId AssetStore::LoadSprite(std::string_view path, SuccessCallback<Sprite> onSuccess,
                                      FailureCallback onFailure)
{
    // The path is copied because the caller's view may be gone by the time Update runs this.
    auto ok =
        [this, path = std::string(path), onSuccess = std::move(onSuccess)](const std::shared_ptr<void>& value)
    {
        SpritePtr sprite = SpriteFor(path, std::static_pointer_cast<Texture>(value));
        if (onSuccess)
        {
            onSuccess(sprite);
        }
    };
    // Requested as a texture, so sprite and texture loads of one path share a cache entry; only
    // the sprite is made on delivery.
    return Request(Kind::Texture, path, std::move(ok), std::move(onFailure));
}

AssetRequestId AssetStore::LoadAudioClip(std::string_view path, SuccessCallback<const AudioClip> onSuccess,
                                         FailureCallback onFailure)
{
    return Request(Kind::Audio, path, Typed<const AudioClip>(std::move(onSuccess)), std::move(onFailure));
}

AssetResult<const std::string> AssetStore::LoadBytesSync(std::string_view path)
{
    return SyncResult<const std::string>(Kind::Bytes, path);
}

AssetResult<const std::string> AssetStore::LoadTextSync(std::string_view path)
{
    return SyncResult<const std::string>(Kind::Text, path);
}

AssetResult<const nlohmann::json> AssetStore::LoadJsonSync(std::string_view path)
{
    return SyncResult<const nlohmann::json>(Kind::Json, path);
}

AssetResult<const Template> AssetStore::LoadTemplateSync(std::string_view path)
{
    return SyncResult<const Template>(Kind::Template, path);
}

AssetResult<const SceneTemplate> AssetStore::LoadSceneSync(std::string_view path)
{
    return SyncResult<const SceneTemplate>(Kind::Scene, path);
}

AssetResult<Texture> AssetStore::LoadTextureSync(std::string_view path)
{
    return SyncResult<Texture>(Kind::Texture, path);
}

AssetResult<Sprite> AssetStore::LoadSpriteSync(std::string_view path)
{
    AssetResult<Texture> texture = LoadTextureSync(path);
    AssetResult<Sprite> result;
    // The error is carried over because the two result types differ; it stays empty when the
    // texture loaded.
    result.Error = std::move(texture.Error);
    if (texture.Value)
    {
        result.Value = SpriteFor(std::string(path), texture.Value);
    }
    return result;
}

AssetResult<const AudioClip> AssetStore::LoadAudioClipSync(std::string_view path)
{
    return SyncResult<const AudioClip>(Kind::Audio, path);
}

// The returned function holds a plain pointer to this store and must not outlive it. A failed load
// is logged and gives null, which the caller has to handle.
TemplateResolver AssetStore::Resolver()
{
    return [this](const std::string& assetPath) -> std::shared_ptr<const Template>
    {
        AssetResult<const Template> result = LoadTemplateSync(assetPath);
        if (!result)
        {
            Log::Error(result.Error);
        }
        return result.Value;
    };
}
} // namespace Engine
