/*
 * Simulates playback without a device: Play appends a voice to m_Voices, Update moves its clip
 * time and fade on, and a voice counts as playing exactly as long as it stays in that vector.
 * Callers hold ids rather than pointers, and each call looks the id up again, so for a voice that
 * has ended the setters do nothing and the queries return zero. While recording is on, plays and
 * requested stops are logged; a voice that runs out in Update leaves no stop record.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
NullAudioBackend::Voice* NullAudioBackend::Find(AudioVoiceId id)
{
    for (Voice& v : m_Voices)
    {
        if (v.Id == id)
        {
            return &v;
        }
    }
    return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(AudioVoiceId id) const
{
    return const_cast<NullAudioBackend*>(this)->Find(id);
}

AudioVoiceId NullAudioBackend::Play(const AudioClipPtr& clip, const AudioPlayParams& params)
{
    // A refused clip gets id 0 and no record. Update dereferences the clip without a check, so a
    // null one must not get in.
    if (!clip || clip->FrameCount() == 0 || clip->SampleRate <= 0)
    {
        return 0;
    }
    Voice voice;
    // The increment comes first, so the first id is 1 and 0 stays free to mean that nothing was
    // played.
    voice.Id = ++m_NextId;
    voice.Clip = clip;
    voice.Params = params;
    voice.Fade.Start(params.FadeInSeconds > 0.0f ? 0.0f : 1.0f, 1.0f, params.FadeInSeconds);
    m_Voices.push_back(voice);
    if (m_Recording)
    {
        m_Plays.push_back(PlayRecord{voice.Id, clip->Name, params});
    }
    return voice.Id;
}

void NullAudioBackend::SetVoicePosition(AudioVoiceId voice, const Vec3& position)
{
    if (Voice* v = Find(voice))
    {
        v->Params.Position = position;
    }
}

void NullAudioBackend::SetVoiceVolume(AudioVoiceId voice, float volume)
{
    if (Voice* v = Find(voice))
    {
        v->Params.Volume = volume;
    }
}

void NullAudioBackend::SetVoicePitch(AudioVoiceId voice, float pitch)
{
    if (Voice* v = Find(voice))
    {
        v->Params.Pitch = pitch;
    }
}

void NullAudioBackend::Stop(AudioVoiceId voice, float fadeOutSeconds)
{
    Voice* v = Find(voice);
    if (!v)
    {
        return;
    }
    if (m_Recording)
    {
        m_Stops.push_back(StopRecord{voice, fadeOutSeconds});
    }
    if (fadeOutSeconds > 0.0f)
    {
        v->Stopping = true;
        v->Fade.Start(v->Fade.Gain, 0.0f, fadeOutSeconds);
        // If the gain is 0 after Start there is nothing left to fade, so the voice goes at once
        // instead of waiting for Update.
        if (v->Fade.Gain > 0.0f)
        {
            return;
        }
    }
    // Find returned a pointer into the vector, so its distance from data() is the voice's index.
    m_Voices.erase(m_Voices.begin() + (v - m_Voices.data()));
}

void NullAudioBackend::StopAll()
{
    for (const Voice& v : m_Voices)
    {
        if (m_Recording)
        {
            m_Stops.push_back(StopRecord{v.Id, 0.0f});
        }
    }
    m_Voices.clear();
}

bool NullAudioBackend::IsPlaying(AudioVoiceId voice) const
{
    return Find(voice) != nullptr;
}

void NullAudioBackend::SetListener(const Vec3& position, const Quat& orientation)
{
    m_ListenerPosition = position;
    m_ListenerOrientation = orientation;
}

void NullAudioBackend::Update(float unscaledDt)
{
    // The index moves on only when the voice stays, because an erase shifts the next voice into
    // slot i.
    for (std::size_t i = 0; i < m_Voices.size();)
    {
        Voice& v = m_Voices[i];
        const float duration = v.Clip->Duration();
        // A negative pitch counts as 0 and holds the clip in place. At pitch 2 a 3 second clip
        // ends after 1.5 seconds.
        v.Time += unscaledDt * std::max(v.Params.Pitch, 0.0f);
        bool ended = false;
        if (v.Params.Loop)
        {
            // A loop wraps instead of ending: 3.25 seconds into a 3 second clip becomes 0.25.
            v.Time = std::fmod(v.Time, duration);
        }
        else if (v.Time >= duration)
        {
            ended = true;
        }
        // Fades run on frame time without the pitch. A finished fade ends the voice only if Stop
        // began it; after a fade-in the voice plays on.
        if (v.Fade.Advance(unscaledDt) && v.Stopping)
        {
            ended = true;
        }
        if (ended)
        {
            m_Voices.erase(m_Voices.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
}

void NullAudioBackend::ClearRecords()
{
    m_Plays.clear();
    m_Stops.clear();
}

float NullAudioBackend::EffectiveVolume(AudioVoiceId voice) const
{
    const Voice* v = Find(voice);
    return v ? v->Params.Volume * v->Fade.Gain * m_MasterVolume : 0.0f;
}

float NullAudioBackend::PlaybackTime(AudioVoiceId voice) const
{
    const Voice* v = Find(voice);
    return v ? v->Time : 0.0f;
}

Vec3 NullAudioBackend::VoicePosition(AudioVoiceId voice) const
{
    const Voice* v = Find(voice);
    return v ? v->Params.Position : Vec3(0.0f);
}
} // namespace Engine
