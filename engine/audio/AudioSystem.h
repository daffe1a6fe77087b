#pragma once

#include "engine/app/Subsystem.h"
#include "engine/audio/IAudioBackend.h"

#include <memory>

namespace Engine
{
class Application;

// The Application's audio output: owns the backend (a NullAudioBackend until the desktop build
// plugs in a device backend), puts the listener on the main camera and advances the backend once
// per frame in OnLateUpdate, after the camera has followed its target.
class AudioSystem final : public Subsystem
{
  public:
    explicit AudioSystem(Application& app);
    ~AudioSystem() override;

    IAudioBackend& Backend() { return *m_Backend; }
    // Replaces the backend; the old one stops all its voices first. Voice ids of the old backend
    // read as not playing afterwards.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // When on (the default), the listener follows Camera::Main every frame.
    void SetListenerFollowsMainCamera(bool follow) { m_FollowMainCamera = follow; }

    static AudioSystem* Of(const Application& app);

    void OnLateUpdate(float dt) override;

  private:
    Application& m_App;
    std::unique_ptr<IAudioBackend> m_Backend;
    bool m_FollowMainCamera = true;
};
} // namespace Engine
