/*
 * Keeps some backend installed from construction on, so Backend() can hand out a reference without
 * a null check, and in each late update places the listener before the voices advance.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/app/Application.h"
#include "engine/audio/NullAudioBackend.h"

namespace Engine
{
AudioSystem::AudioSystem(Application& app) : m_App(app), m_Backend(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend)
{
    m_Backend->StopAll();
    // Null installs the silent backend, so m_Backend is never left empty.
    m_Backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioSystem* AudioSystem::Of(const Application& app)
{
    return app.GetSubsystem<AudioSystem>();
}

void AudioSystem::OnLateUpdate(float /*dt*/)
{
    if (m_FollowMainCamera && m_ListenerPose)
    {
        Vec3 position;
        Quat orientation;
        if (m_ListenerPose(position, orientation))
        {
            m_Backend->SetListener(position, orientation);
        }
    }
    m_Backend->Update(m_App.Time().UnscaledDeltaTime());
}
} // namespace Engine
