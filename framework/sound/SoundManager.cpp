/*
 * Turns play requests into playing voices. A request gets a serial id and waits in m_Loading until
 * its clip arrives, either through a resource loader callback or, for a clip still in memory,
 * through the next Update. Both ways meet in OnClipLoaded, which takes the request off the list,
 * claims an agent from the group, starts the voice and queues a success or failure event. The
 * serial id is the one key used across these steps, because entries in m_Loading shift as others
 * leave. Update must run each frame, or requests for known clips stay waiting.
 */
#include "framework/sound/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/sound/PlaySoundFailureEventArgs.h"
#include "framework/sound/PlaySoundSuccessEventArgs.h"

#include <algorithm>

namespace Framework
{
namespace
{
// Sounds waiting for their clip at once; past it a request allocates.
constexpr std::size_t LoadingReserve = 64;
} // namespace

SoundManager::SoundManager(Engine::AudioSystem& audio, ResourceManager& resources, EventManager& events)
    : m_Audio(audio), m_Resources(resources), m_Events(events)
{
    // Both lists get their room up front. The capacity of m_Spare also acts as its limit, since
    // Recycle never lets it grow, whereas m_Loading may still reallocate when more requests wait
    // at once.
    m_Loading.reserve(LoadingReserve);
    m_Spare.reserve(LoadingReserve);
}

SoundManager::~SoundManager() = default;

bool SoundManager::AddSoundGroup(std::string_view soundGroupName, bool avoidBeingReplacedBySamePriority,
                                 bool mute, float volume, int agentCount)
{
    if (soundGroupName.empty())
    {
        Engine::Log::Warning("Sound group name is invalid.");
        return false;
    }
    if (HasSoundGroup(soundGroupName))
    {
        Engine::Log::Warning("Sound group '{0}' already exists.", soundGroupName);
        return false;
    }
    // Each group sits behind its own unique_ptr, so pointers handed out by GetSoundGroup stay
    // valid when a later push_back moves the vector's storage.
    m_Groups.push_back(std::make_unique<SoundGroup>(
        std::string(soundGroupName), avoidBeingReplacedBySamePriority, mute, volume, agentCount, m_Audio));
    return true;
}

bool SoundManager::AddSoundGroup(const SoundGroupDesc& desc)
{
    return AddSoundGroup(desc.Name, desc.AvoidBeingReplacedBySamePriority, desc.Mute, desc.Volume,
                         desc.AgentCount);
}

SoundGroup* SoundManager::GetSoundGroup(std::string_view soundGroupName)
{
    for (const auto& group : m_Groups)
    {
        if (group->Name() == soundGroupName)
        {
            return group.get();
        }
    }
    return nullptr;
}

const SoundGroup* SoundManager::GetSoundGroup(std::string_view soundGroupName) const
{
    // The non-const overload only reads, so casting const away here modifies nothing and the
    // search is written once.
    return const_cast<SoundManager*>(this)->GetSoundGroup(soundGroupName);
}

int SoundManager::PlaySound(std::string_view soundAssetName, std::string_view soundGroupName,
                            int /*priority*/, const PlaySoundParams& params,
                            Engine::Ref<Engine::GameObject> bindingObject, Engine::UserData userData)
{
    LoadingSound loading = TakeLoading();
    loading.SoundAssetName.assign(soundAssetName);
    loading.SoundGroupName.assign(soundGroupName);
    loading.Params = params;
    // A reference that is empty or whose object is already gone leaves HasBinding false and
    // Position at the origin, as TakeLoading set them; the request still goes ahead.
    if (Engine::GameObject* object = bindingObject.Get())
    {
        loading.Binding = bindingObject;
        loading.HasBinding = true;
        loading.Position = object->GetTransform().Position();
    }
    loading.UserData = std::move(userData);
    return Request(std::move(loading));
}

int SoundManager::PlaySound(std::string_view soundAssetName, std::string_view soundGroupName,
                            int /*priority*/, const PlaySoundParams& params,
                            const Engine::Vec3& worldPosition, Engine::UserData userData)
{
    LoadingSound loading = TakeLoading();
    loading.SoundAssetName.assign(soundAssetName);
    loading.SoundGroupName.assign(soundGroupName);
    loading.Params = params;
    loading.Position = worldPosition;
    loading.UserData = std::move(userData);
    return Request(std::move(loading));
}

// Hands out an entry for a new request, preferring a recycled one so that assigning the names can
// reuse its string buffers. The names still hold the previous request's text, so both PlaySound
// overloads must assign them. RequestedAt and RequestedClock also keep old values, which are not
// read until Request sets them together with Known.
SoundManager::LoadingSound SoundManager::TakeLoading()
{
    if (m_Spare.empty())
    {
        return LoadingSound{};
    }
    // Moving keeps the strings' buffers; everything else starts afresh.
    LoadingSound loading = std::move(m_Spare.back());
    m_Spare.pop_back();
    loading.SerialId = 0;
    loading.Params = PlaySoundParams{};
    loading.Binding = Engine::Ref<Engine::GameObject>();
    loading.HasBinding = false;
    loading.Position = Engine::Vec3(0.0f);
    loading.UserData = Engine::UserData();
    loading.Request = 0;
    loading.Known.reset();
    return loading;
}

// Takes one entry out of m_Loading and keeps the others in request order: detaching A from A, B, C
// rotates to B, C, A and pops A. The iterator must point at an entry, not at end(), and it and any
// reference into the list must not be used afterwards.
SoundManager::LoadingSound SoundManager::Detach(std::vector<LoadingSound>::iterator it)
{
    // Rotated to the back rather than erased, so that no string buffer is freed on the way.
    std::rotate(it, it + 1, m_Loading.end());
    LoadingSound loading = std::move(m_Loading.back());
    m_Loading.pop_back();
    return loading;
}

// Keeps a finished entry for TakeLoading. Binding, user data and clip are released now, not at the
// next reuse, so a spare entry does not keep a clip or the caller's data alive. When m_Spare is
// full the entry is simply dropped.
void SoundManager::Recycle(LoadingSound&& loading)
{
    loading.Binding = Engine::Ref<Engine::GameObject>();
    loading.UserData = Engine::UserData();
    loading.Known.reset();
    if (m_Spare.size() < m_Spare.capacity())
    {
        m_Spare.push_back(std::move(loading));
    }
}

Engine::AudioClipPtr SoundManager::FindKnownClip(std::string_view assetName) const
{
    for (const KnownClip& known : m_KnownClips)
    {
        if (known.AssetName == assetName)
        {
            // The table holds weak references, so lock() gives null once nobody else owns the
            // clip. Request then goes back to the loader, and RememberClip refreshes this same
            // entry when the clip returns.
            return known.Clip.lock();
        }
    }
    return nullptr;
}

// Keeps one entry per asset name, overwriting the clip of a name already listed. Entries are not
// removed when their clip expires, so the table grows with the number of distinct names played.
void SoundManager::RememberClip(std::string_view assetName, const Engine::AudioClipPtr& clip)
{
    if (!clip)
    {
        return;
    }
    for (KnownClip& known : m_KnownClips)
    {
        if (known.AssetName == assetName)
        {
            known.Clip = clip;
            return;
        }
    }
    m_KnownClips.push_back(KnownClip{std::string(assetName), clip});
}

// A clip the asset store still holds is not asked for again: the request waits for the next
// Update, as a load from the store's cache would, and plays from there. A sound played over and
// over (steps, shots, hits) then costs no allocation.
void SoundManager::DeliverKnownClips()
{
    for (std::size_t i = 0; i < m_Loading.size();)
    {
        LoadingSound& loading = m_Loading[i];
        // An entry without Known belongs to the loader's callbacks and is passed over. The counter
        // test holds back requests made during this same Update: one stamped 6 while m_Updates is
        // 6 waits until the counter reads 7.
        if (!loading.Known || loading.RequestedAt >= m_Updates)
        {
            ++i;
            continue;
        }
        // The clip is moved into a local because OnClipLoaded detaches the entry, after which the
        // reference is stale. Index i stays put, since the next entry has slid into its place.
        const Engine::AudioClipPtr clip = std::move(loading.Known);
        OnClipLoaded(loading.SerialId, clip, static_cast<float>(m_Clock - loading.RequestedClock));
    }
}

// Registers the request and returns its id even when it fails at once, so the caller can match the
// id with the one in the failure event. The id is drawn before the checks, so a rejected request
// uses one up too.
int SoundManager::Request(LoadingSound loading)
{
    loading.SerialId = ++m_Serial;
    const int serialId = loading.SerialId;
    const SoundGroup* group = GetSoundGroup(loading.SoundGroupName);
    if (group == nullptr)
    {
        Engine::Log::Warning("Sound group '{0}' does not exist.", loading.SoundGroupName);
        Fail(loading, PlaySoundErrorCode::SoundGroupNotExist,
             fmt::format("Sound group '{0}' does not exist.", loading.SoundGroupName));
        return serialId;
    }
    if (group->SoundAgentCount() == 0)
    {
        Engine::Log::Warning("Sound group '{0}' has no sound agent.", loading.SoundGroupName);
        Fail(loading, PlaySoundErrorCode::SoundGroupHasNoAgent,
             fmt::format("Sound group '{0}' has no sound agent.", loading.SoundGroupName));
        return serialId;
    }
    loading.Known = FindKnownClip(loading.SoundAssetName);
    if (loading.Known)
    {
        // The stamps let DeliverKnownClips tell an earlier frame's request from a new one and work
        // out the wait. Request stays 0, which tells the stop methods that there is no load to
        // cancel.
        loading.RequestedAt = m_Updates;
        loading.RequestedClock = m_Clock;
        m_Loading.push_back(std::move(loading));
        return serialId;
    }
    // The loader may complete after this manager is gone; the weak reference catches that.
    Engine::Ref<SoundManager> self(this);
    LoadAssetCallbacks callbacks;
    // The callbacks capture the serial id, not a position or pointer, because the entry may have
    // moved or been stopped by the time they run.
    callbacks.OnSuccess = [self, serialId](const std::string&, const LoadedAsset& asset, float duration,
                                           const Engine::UserData&)
    {
        if (SoundManager* sounds = self.Get())
        {
            sounds->OnClipLoaded(serialId, asset.Audio, duration);
        }
    };
    callbacks.OnFailure =
        [self, serialId](const std::string&, std::string_view error, const Engine::UserData&)
    {
        if (SoundManager* sounds = self.Get())
        {
            sounds->OnClipFailed(serialId, error);
        }
    };
    // The name is copied first because the next line moves the whole entry away.
    const std::string assetName = loading.SoundAssetName;
    m_Loading.push_back(std::move(loading));
    m_Loading.back().Request = m_Resources.LoadAsset(assetName, AssetKind::Audio, std::move(callbacks));
    return serialId;
}

std::vector<SoundManager::LoadingSound>::iterator SoundManager::FindLoading(int serialId)
{
    return std::find_if(m_Loading.begin(), m_Loading.end(),
                        [serialId](const LoadingSound& loading) { return loading.SerialId == serialId; });
}

void SoundManager::Fail(const LoadingSound& loading, PlaySoundErrorCode errorCode, std::string errorMessage)
{
    m_Events.Fire(this, PlaySoundFailureEventArgs::Create(loading.SerialId, loading.SoundAssetName,
                                                          loading.SoundGroupName, loading.Params, errorCode,
                                                          std::move(errorMessage), loading.UserData));
}

void SoundManager::OnClipFailed(int serialId, std::string_view errorMessage)
{
    // No entry means the sound was stopped while loading, so the late result is dropped without an
    // event.
    auto it = FindLoading(serialId);
    if (it == m_Loading.end())
    {
        return;
    }
    LoadingSound loading = Detach(it);
    Engine::Log::Error("Can not play sound '{0}': {1}", loading.SoundAssetName, errorMessage);
    Fail(loading, PlaySoundErrorCode::LoadAssetFailure, std::string(errorMessage));
}

// Common end of both loading paths. The entry leaves m_Loading first, so the sound no longer
// counts as loading whatever happens next. The clip is remembered before an agent is sought, so
// even a sound refused for its priority spares the next request a load.
void SoundManager::OnClipLoaded(int serialId, const Engine::AudioClipPtr& clip, float duration)
{
    auto it = FindLoading(serialId);
    if (it == m_Loading.end())
    {
        return;
    }
    LoadingSound loading = Detach(it);
    RememberClip(loading.SoundAssetName, clip);

    SoundGroup* group = GetSoundGroup(loading.SoundGroupName);
    SoundAgent* agent = group != nullptr ? group->TakeAgent(loading.Params.Priority) : nullptr;
    if (agent == nullptr)
    {
        Fail(loading, PlaySoundErrorCode::IgnoredDueToLowPriority,
             fmt::format(
                 "Sound '{0}' is ignored: every agent of sound group '{1}' plays a sound of priority {2} "
                 "or more important.",
                 loading.SoundAssetName, loading.SoundGroupName, loading.Params.Priority));
        return;
    }
    // The bound object may have moved, or gone, while the clip loaded.
    if (Engine::GameObject* object = loading.Binding.Get())
    {
        loading.Position = object->GetTransform().Position();
    }
    else
    {
        loading.HasBinding = false;
    }

    Engine::AudioPlayParams play;
    // The group's volume and mute are read now, not at request time, so changes made during the
    // load count from the first moment.
    play.Volume = group->VolumeFor(loading.Params.VolumeInSoundGroup, loading.Params.MuteInSoundGroup);
    play.Pitch = loading.Params.Pitch;
    play.Loop = loading.Params.Loop;
    play.SpatialBlend = std::clamp(loading.Params.SpatialBlend, 0.0f, 1.0f);
    play.Position = loading.Position;
    play.FadeInSeconds = loading.Params.FadeInSeconds;
    play.MaxDistance = loading.Params.MaxDistance;
    const Engine::AudioVoiceId voice = group->Backend().Play(clip, play);
    // Voice id 0 means the backend started nothing. The agent's fields are filled in only after
    // this check, so a failed start does not mark the agent as playing.
    if (voice == 0)
    {
        Fail(loading, PlaySoundErrorCode::SetSoundAssetFailure,
             fmt::format("The audio backend can not play sound '{0}'.", loading.SoundAssetName));
        return;
    }
    agent->m_SerialId = loading.SerialId;
    agent->m_Voice = voice;
    // Names are copied, not moved, so that the entry still owns its string buffers when Recycle
    // stores it.
    agent->m_SoundAssetName = loading.SoundAssetName;
    agent->m_Params = loading.Params;
    agent->m_Binding = loading.Binding;
    agent->m_HasBinding = loading.HasBinding;
    agent->m_Position = loading.Position;
    // Counts started sounds, not requests, so a sound whose clip arrives later gets the higher
    // number even if it was requested first.
    agent->m_StartOrder = ++m_StartOrder;
    m_Events.Fire(this, PlaySoundSuccessEventArgs::Create(loading.SerialId, loading.SoundAssetName,
                                                          loading.SoundGroupName, loading.Params, duration,
                                                          std::move(loading.UserData)));
    Recycle(std::move(loading));
}

SoundAgent* SoundManager::FindAgent(int serialId, SoundGroup** group) const
{
    // Free agents carry serial id 0, so 0 must never be looked up as if it were a sound.
    if (serialId <= 0)
    {
        return nullptr;
    }
    for (const auto& g : m_Groups)
    {
        // A sound that ended since the last Update is no longer there, whatever the agent says.
        if (SoundAgent* agent = g->Find(serialId); agent != nullptr && g->Backend().IsPlaying(agent->m_Voice))
        {
            if (group != nullptr)
            {
                *group = g.get();
            }
            return agent;
        }
    }
    return nullptr;
}

bool SoundManager::StopSound(int serialId, float fadeOutSeconds)
{
    // A sound is either waiting or held by an agent, so the waiting list is tried first. A request
    // for a known clip has no load to cancel and only needs to leave the list.
    if (auto it = FindLoading(serialId); it != m_Loading.end())
    {
        if (it->Request != 0)
        {
            m_Resources.CancelLoad(it->Request);
        }
        Recycle(Detach(it));
        return true;
    }
    SoundGroup* group = nullptr;
    SoundAgent* agent = FindAgent(serialId, &group);
    if (agent == nullptr)
    {
        return false;
    }
    group->Release(*agent, fadeOutSeconds);
    return true;
}

void SoundManager::StopAllLoadingSounds()
{
    for (const LoadingSound& loading : m_Loading)
    {
        if (loading.Request != 0)
        {
            m_Resources.CancelLoad(loading.Request);
        }
    }
    // Clearing also drops requests that were waiting with a known clip, so the next Update finds
    // nothing to deliver.
    m_Loading.clear();
}

void SoundManager::StopAllLoadedSounds(float fadeOutSeconds)
{
    for (const auto& group : m_Groups)
    {
        for (SoundAgent& agent : group->m_Agents)
        {
            if (agent.IsPlaying())
            {
                group->Release(agent, fadeOutSeconds);
            }
        }
    }
}

bool SoundManager::IsLoadingSound(int serialId) const
{
    return std::any_of(m_Loading.begin(), m_Loading.end(),
                       [serialId](const LoadingSound& loading) { return loading.SerialId == serialId; });
}

bool SoundManager::PauseSound(int serialId)
{
    SoundGroup* group = nullptr;
    SoundAgent* agent = FindAgent(serialId, &group);
    if (agent == nullptr)
    {
        return false;
    }
    // The flag is set before VolumeOf is asked, because the volume it returns depends on it.
    // Pausing a sound that is already paused repeats the same volume and still returns true.
    agent->m_Paused = true;
    group->Backend().SetVoiceVolume(agent->m_Voice, group->VolumeOf(*agent));
    return true;
}

bool SoundManager::ResumeSound(int serialId)
{
    SoundGroup* group = nullptr;
    SoundAgent* agent = FindAgent(serialId, &group);
    if (agent == nullptr)
    {
        return false;
    }
    agent->m_Paused = false;
    group->Backend().SetVoiceVolume(agent->m_Voice, group->VolumeOf(*agent));
    return true;
}

void SoundManager::Update(float /*elapseSeconds*/, float realElapseSeconds)
{
    // Clock and counter advance before delivery, so that requests from the previous frame qualify
    // now. A known clip requested at clock 10.0 and delivered by an Update of 0.02 real seconds
    // reports a duration of 0.02.
    m_Clock += realElapseSeconds;
    ++m_Updates;
    DeliverKnownClips();
    for (const auto& group : m_Groups)
    {
        group->Update();
    }
}

void SoundManager::Shutdown()
{
    // Waiting requests go first, so none is left to start a voice after the groups fall silent.
    // StopAll also ends voices that are still fading out, which StopAllLoadedSounds leaves to
    // finish.
    StopAllLoadingSounds();
    for (const auto& group : m_Groups)
    {
        group->StopAll();
    }
}
} // namespace Framework
