/*
 * Hands out a fixed set of agents to sounds and keeps their backend voices in step with the
 * group's volume, mute switch and bound objects. A voice is reached through its agent while the
 * sound plays; after a stop with a fade-out it moves to m_Fading, and the agent is free again.
 * TakeAgent returns an agent that is already reset, and the sound manager fills it in once the
 * backend has given it a voice. Update must run regularly to free agents whose voices have ended
 * and to drop finished fades.
 */
#include "framework/sound/SoundGroup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Framework
{
SoundGroup::SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                       int agentCount, Engine::AudioSystem& audio)
    : m_Name(std::move(name)), m_AvoidBeingReplacedBySamePriority(avoidBeingReplacedBySamePriority),
      m_Mute(mute), m_Volume(std::clamp(volume, 0.0f, 1.0f)), m_Audio(audio)
{
    // The vector is never resized after this, so a SoundAgent pointer given out by TakeAgent or
    // Find stays valid as long as the group.
    m_Agents.resize(static_cast<std::size_t>(std::max(agentCount, 0)));
    // Room for every agent's voice to fade out at once, so stops never allocate in play.
    m_Fading.reserve(m_Agents.size() * 2);
}

Engine::IAudioBackend& SoundGroup::Backend() const
{
    // Looked up each time: the desktop build swaps the backend after start-up.
    return m_Audio.Backend();
}

void SoundGroup::SetMute(bool mute)
{
    m_Mute = mute;
    ApplyVolumes();
}

void SoundGroup::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

int SoundGroup::PlayingSoundCount() const
{
    return static_cast<int>(
        std::count_if(m_Agents.begin(), m_Agents.end(), [](const SoundAgent& a) { return a.IsPlaying(); }));
}

float SoundGroup::VolumeFor(float volumeInSoundGroup, bool muteInSoundGroup) const
{
    // Either mute wins over both volumes. With group volume 0.5 and sound volume 0.8 the voice
    // gets 0.4; a sound volume of 3 counts as 1 and gives 0.5.
    return m_Mute || muteInSoundGroup ? 0.0f : m_Volume * std::clamp(volumeInSoundGroup, 0.0f, 1.0f);
}

float SoundGroup::VolumeOf(const SoundAgent& agent) const
{
    return agent.m_Paused ? 0.0f
                          : VolumeFor(agent.m_Params.VolumeInSoundGroup, agent.m_Params.MuteInSoundGroup);
}

void SoundGroup::ApplyVolumes()
{
    Engine::IAudioBackend& backend = Backend();
    for (const SoundAgent& agent : m_Agents)
    {
        if (agent.IsPlaying())
        {
            backend.SetVoiceVolume(agent.m_Voice, VolumeOf(agent));
        }
    }
    for (const FadingVoice& fading : m_Fading)
    {
        backend.SetVoiceVolume(fading.Voice, VolumeFor(fading.VolumeInSoundGroup, fading.MuteInSoundGroup));
    }
}

// Takes the first free agent, otherwise picks one to replace. With all agents busy at priorities
// 16, 160 and 160, the older 160 is the candidate: a new sound at 64 replaces it because 160 > 64,
// while one at 200 gets nullptr.
SoundAgent* SoundGroup::TakeAgent(int priority)
{
    Engine::IAudioBackend& backend = Backend();
    SoundAgent* leastImportant = nullptr;
    for (SoundAgent& agent : m_Agents)
    {
        // An agent whose voice ended since the last Update still has its serial id, so the backend
        // is asked too; otherwise a finished sound could cost a live one its place.
        if (!agent.IsPlaying() || !backend.IsPlaying(agent.m_Voice))
        {
            agent.Reset();
            return &agent;
        }
        // Larger numbers matter less; among equals the oldest sound goes first.
        if (leastImportant == nullptr || agent.Priority() > leastImportant->Priority() ||
            (agent.Priority() == leastImportant->Priority() &&
             agent.m_StartOrder < leastImportant->m_StartOrder))
        {
            leastImportant = &agent;
        }
    }
    if (leastImportant == nullptr)
    {
        return nullptr;
    }
    const bool replace = leastImportant->Priority() > priority ||
                         (leastImportant->Priority() == priority && !m_AvoidBeingReplacedBySamePriority);
    if (!replace)
    {
        return nullptr;
    }
    backend.Stop(leastImportant->m_Voice, 0.0f);
    leastImportant->Reset();
    return leastImportant;
}

void SoundGroup::Release(SoundAgent& agent, float fadeOutSeconds)
{
    Engine::IAudioBackend& backend = Backend();
    backend.Stop(agent.m_Voice, fadeOutSeconds);
    // The voice fades on in the backend while the agent takes new sounds; keep it reachable for
    // mute and volume until it has gone quiet.
    if (fadeOutSeconds > 0.0f && backend.IsPlaying(agent.m_Voice))
    {
        // Volume and mute are copied because the Reset below wipes the agent's parameters, and
        // ApplyVolumes needs them for the rest of the fade.
        m_Fading.push_back(
            FadingVoice{agent.m_Voice, agent.m_Params.VolumeInSoundGroup, agent.m_Params.MuteInSoundGroup});
    }
    agent.Reset();
}

SoundAgent* SoundGroup::Find(int serialId)
{
    for (SoundAgent& agent : m_Agents)
    {
        // Free agents all have serial id 0, so looking for 0 would return a free agent; callers
        // pass ids above 0.
        if (agent.m_SerialId == serialId)
        {
            return &agent;
        }
    }
    return nullptr;
}

void SoundGroup::StopAll()
{
    Engine::IAudioBackend& backend = Backend();
    for (SoundAgent& agent : m_Agents)
    {
        if (agent.IsPlaying())
        {
            backend.Stop(agent.m_Voice, 0.0f);
            agent.Reset();
        }
    }
    for (const FadingVoice& fading : m_Fading)
    {
        backend.Stop(fading.Voice, 0.0f);
    }
    m_Fading.clear();
}

void SoundGroup::Update()
{
    Engine::IAudioBackend& backend = Backend();
    for (SoundAgent& agent : m_Agents)
    {
        if (!agent.IsPlaying())
        {
            continue;
        }
        if (!backend.IsPlaying(agent.m_Voice))
        {
            agent.Reset();
            continue;
        }
        if (!agent.m_HasBinding)
        {
            continue;
        }
        if (Engine::GameObject* object = agent.m_Binding.Get())
        {
            const Engine::Vec3 position = object->GetTransform().Position();
            if (position != agent.m_Position)
            {
                agent.m_Position = position;
                backend.SetVoicePosition(agent.m_Voice, position);
            }
        }
        else
        {
            // The object is gone: the sound plays on where it was last seen.
            agent.m_HasBinding = false;
            // With the flag cleared, later updates skip this agent at the binding check, and
            // m_Position keeps the last value.
            agent.m_Binding.Reset();
        }
    }
    for (std::size_t i = 0; i < m_Fading.size();)
    {
        if (backend.IsPlaying(m_Fading[i].Voice))
        {
            ++i;
            continue;
        }
        // The last entry fills the gap, since order does not matter here. The index stays put so
        // that the moved entry is checked as well: if A has ended in [A, B, C], the list becomes
        // [C, B] and C is looked at next.
        m_Fading[i] = m_Fading.back();
        m_Fading.pop_back();
    }
}
} // namespace Framework
