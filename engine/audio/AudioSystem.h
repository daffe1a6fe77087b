#pragma once

#include "engine/app/Subsystem.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>

namespace Engine
{
class Application;

// The Application's audio output: owns the backend (a NullAudioBackend until the desktop build
// plugs in a device backend), puts the listener on the pose its source gives (the engine's setup
// hands it the main camera's) and advances the backend once per frame in OnLateUpdate, after the
// camera has followed its target.
class AudioSystem final : public Subsystem
{
  public:
    explicit AudioSystem(Application& app);
    ~AudioSystem() override;

    IAudioBackend& Backend() { return *m_Backend; }
    // Replaces the backend; the old one stops all its voices first. Voice ids of the old backend
    // read as not playing afterwards.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // Where the listener stands: the source fills a plain pose and says whether it has one (no
    // main camera: the listener stays where it was).
    using ListenerPoseSource = std::function<bool(Vec3& position, Quat& orientation)>;
    void SetListenerPoseSource(ListenerPoseSource source) { m_ListenerPose = std::move(source); }
    // When on (the default), the listener follows its pose source every frame.
    void SetListenerFollowsMainCamera(bool follow) { m_FollowMainCamera = follow; }

    static AudioSystem* Of(const Application& app);

    void OnLateUpdate(float dt) override;

  private:
    Application& m_App;
    std::unique_ptr<IAudioBackend> m_Backend;
    ListenerPoseSource m_ListenerPose;
    bool m_FollowMainCamera = true;
};
} // namespace Engine
