#pragma once

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/sound/PlaySoundParams.h"

#include <cstdint>
#include <string>

namespace Engine
{
class GameObject;
}

namespace Framework
{
// One voice slot of a sound group: at most one sound at a time, identified by the serial id that
// PlaySound returned. Owned by its SoundGroup, which lives as long as the SoundManager; read-only
// outside the sound module. A free agent has serial id 0.
class SoundAgent
{
  public:
    int SerialId() const { return m_SerialId; }
    bool IsPlaying() const { return m_SerialId != 0; }
    const std::string& SoundAssetName() const { return m_SoundAssetName; }
    const PlaySoundParams& Params() const { return m_Params; }
    int Priority() const { return m_Params.Priority; }
    bool IsPaused() const { return m_Paused; }
    Engine::AudioVoiceId Voice() const { return m_Voice; }
    // The world position the voice plays at: its bound object's (followed every frame while the
    // object lives, then kept), or the one it was played at.
    const Engine::Vec3& Position() const { return m_Position; }
    // The object the sound follows; nullptr when it has none or the object is gone.
    Engine::GameObject* BindingObject() const { return m_Binding.Get(); }

  private:
    friend class SoundGroup;
    friend class SoundManager;

    void Reset();

    int m_SerialId = 0;
    Engine::AudioVoiceId m_Voice = 0;
    std::string m_SoundAssetName;
    PlaySoundParams m_Params;
    Engine::Ref<Engine::GameObject> m_Binding;
    bool m_HasBinding = false;
    bool m_Paused = false;
    Engine::Vec3 m_Position{0.0f};
    std::uint64_t m_StartOrder = 0;
};
} // namespace Framework
