#include "engine/audio/AudioSystem.h"

#include "engine/app/Application.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/rendering/Camera.h"

namespace Engine
{
AudioSystem::AudioSystem(Application& app) : m_App(app), m_Backend(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend)
{
    m_Backend->StopAll();
    m_Backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioSystem* AudioSystem::Of(const Application& app)
{
    return app.GetSubsystem<AudioSystem>();
}

void AudioSystem::OnLateUpdate(float /*dt*/)
{
    if (m_FollowMainCamera)
    {
        if (Camera* camera = Camera::Main(m_App))
        {
            const Transform& t = camera->GetTransform();
            m_Backend->SetListener(t.Position(), t.Rotation());
        }
    }
    m_Backend->Update(m_App.Time().UnscaledDeltaTime());
}
} // namespace Engine
