#pragma once

#include "engine/audio/AudioFade.h"
#include "engine/audio/IAudioBackend.h"

#include <string>
#include <vector>

namespace Engine
{
// The silent backend of headless runs and tests: voices advance by the frame time (times their
// pitch), a non-looping voice ends when its clip's duration has passed, fades run as they would on
// a device. Tests that assert on what the game played switch on the record of every Play and Stop;
// it is off by default, since a headless run plays for hours and the record would only grow.
class NullAudioBackend final : public IAudioBackend
{
  public:
    struct PlayRecord
    {
        AudioVoiceId Voice = 0;
        std::string Clip;
        AudioPlayParams Params;
    };
    struct StopRecord
    {
        AudioVoiceId Voice = 0;
        float FadeOutSeconds = 0.0f;
    };

    AudioVoiceId Play(const AudioClipPtr& clip, const AudioPlayParams& params) override;
    void SetVoicePosition(AudioVoiceId voice, const Vec3& position) override;
    void SetVoiceVolume(AudioVoiceId voice, float volume) override;
    void SetVoicePitch(AudioVoiceId voice, float pitch) override;
    void Stop(AudioVoiceId voice, float fadeOutSeconds = 0.0f) override;
    void StopAll() override;
    bool IsPlaying(AudioVoiceId voice) const override;
    void SetListener(const Vec3& position, const Quat& orientation) override;
    void SetMasterVolume(float volume) override { m_MasterVolume = volume; }
    void Update(float unscaledDt) override;

    const std::vector<PlayRecord>& Plays() const { return m_Plays; }
    const std::vector<StopRecord>& Stops() const { return m_Stops; }
    void ClearRecords();
    // Off by default; the records grow with every play until cleared.
    void SetRecording(bool recording) { m_Recording = recording; }
    bool IsRecording() const { return m_Recording; }
    std::size_t PlayingCount() const { return m_Voices.size(); }
    // What a device would output for the voice now: volume x fade x master; 0 when not playing.
    float EffectiveVolume(AudioVoiceId voice) const;
    // Seconds into the clip (wrapped for loops); 0 when not playing.
    float PlaybackTime(AudioVoiceId voice) const;
    Vec3 VoicePosition(AudioVoiceId voice) const;
    const Vec3& ListenerPosition() const { return m_ListenerPosition; }
    const Quat& ListenerOrientation() const { return m_ListenerOrientation; }
    float MasterVolume() const { return m_MasterVolume; }

  private:
    struct Voice
    {
        AudioVoiceId Id = 0;
        AudioClipPtr Clip;
        AudioPlayParams Params;
        float Time = 0.0f;
        AudioFade Fade;
        bool Stopping = false;
    };
    Voice* Find(AudioVoiceId id);
    const Voice* Find(AudioVoiceId id) const;

    std::vector<Voice> m_Voices;
    std::vector<PlayRecord> m_Plays;
    std::vector<StopRecord> m_Stops;
    AudioVoiceId m_NextId = 0;
    Vec3 m_ListenerPosition{0.0f};
    Quat m_ListenerOrientation{1.0f, 0.0f, 0.0f, 0.0f};
    float m_MasterVolume = 1.0f;
    bool m_Recording = false;
};
} // namespace Engine
