#pragma once

#include "engine/app/Application.h"
#include "engine/app/Subsystem.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/SoundManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace FrameworkTests
{
// Runs the services in the framework's slot of the frame: event bus, then sound, scene, resource.
class ServiceSlot final : public Engine::Subsystem
{
  public:
    explicit ServiceSlot(std::function<void(float, float)> update) : m_Update(std::move(update)) {}
    void OnUpdate(float dt, float unscaledDt) override { m_Update(dt, unscaledDt); }

  private:
    std::function<void(float, float)> m_Update;
};

// A real application on the game's content folder (virtual files shadow it) with the resource,
// scene and sound services wired as the framework root wires them, over the silent audio backend.
struct ServiceRig
{
    explicit ServiceRig(std::filesystem::path contentRoot = QUORVANE_CONTENT_DIR)
        : App(Engine::ApplicationDesc{std::move(contentRoot)})
    {
        App.AddSubsystem<ServiceSlot>(
            [this](float dt, float unscaledDt)
            {
                Events.Update(dt, unscaledDt);
                Sounds.Update(dt, unscaledDt);
                Scenes.Update(dt, unscaledDt);
                Resources.Update(dt, unscaledDt);
            });
        Audio().SetRecording(true); // the sound tests assert on what was played
    }

    Engine::AssetStore& Store() { return *Engine::AssetSystem::Of(App); }
    Engine::NullAudioBackend& Audio()
    {
        return static_cast<Engine::NullAudioBackend&>(Engine::AudioSystem::Of(App)->Backend());
    }
    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            App.Tick(1.0f / 60);
        }
    }

    Engine::Application App;
    Framework::EventManager Events;
    Framework::ResourceManager Resources{*Engine::AssetSystem::Of(App), Events};
    Framework::SceneManager Scenes{App, Resources, Events};
    Framework::SoundManager Sounds{*Engine::AudioSystem::Of(App), Resources, Events};
};

// A silent mono 16-bit WAV file of the given length.
inline std::string WavBytes(float seconds, int sampleRate = 8000)
{
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(sampleRate));
    std::string bytes;
    auto put = [&](std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
        {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const std::uint32_t dataSize = frames * 2;
    bytes += "RIFF";
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate) * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(dataSize, 4);
    bytes.append(dataSize, '\0');
    return bytes;
}
} // namespace FrameworkTests
