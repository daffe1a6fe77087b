#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace Engine
{
// A playing sound of a backend. 0 is no voice; a backend never hands out the same id twice, so an id
// kept after its sound ended simply reads as not playing.
using AudioVoiceId = std::uint32_t;

struct AudioPlayParams
{
    float Volume = 1.0f; // 0..1, before the master volume
    float Pitch = 1.0f;  // playback speed; 2 plays twice as fast (and ends in half the time)
    bool Loop = false;
    float SpatialBlend = 0.0f; // 0 flat (ignores positions), 1 fully positional
    Vec3 Position{0.0f};       // world position, for positional sounds
    float FadeInSeconds = 0.0f;
    float MinDistance = 1.0f; // full volume up to this distance
    float MaxDistance = 500.0f;
};

// Audio output as the engine sees it: voices that play decoded clips. The sound manager of the
// framework (groups, priorities, following entities) sits on top. Implementations: NullAudioBackend
// (headless: counts time and records what played), and the OpenAL backend of the desktop build.
// Owned by the AudioSystem; all calls on the main thread. Unknown or ended voice ids are ignored.
class IAudioBackend
{
  public:
    virtual ~IAudioBackend() = default;

    // Starts a clip; 0 when it can not play (no clip, an empty clip, no free voice).
    virtual AudioVoiceId Play(const AudioClipPtr& clip, const AudioPlayParams& params) = 0;
    virtual void SetVoicePosition(AudioVoiceId voice, const Vec3& position) = 0;
    // The voice's own volume (0..1); a running fade scales it.
    virtual void SetVoiceVolume(AudioVoiceId voice, float volume) = 0;
    virtual void SetVoicePitch(AudioVoiceId voice, float pitch) = 0;
    // Stops now, or fades to silence over fadeOutSeconds and then stops.
    virtual void Stop(AudioVoiceId voice, float fadeOutSeconds = 0.0f) = 0;
    virtual void StopAll() = 0;
    // True from Play until the clip ends (never for a looping one), Stop, or the end of a fade-out.
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;

    // The ear: position and orientation (forward +z, up +y of the rotation).
    virtual void SetListener(const Vec3& position, const Quat& orientation) = 0;
    virtual void SetMasterVolume(float volume) = 0;

    // Advances fades and retires ended voices; called once per frame with unscaled seconds, so that
    // sounds go on while the game is paused.
    virtual void Update(float unscaledDt) = 0;
};
} // namespace Engine
