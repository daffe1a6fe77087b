#pragma once

#include "engine/audio/AudioFade.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/IAudioBackend.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace App
{
// The engine's audio output on a real device through OpenAL Soft. It lives in the app rather than
// the engine so that the engine itself never needs a sound card.
//
// Sources are made once (a pool of MaxVoices); a clip's samples go into one OpenAL buffer the first
// time it plays and are shared by every later play until the clip is gone. A streamed clip (the
// music) has no samples: its voice keeps an AudioStream and a few small buffers queued on its
// source, which Update refills as they play out, StreamBlocks x StreamBlockFrames ahead (about 370 ms
// at 44.1 kHz); a looping one starts over from the top as it reaches the end. All sources are placed
// relative to the listener: a voice with SpatialBlend b sits at b times its offset from the
// listener, in the listener's frame, so b = 0 is flat and b = 1 fully positional (OpenAL only
// places mono clips; stereo ones always play flat). Owned by the AudioSystem; main thread only.
class OpenAlBackend final : public Engine::IAudioBackend
{
  public:
    static constexpr int DefaultMaxVoices = 32;
    static constexpr int StreamBlocks = 4;
    static constexpr int StreamBlockFrames = 4096;

    // nullptr and `why` when there is no device or no context can be made.
    static std::unique_ptr<OpenAlBackend> Create(std::string& why, int maxVoices = DefaultMaxVoices);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    Engine::AudioVoiceId Play(const Engine::AudioClipPtr& clip,
                              const Engine::AudioPlayParams& params) override;
    void SetVoicePosition(Engine::AudioVoiceId voice, const Engine::Vec3& position) override;
    void SetVoiceVolume(Engine::AudioVoiceId voice, float volume) override;
    void SetVoicePitch(Engine::AudioVoiceId voice, float pitch) override;
    void Stop(Engine::AudioVoiceId voice, float fadeOutSeconds = 0.0f) override;
    void StopAll() override;
    bool IsPlaying(Engine::AudioVoiceId voice) const override;
    void SetListener(const Engine::Vec3& position, const Engine::Quat& orientation) override;
    void SetMasterVolume(float volume) override;
    void Update(float unscaledDt) override;

    const std::string& DeviceName() const { return m_DeviceName; }
    // True for OpenAL Soft's "No Output" device (ALSOFT_DRIVERS=null): everything works, nothing sounds.
    bool IsSilentDevice() const;
    int MaxVoices() const { return static_cast<int>(m_Sources.size()); }
    std::size_t PlayingCount() const { return m_Voices.size(); }
    std::size_t CachedBufferCount() const { return m_Buffers.size(); }
    // OpenAL errors seen so far (each is logged once per kind).
    int ErrorCount() const { return m_ErrorCount; }
    // The gain OpenAL was last given for the voice (volume x fade x blend of the master); 0 when
    // not playing.
    float VoiceGain(Engine::AudioVoiceId voice) const;

  private:
    struct Voice
    {
        Engine::AudioVoiceId Id = 0;
        std::size_t Source = 0; // index into m_Sources
        Engine::AudioClipPtr Clip;
        Engine::AudioPlayParams Params;
        Engine::AudioFade Fade;
        bool Stopping = false;
        float Gain = 0.0f;
        std::unique_ptr<Engine::AudioStream> Stream; // streamed clips only
        bool StreamDone = false;                     // nothing more to queue: ended or failed
    };
    struct Buffer
    {
        unsigned Id = 0;
        std::weak_ptr<const Engine::AudioClip> Clip;
    };

    OpenAlBackend() = default;
    Voice* Find(Engine::AudioVoiceId id);
    const Voice* Find(Engine::AudioVoiceId id) const;
    unsigned BufferFor(const Engine::AudioClipPtr& clip);
    void Place(const Voice& voice);
    void ApplyGain(Voice& voice);
    void Release(std::size_t voiceIndex);
    void PruneBuffers();
    bool StartStream(Voice& voice, std::string& why);
    bool QueueBlock(Voice& voice, unsigned buffer);
    void PumpStream(Voice& voice);
    void CheckError(const char* what);

    void* m_Device = nullptr;
    void* m_Context = nullptr;
    std::string m_DeviceName;
    std::vector<unsigned> m_Sources;
    std::vector<bool> m_SourceBusy;
    // StreamBlocks buffers for each source, made the first time it streams.
    std::vector<std::array<unsigned, StreamBlocks>> m_StreamBuffers;
    std::vector<std::int16_t> m_StreamScratch;
    std::vector<Voice> m_Voices;
    std::unordered_map<const Engine::AudioClip*, Buffer> m_Buffers;
    Engine::AudioVoiceId m_NextId = 0;
    Engine::Vec3 m_ListenerPosition{0.0f};
    Engine::Quat m_ListenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int m_ErrorCount = 0;
    int m_FramesSincePrune = 0;
};
} // namespace App
