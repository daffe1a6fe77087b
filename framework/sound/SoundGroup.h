#pragma once

#include "engine/audio/IAudioBackend.h"
#include "framework/sound/SoundAgent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class AudioSystem;
}

namespace Framework
{
// A named set of sound agents ("Music", "Sound", "UISound", "TooltipSound") sharing a mute switch
// and a volume. Made by SoundManager::AddSoundGroup and owned by the manager for its whole life, so
// a SoundGroup* stays valid as long as the manager.
//
// Every voice of the group plays at group volume x its volume in the group, or silent while the
// group or the sound is muted (or the sound is paused). Changing Mute or Volume reaches the voices
// at once, including those still fading out after a stop.
class SoundGroup
{
  public:
    SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
               int agentCount, Engine::AudioSystem& audio);

    const std::string& Name() const { return m_Name; }

    // When set, a new sound of the same priority as the least important playing one is ignored
    // instead of replacing it.
    bool AvoidBeingReplacedBySamePriority() const { return m_AvoidBeingReplacedBySamePriority; }
    void SetAvoidBeingReplacedBySamePriority(bool avoid) { m_AvoidBeingReplacedBySamePriority = avoid; }

    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    // 0..1 (values outside are clamped).
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);

    int SoundAgentCount() const { return static_cast<int>(m_Agents.size()); }
    int PlayingSoundCount() const;
    const SoundAgent& GetSoundAgent(int index) const { return m_Agents[static_cast<std::size_t>(index)]; }

  private:
    friend class SoundManager;

    struct FadingVoice
    {
        Engine::AudioVoiceId Voice = 0;
        float VolumeInSoundGroup = 1.0f;
        bool MuteInSoundGroup = false;
    };

    Engine::IAudioBackend& Backend() const;
    float VolumeFor(float volumeInSoundGroup, bool muteInSoundGroup) const;
    float VolumeOf(const SoundAgent& agent) const;
    void ApplyVolumes();
    // A free agent, or the least important one stopped and freed when the new priority may replace
    // it; nullptr when every agent plays something more important (or as important, when avoided).
    SoundAgent* TakeAgent(int priority);
    // Stops the agent's voice (fading out over fadeOutSeconds) and frees the agent at once.
    void Release(SoundAgent& agent, float fadeOutSeconds);
    SoundAgent* Find(int serialId);
    // Stops every voice at once, those fading out included.
    void StopAll();
    // Frees agents whose sound ended, moves bound voices to their objects, forgets finished fades.
    void Update();

    std::string m_Name;
    bool m_AvoidBeingReplacedBySamePriority = false;
    bool m_Mute = false;
    float m_Volume = 1.0f;
    Engine::AudioSystem& m_Audio;
    std::vector<SoundAgent> m_Agents;
    std::vector<FadingVoice> m_Fading;
};
} // namespace Framework
