#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/root/IRootService.h"
#include "framework/sound/PlaySoundErrorCode.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundGroup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AudioSystem;
class GameObject;
} // namespace Engine

namespace Framework
{
class EventManager;
class ResourceManager;

// Settings of one sound group, for AddSoundGroup.
struct SoundGroupDesc
{
    std::string Name;
    bool AvoidBeingReplacedBySamePriority = false;
    bool Mute = false;
    float Volume = 1.0f;
    int AgentCount = 1;
};

// The sound manager (the "Sound" service): plays sound assets in named groups of agents over the
// engine's audio backend. Main thread only. The audio system, the resource loader and the event bus
// must outlive it.
//
// PlaySound hands out serial ids 1, 2, 3 ... (never reused) and loads the clip through the resource
// loader (cached by the asset store, so a clip heard before is not decoded again). On a later frame
// the sound goes to a free agent of its group, or replaces the least important playing sound (see
// PlaySoundParams for the priority order; equal priority replaces unless the group avoids it), and
// PlaySoundSuccessEventArgs is fired; otherwise PlaySoundFailureEventArgs with the reason (an
// unknown group fails the same way, on the next frame). Both queued, with this manager as sender.
//
// StopSound with a fade-out frees the agent at once while the voice fades on in the backend, so a
// new sound (the next music) can fade in on the same agent during the old one's fade-out.
//
// A sound bound to an object follows the object's world position every Update and keeps its last
// position once the object is gone. Update needs no time: fades run in the backend on unscaled time,
// so sounds go on while the game is paused. Nothing is allocated per Update.
//
// Pause and resume: the backend has no pause, so a paused sound is held silent (volume 0) and goes
// on in the backend; it resumes where the clip has got to, and a one-shot that ends while paused is
// over.
class SoundManager final : public Engine::Object, public IRootService
{
  public:
    SoundManager(Engine::AudioSystem& audio, ResourceManager& resources, EventManager& events);
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // False (with a warning) for an empty or taken name. A negative agent count is taken as 0.
    bool AddSoundGroup(std::string_view soundGroupName, bool avoidBeingReplacedBySamePriority = false,
                       bool mute = false, float volume = 1.0f, int agentCount = 1);
    bool AddSoundGroup(const SoundGroupDesc& desc);
    bool HasSoundGroup(std::string_view soundGroupName) const
    {
        return GetSoundGroup(soundGroupName) != nullptr;
    }
    SoundGroup* GetSoundGroup(std::string_view soundGroupName);
    const SoundGroup* GetSoundGroup(std::string_view soundGroupName) const;
    int SoundGroupCount() const { return static_cast<int>(m_Groups.size()); }

    // Plays flat or at the bound object's world position (followed while the object lives). The
    // priority argument ranks the load; PlaySoundParams::Priority ranks the sound for agents. The
    // asset store completes loads in request order, so the load rank changes nothing today.
    int PlaySound(std::string_view soundAssetName, std::string_view soundGroupName, int priority = 0,
                  const PlaySoundParams& params = {}, Engine::Ref<Engine::GameObject> bindingObject = {},
                  Engine::UserData userData = {});
    // Plays at a fixed world position.
    int PlaySound(std::string_view soundAssetName, std::string_view soundGroupName, int priority,
                  const PlaySoundParams& params, const Engine::Vec3& worldPosition,
                  Engine::UserData userData = {});

    // Stops the sound (over fadeOutSeconds) or cancels its load (no event follows). False when no
    // sound has that id any more: it ended, was stopped or replaced, or never played.
    bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
    // Cancels every load in progress; those sounds never play and fire no event.
    void StopAllLoadingSounds();
    void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);

    bool IsLoadingSound(int serialId) const;
    int LoadingSoundCount() const { return static_cast<int>(m_Loading.size()); }
    bool IsPlayingSound(int serialId) const { return FindAgent(serialId) != nullptr; }
    // The agent playing the sound, or nullptr. Valid until the next call into this manager.
    const SoundAgent* GetSoundAgent(int serialId) const { return FindAgent(serialId); }

    // False when no playing sound has that id.
    bool PauseSound(int serialId);
    bool ResumeSound(int serialId);

    // Once a frame, in the framework's service slot (after the event bus).
    void Update(float elapseSeconds, float realElapseSeconds) override;

    // Cancels every load and stops every sound at once.
    void Shutdown() override;

  private:
    struct LoadingSound
    {
        int SerialId = 0;
        std::string SoundAssetName;
        std::string SoundGroupName;
        PlaySoundParams Params;
        Engine::Ref<Engine::GameObject> Binding;
        bool HasBinding = false;
        Engine::Vec3 Position{0.0f};
        Engine::UserData UserData;
        Engine::AssetRequestId Request = 0;
        Engine::AudioClipPtr Known; // a clip loaded before: handed over at the next Update
        std::uint64_t RequestedAt = 0;
        double RequestedClock = 0.0;
    };
    struct KnownClip
    {
        std::string AssetName;
        std::weak_ptr<const Engine::AudioClip> Clip;
    };

    LoadingSound TakeLoading();
    LoadingSound Detach(std::vector<LoadingSound>::iterator it);
    void Recycle(LoadingSound&& loading);
    Engine::AudioClipPtr FindKnownClip(std::string_view assetName) const;
    void RememberClip(std::string_view assetName, const Engine::AudioClipPtr& clip);
    void DeliverKnownClips();
    int Request(LoadingSound loading);
    void OnClipLoaded(int serialId, const Engine::AudioClipPtr& clip, float duration);
    void OnClipFailed(int serialId, std::string_view errorMessage);
    void Fail(const LoadingSound& loading, PlaySoundErrorCode errorCode, std::string errorMessage);
    SoundAgent* FindAgent(int serialId, SoundGroup** group = nullptr) const;
    std::vector<LoadingSound>::iterator FindLoading(int serialId);

    Engine::AudioSystem& m_Audio;
    ResourceManager& m_Resources;
    EventManager& m_Events;
    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::vector<LoadingSound> m_Loading;
    std::vector<LoadingSound> m_Spare; // finished requests, their strings kept for the next ones
    std::vector<KnownClip> m_KnownClips;
    std::uint64_t m_Updates = 0;
    double m_Clock = 0.0;
    int m_Serial = 0;
    std::uint64_t m_StartOrder = 0;
};
} // namespace Framework
