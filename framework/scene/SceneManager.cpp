/*
 * Loads scenes from the asset store in steps and unloads them again, each known by its asset name.
 * LoadScene files a record in m_Loading; the resource callbacks just note on that record what
 * arrived, and Update takes it through Advance: read the scene file, fetch its dependencies one
 * after another, then build and activate the scene. A finished scene is listed in m_Loaded, and
 * UnloadScene moves it on to m_Unloading until the scene object is gone. Outcomes are reported as
 * events on the bus, so Update has to keep running for a load or unload to finish.
 */
#include "framework/scene/SceneManager.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSceneSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Template.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/LoadSceneDependencyAssetEventArgs.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/UnloadSceneFailureEventArgs.h"
#include "framework/scene/UnloadSceneSuccessEventArgs.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

namespace Framework
{
namespace
{
// Progress of a scene whose file is read and `done` of its `total` dependencies are in: the file
// counts as one part, each dependency as another, and all of it together as 0.9.
float ReadProgress(std::size_t done, std::size_t total)
{
    // With 2 dependencies the values are 0.9 * 1/3 = 0.3, then 0.6, then 0.9; with none the first
    // call gives 0.9. The added 1 also keeps the divisor above zero.
    return 0.9f * static_cast<float>(done + 1) / static_cast<float>(total + 1);
}

// Collects the assets a scene's nodes refer to, in the order they are met and each name once. Walk
// goes down the tree and into included templates, Add drops repeats, and Found is the result that
// ListDependencies takes over.
struct DependencyLister
{
    Engine::AssetStore& Store;
    std::vector<std::string> Seen;
    std::vector<std::pair<std::string, AssetKind>> Found;

    // Compares by name alone, so a name met again under another kind keeps the kind it was first
    // found with.
    void Add(const std::string& assetName, AssetKind kind)
    {
        if (std::find(Seen.begin(), Seen.end(), assetName) != Seen.end())
        {
            return;
        }
        Seen.push_back(assetName);
        Found.emplace_back(assetName, kind);
    }

    // Takes the string values of the material's "textures" object as texture paths; a material or
    // value of another JSON type is skipped without an error.
    void AddMaterial(const nlohmann::json& material)
    {
        if (!material.is_object())
        {
            return;
        }
        auto textures = material.find("textures");
        if (textures == material.end() || !textures->is_object())
        {
            return;
        }
        for (auto t = textures->begin(); t != textures->end(); ++t)
        {
            if (t.value().is_string())
            {
                Add(t.value().get<std::string>(), AssetKind::Texture);
            }
        }
    }

    void Walk(const Engine::TemplateNode& node, int depth)
    {
        // Includes can nest (and, by mistake, loop); the template builder stops at the same depth.
        if (depth > 32)
        {
            return;
        }
        // An include that was seen before has been walked already, so it is not entered again;
        // this also ends a loop of templates that include each other.
        if (!node.Include.empty() && std::find(Seen.begin(), Seen.end(), node.Include) == Seen.end())
        {
            // Added before the check below, so a missing include is still requested later and its
            // failure gets logged by Advance.
            Add(node.Include, AssetKind::Template);
            // The store read the includes with the scene file, so this is a cache lookup.
            if (Store.Exists(node.Include))
            {
                if (Engine::AssetResult<const Engine::Template> included =
                        Store.LoadTemplateSync(node.Include))
                {
                    Walk(included.Value->Root(), depth + 1);
                }
            }
        }
        for (const nlohmann::json& component : node.Components)
        {
            if (!component.is_object())
            {
                continue;
            }
            // A component may hold a single "material", a "materials" array or both, and both are
            // read.
            if (auto one = component.find("material"); one != component.end())
            {
                AddMaterial(*one);
            }
            if (auto many = component.find("materials"); many != component.end() && many->is_array())
            {
                for (const nlohmann::json& material : *many)
                {
                    AddMaterial(material);
                }
            }
        }
        for (const Engine::TemplateNode& child : node.Children)
        {
            Walk(child, depth + 1);
        }
    }
};
} // namespace

SceneManager::SceneManager(Engine::Application& app, ResourceManager& resources, EventManager& events)
    : m_App(app), m_Resources(resources), m_Events(events)
{
}

SceneManager::~SceneManager() = default;

// Goes by the list alone: a scene destroyed behind the manager's back still counts as loaded until
// the next Update drops its entry.
bool SceneManager::SceneIsLoaded(std::string_view sceneAssetName) const
{
    return FindLoaded(sceneAssetName) != nullptr;
}

bool SceneManager::SceneIsLoading(std::string_view sceneAssetName) const
{
    return std::any_of(m_Loading.begin(), m_Loading.end(),
                       [&](const auto& loading) { return loading->AssetName == sceneAssetName; });
}

bool SceneManager::SceneIsUnloading(std::string_view sceneAssetName) const
{
    return std::any_of(m_Unloading.begin(), m_Unloading.end(),
                       [&](const UnloadingScene& unloading)
                       { return unloading.AssetName == sceneAssetName; });
}

std::vector<std::string> SceneManager::GetLoadedSceneAssetNames() const
{
    std::vector<std::string> names;
    for (const LoadedScene& loaded : m_Loaded)
    {
        names.push_back(loaded.AssetName);
    }
    return names;
}

std::vector<std::string> SceneManager::GetLoadingSceneAssetNames() const
{
    std::vector<std::string> names;
    for (const auto& loading : m_Loading)
    {
        names.push_back(loading->AssetName);
    }
    return names;
}

std::vector<std::string> SceneManager::GetUnloadingSceneAssetNames() const
{
    std::vector<std::string> names;
    for (const UnloadingScene& unloading : m_Unloading)
    {
        names.push_back(unloading.AssetName);
    }
    return names;
}

// Null for an unknown name, and also when the scene object is already gone but its entry has not
// been dropped yet.
Engine::Scene* SceneManager::GetLoadedScene(std::string_view sceneAssetName) const
{
    const LoadedScene* loaded = FindLoaded(sceneAssetName);
    return loaded != nullptr ? loaded->Scene.Get() : nullptr;
}

// The pointer leads into m_Loaded and is good until that list next changes.
const SceneManager::LoadedScene* SceneManager::FindLoaded(std::string_view sceneAssetName) const
{
    auto it = std::find_if(m_Loaded.begin(), m_Loaded.end(),
                           [&](const LoadedScene& loaded) { return loaded.AssetName == sceneAssetName; });
    return it != m_Loaded.end() ? &*it : nullptr;
}

// Accepts a name that is in none of the three lists, which keeps a scene from being loaded twice
// at the same time. A refusal is logged and returns false without an event; after true, the
// outcome comes as a success or failure event.
bool SceneManager::LoadScene(std::string_view sceneAssetName, int priority, Engine::UserData userData)
{
    if (sceneAssetName.empty())
    {
        Engine::Log::Error("Scene asset name is invalid.");
        return false;
    }
    if (SceneIsUnloading(sceneAssetName))
    {
        Engine::Log::Error("Scene asset '{0}' is being unloaded.", sceneAssetName);
        return false;
    }
    if (SceneIsLoading(sceneAssetName))
    {
        Engine::Log::Error("Scene asset '{0}' is being loaded.", sceneAssetName);
        return false;
    }
    if (SceneIsLoaded(sceneAssetName))
    {
        Engine::Log::Error("Scene asset '{0}' is already loaded.", sceneAssetName);
        return false;
    }
    auto loading = std::make_shared<LoadingScene>();
    loading->AssetName = std::string(sceneAssetName);
    loading->UserData = std::move(userData);
    loading->Priority = priority;
    loading->StartTime = m_Clock;
    m_Loading.push_back(loading);
    // Queued before the request is made, so progress 0 is the first event of this load.
    m_Events.Fire(this, LoadSceneUpdateEventArgs::Create(loading->AssetName, 0.0f, loading->UserData));
    RequestScene(loading);
    return true;
}

// The callbacks write to the record and leave the rest to Advance, so no scene is built inside a
// resource callback. They hold the record weakly: once it has left m_Loading and is freed, a late
// arrival does nothing.
void SceneManager::RequestScene(const std::shared_ptr<LoadingScene>& loading)
{
    std::weak_ptr<LoadingScene> weak = loading;
    LoadAssetCallbacks callbacks;
    callbacks.OnSuccess = [weak](const std::string&, const LoadedAsset& asset, float, const Engine::UserData&)
    {
        if (auto l = weak.lock())
        {
            l->Template = asset.Scene;
            l->Status = Arrival::Loaded;
        }
    };
    callbacks.OnFailure = [weak](const std::string&, std::string_view error, const Engine::UserData&)
    {
        if (auto l = weak.lock())
        {
            l->Error = std::string(error);
            l->Status = Arrival::Failed;
        }
    };
    loading->Request = m_Resources.LoadAsset(loading->AssetName, AssetKind::Scene, std::move(callbacks));
}

// Requests the dependency at NextDependency, which must be below the size of the list; Advance
// makes sure of that before each call.
void SceneManager::RequestDependency(const std::shared_ptr<LoadingScene>& loading)
{
    const Dependency& dependency = loading->Dependencies[loading->NextDependency];
    // The status is shared by the dependencies in turn. Without this reset the Loaded of the
    // previous one would make Advance count the next one before it has arrived.
    loading->DependencyStatus = Arrival::Waiting;
    loading->DependencyError.clear();
    std::weak_ptr<LoadingScene> weak = loading;
    LoadAssetCallbacks callbacks;
    // The asset itself is not kept here: loading it puts it in the store's cache, where building
    // the scene can find it.
    callbacks.OnSuccess = [weak](const std::string&, const LoadedAsset&, float, const Engine::UserData&)
    {
        if (auto l = weak.lock())
        {
            l->DependencyStatus = Arrival::Loaded;
        }
    };
    callbacks.OnFailure = [weak](const std::string&, std::string_view error, const Engine::UserData&)
    {
        if (auto l = weak.lock())
        {
            l->DependencyError = std::string(error);
            l->DependencyStatus = Arrival::Failed;
        }
    };
    // The load never calls back from inside, so Request is set before a callback can run, and
    // Shutdown can cancel by it.
    loading->Request = m_Resources.LoadAsset(dependency.AssetName, static_cast<AssetKind>(dependency.Kind),
                                             std::move(callbacks));
}

namespace
{
// "navMesh": "Assets/.../Main.navmesh", or { "asset": ..., "hash": number or hex text, "layers": [...] }.
bool ReadNavMeshEntry(const nlohmann::json& extra, std::string& asset, std::optional<std::uint64_t>* hash,
                      std::vector<std::string>* layers)
{
    // True means that the scene wants navigation, even if no file is named: SetUpNavigation then
    // bakes a mesh, while ListDependencies checks for the empty name. Callers that need no hash or
    // layers pass null for them.
    auto it = extra.find("navMesh");
    if (it == extra.end())
    {
        return false;
    }
    if (it->is_string())
    {
        asset = it->get<std::string>();
        return true;
    }
    if (!it->is_object())
    {
        return false;
    }
    if (auto a = it->find("asset"); a != it->end() && a->is_string())
    {
        asset = a->get<std::string>();
    }
    if (hash)
    {
        if (auto h = it->find("hash"); h != it->end())
        {
            // Negative and fractional numbers fail this test and leave the hash unset, as does
            // text that does not parse.
            if (h->is_number_unsigned())
            {
                *hash = h->get<std::uint64_t>();
            }
            else if (h->is_string())
            {
                const std::string& text = h->get_ref<const std::string&>();
                std::uint64_t value = 0;
                const char* begin = text.data();
                int base = 10;
                // std::from_chars does not take a "0x" prefix itself, so it is skipped here:
                // "0x1F" is read from "1F" in base 16 as 31, and "31" in base 10 gives the same
                // value.
                if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
                {
                    begin += 2;
                    base = 16;
                }
                if (std::from_chars(begin, text.data() + text.size(), value, base).ec == std::errc())
                {
                    *hash = value;
                }
            }
        }
    }
    if (layers)
    {
        if (auto l = it->find("layers"); l != it->end() && l->is_array())
        {
            for (const auto& name : *l)
            {
                if (name.is_string())
                {
                    layers->push_back(name.get<std::string>());
                }
            }
        }
    }
    return true;
}
} // namespace

// Gives the scene a navigation mesh: the file named in its "navMesh" entry if that loads and
// matches, otherwise one baked on the spot. The scene must be built already, since baking collects
// its input from the scene's objects. A failure here is logged and does not undo the scene load.
void SceneManager::SetUpNavigation(Engine::Scene& scene, const Engine::SceneTemplate& sceneTemplate)
{
    auto* navigation = m_App.GetSubsystem<Engine::NavigationSystem>();
    std::string asset;
    std::optional<std::uint64_t> hash;
    std::vector<std::string> layerNames;
    if (!navigation || !ReadNavMeshEntry(sceneTemplate.Extra(), asset, &hash, &layerNames))
    {
        return; // this scene has no walkers
    }
    std::string error;
    // With no name given, error stays empty and the code falls through to baking; a path that
    // fails the check does the same with its error text.
    if (!asset.empty() && Engine::AssetPath::Check(asset, error))
    {
        const std::uint64_t expected = hash.value_or(0);
        // The hash goes in as a pointer, so that an entry without one is told apart from an entry
        // whose hash is 0.
        Engine::NavMeshLoadResult loaded =
            Engine::NavMesh::Load(m_Resources.Store().ContentRoot() / asset, hash ? &expected : nullptr);
        if (loaded)
        {
            navigation->SetNavMesh(scene, loaded.Mesh);
            Engine::Log::Info("Navigation mesh '{0}' loaded: {1} tiles, {2} polygons.", asset,
                              loaded.Mesh->TileCount(), loaded.Mesh->PolygonCount());
            return;
        }
        error = loaded.Stale ? std::string("it was baked from another version of the scene") : loaded.Error;
    }
    // A missing or stale file is rebuilt from the scene itself, so the monsters can always walk.
    Engine::Log::Warning("Navigation mesh '{0}' can not be used ({1}); baking it from the scene's colliders.",
                         asset, error.empty() ? std::string("no file named") : error);
    Engine::NavMeshSceneOptions options;
    if (!layerNames.empty())
    {
        // Named layers replace the default mask instead of adding to it: layers 0 and 8 give 1 |
        // 256 = 257. A name the application does not know is left out.
        options.LayerMask = 0;
        for (const std::string& name : layerNames)
        {
            if (int layer = m_App.Layers().NameToLayer(name); layer >= 0)
            {
                options.LayerMask |= 1u << layer;
            }
        }
    }
    Engine::NavBakeResult baked = Engine::NavMeshBuilder::Bake(Engine::CollectNavMeshInput(scene, options));
    if (!baked)
    {
        Engine::Log::Error("Navigation mesh of scene '{0}' can not be baked: {1}", scene.Name(), baked.Error);
        return;
    }
    navigation->SetNavMesh(scene, baked.Mesh);
}

// Needs loading.Template, so it has to run between the arrival of the scene file and the
// activation, which moves the template away. The navigation file is added after what the nodes
// refer to.
void SceneManager::ListDependencies(LoadingScene& loading) const
{
    DependencyLister lister{m_Resources.Store(), {}, {}};
    for (const Engine::TemplateNode& node : loading.Template->Objects())
    {
        lister.Walk(node, 0);
    }
    const nlohmann::json& extra = loading.Template->Extra();
    if (extra.is_object())
    {
        std::string navAsset;
        if (ReadNavMeshEntry(extra, navAsset, nullptr, nullptr) && !navAsset.empty())
        {
            lister.Add(navAsset, AssetKind::Bytes);
        }
    }
    loading.Dependencies.clear();
    for (auto& [assetName, kind] : lister.Found)
    {
        // The kind is stored as a byte and cast back to AssetKind in RequestDependency.
        loading.Dependencies.push_back(Dependency{std::move(assetName), static_cast<std::uint8_t>(kind)});
    }
}

void SceneManager::FireProgress(const LoadingScene& loading)
{
    m_Events.Fire(this,
                  LoadSceneUpdateEventArgs::Create(
                      loading.AssetName, ReadProgress(loading.NextDependency, loading.Dependencies.size()),
                      loading.UserData));
}

// Takes a load at most one stage further per call and returns true once it is over, built or
// failed, which tells Update to remove it.
bool SceneManager::Advance(const std::shared_ptr<LoadingScene>& loading)
{
    switch (loading->Step)
    {
    case Stage::ReadingScene:
        if (loading->Status == Arrival::Waiting)
        {
            return false;
        }
        // Without its file there is no scene to build, so the load ends here; a failed dependency
        // further down does not end it.
        if (loading->Status == Arrival::Failed)
        {
            Engine::Log::Error("Can not load scene '{0}': {1}", loading->AssetName, loading->Error);
            m_Events.Fire(this, LoadSceneFailureEventArgs::Create(loading->AssetName, loading->Error,
                                                                  loading->UserData));
            return true;
        }
        ListDependencies(*loading);
        FireProgress(*loading);
        if (loading->Dependencies.empty())
        {
            loading->Step = Stage::ReadyToActivate;
            // Activation waits for the next Update, so that the progress of 0.9 can be delivered
            // before building the scene holds up the frame.
            return false;
        }
        loading->Step = Stage::ReadingDependencies;
        RequestDependency(loading);
        return false;

    case Stage::ReadingDependencies:
    {
        if (loading->DependencyStatus == Arrival::Waiting)
        {
            return false;
        }
        const Dependency& dependency = loading->Dependencies[loading->NextDependency];
        const int total = static_cast<int>(loading->Dependencies.size());
        if (loading->DependencyStatus == Arrival::Loaded)
        {
            // Counts successes, while NextDependency below counts the failed ones too. If the
            // second of 3 fails, the events say 1 of 3 and 2 of 3, yet progress still reaches 0.9.
            ++loading->LoadedDependencies;
            m_Events.Fire(this, LoadSceneDependencyAssetEventArgs::Create(
                                    loading->AssetName, dependency.AssetName, loading->LoadedDependencies,
                                    total, loading->UserData));
        }
        else
        {
            Engine::Log::Error("Scene '{0}' goes on without its dependency '{1}': {2}", loading->AssetName,
                               dependency.AssetName, loading->DependencyError);
        }
        ++loading->NextDependency;
        FireProgress(*loading);
        if (loading->NextDependency == loading->Dependencies.size())
        {
            loading->Step = Stage::ReadyToActivate;
        }
        else
        {
            RequestDependency(loading);
        }
        return false;
    }

    case Stage::ReadyToActivate:
    {
        // Awake and OnEnable of the new objects run in here and may ask this manager for more.
        std::shared_ptr<const Engine::SceneTemplate> sceneTemplate = std::move(loading->Template);
        // While the new objects wake up the scene is still in m_Loading and not yet in m_Loaded,
        // so a LoadScene or UnloadScene of the same name from their code is refused as being
        // loaded.
        Engine::Scene& scene =
            sceneTemplate->Instantiate(m_App, loading->AssetName, m_Resources.Store().Resolver());
        m_App.SetActiveScene(&scene);
        SetUpNavigation(scene, *sceneTemplate);
        m_Loaded.push_back(LoadedScene{loading->AssetName, Engine::Ref<Engine::Scene>(&scene)});
        // Both times come from m_Clock, which moves once per Update: a load requested at 12.0 and
        // activated at 14.5 reports 2.5 seconds.
        m_Events.Fire(this, LoadSceneSuccessEventArgs::Create(
                                loading->AssetName, static_cast<float>(m_Clock - loading->StartTime),
                                loading->UserData));
        return true;
    }
    }
    return false;
}

// False means refused, with a logged error and no event. True means accepted, and the outcome
// follows as an event, which can still be a failure.
bool SceneManager::UnloadScene(std::string_view sceneAssetName, Engine::UserData userData)
{
    if (sceneAssetName.empty())
    {
        Engine::Log::Error("Scene asset name is invalid.");
        return false;
    }
    if (SceneIsUnloading(sceneAssetName))
    {
        Engine::Log::Error("Scene asset '{0}' is being unloaded.", sceneAssetName);
        return false;
    }
    if (SceneIsLoading(sceneAssetName))
    {
        Engine::Log::Error("Scene asset '{0}' is being loaded.", sceneAssetName);
        return false;
    }
    auto it = std::find_if(m_Loaded.begin(), m_Loaded.end(),
                           [&](const LoadedScene& loaded) { return loaded.AssetName == sceneAssetName; });
    if (it == m_Loaded.end())
    {
        Engine::Log::Error("Scene asset '{0}' is not loaded.", sceneAssetName);
        return false;
    }
    // Taken out of the list before the erase, which makes the iterator invalid; the name and the
    // scene reference are needed below.
    LoadedScene loaded = std::move(*it);
    m_Loaded.erase(it);
    Engine::Scene* scene = loaded.Scene.Get();
    // Something else has destroyed the scene or begun to unload it. The entry is already dropped,
    // so the name is free to be loaded again.
    if (scene == nullptr || scene->IsUnloading())
    {
        std::string error = fmt::format("Scene asset '{0}' was already unloaded.", loaded.AssetName);
        Engine::Log::Error(error);
        m_Events.Fire(this, UnloadSceneFailureEventArgs::Create(loaded.AssetName, std::move(error),
                                                                std::move(userData)));
        return true;
    }
    // Listed before the unload starts, so code that runs during it finds the scene reported as
    // unloading.
    m_Unloading.push_back(UnloadingScene{loaded.AssetName, std::move(userData), loaded.Scene});
    m_App.UnloadScene(*scene);
    return true;
}

// Runs three passes: report finished unloads, drop scenes that vanished on their own, then advance
// the loads. The clock moves first, on unscaled time, so durations also count while the game is
// paused.
void SceneManager::Update(float /*elapseSeconds*/, float realElapseSeconds)
{
    m_Clock += realElapseSeconds;

    for (std::size_t i = 0; i < m_Unloading.size();)
    {
        // The reference turns null when the scene object is destroyed, and that is the sign that
        // the unload is complete.
        if (m_Unloading[i].Scene)
        {
            ++i;
            continue;
        }
        UnloadingScene done = std::move(m_Unloading[i]);
        m_Unloading.erase(m_Unloading.begin() + static_cast<std::ptrdiff_t>(i));
        m_Events.Fire(
            this, UnloadSceneSuccessEventArgs::Create(std::move(done.AssetName), std::move(done.UserData)));
    }

    for (std::size_t i = 0; i < m_Loaded.size();)
    {
        // Without this pass a scene unloaded by other code would block its name for good, as
        // LoadScene refuses names in m_Loaded. No event is sent for it.
        if (m_Loaded[i].Scene && !m_Loaded[i].Scene->IsUnloading())
        {
            ++i;
            continue;
        }
        Engine::Log::Warning("Scene '{0}' was unloaded without the scene manager; it is forgotten.",
                             m_Loaded[i].AssetName);
        m_Loaded.erase(m_Loaded.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Building a scene may start or refuse other loads; walk by index and look the entry up again.
    for (std::size_t i = 0; i < m_Loading.size();)
    {
        // The copy keeps the record alive during Advance, even if code called from there empties
        // m_Loading.
        std::shared_ptr<LoadingScene> loading = m_Loading[i];
        if (!Advance(loading))
        {
            ++i;
            continue;
        }
        auto it = std::find(m_Loading.begin(), m_Loading.end(), loading);
        if (it != m_Loading.end())
        {
            // A load added during Advance goes to the end of the list and is still visited in this
            // pass. If a Shutdown emptied the list, nothing is found and the loop ends.
            i = static_cast<std::size_t>(it - m_Loading.begin());
            m_Loading.erase(it);
        }
    }
}

// Drops the loads in progress without sending events for them. Scenes already loaded are not
// unloaded here.
void SceneManager::Shutdown()
{
    for (const auto& loading : m_Loading)
    {
        // A record whose request was never made has id 0. An id that has already completed may be
        // passed on, as CancelLoad just returns false for it.
        if (loading->Request != 0)
        {
            m_Resources.CancelLoad(loading->Request);
        }
    }
    m_Loading.clear();
}
} // namespace Framework
