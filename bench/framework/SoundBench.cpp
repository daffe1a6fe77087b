/*
 * Measures one update of the sound manager and its audio backend while looping sounds follow
 * moving objects and one music track fades out under another. The sounds are silent files
 * generated in memory, and the voices are started before the loop. Each pass first moves the
 * monsters, then counts allocations over the two updates only; the moves still fall within the
 * measured time.
 */
#include "bench/AllocCounter.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Scene.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/sound/SoundManager.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// A silent mono 16-bit WAV file of the given length.
std::string SilentWav(float seconds)
{
    constexpr std::uint32_t rate = 8000;
    // The sample count is cut to a whole number before doubling, so the size always covers whole
    // 16-bit samples: 5 s gives 40,000 samples and 80,000 bytes.
    const auto dataSize = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::string bytes;
    // Writes the low byte first, as WAV requires: 8000 in four bytes becomes 40 1F 00 00.
    auto put = [&](std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
        {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    bytes += "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data header,
    // plus the samples. For 5 s that is 80,036.
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(dataSize, 4);
    bytes.append(dataSize, '\0');
    return bytes;
}
} // namespace

// One frame of the sound service in a busy fight: music, twelve looping effects following twelve
// moving monsters, and voices fading out after a stop.
static void BM_SoundUpdateBusyFrame(benchmark::State& state)
{
    Engine::Application app(Engine::ApplicationDesc{QUORVANE_CONTENT_DIR});
    Engine::AudioSystem& audio = *Engine::AudioSystem::Of(app);
    // The cast is unchecked and holds only while the application runs on the null backend.
    static_cast<Engine::NullAudioBackend&>(audio.Backend()).SetRecording(false);
    Framework::EventManager events;
    Framework::ResourceManager resources(*Engine::AssetSystem::Of(app), events);
    Framework::SoundManager sounds(audio, resources, events);
    const Framework::SoundGroupDesc groups[] = {
        {"Music", false, false, 1.0f, 1},
        {"Sound", false, false, 1.0f, 12},
        {"UISound", false, false, 1.0f, 4},
        {"TooltipSound", false, false, 1.0f, 2},
    };
    for (const Framework::SoundGroupDesc& group : groups)
    {
        sounds.AddSoundGroup(group);
    }
    Engine::AssetSystem::Of(app)->AddVirtualFile("Assets/GameMain/Sounds/loop.wav", SilentWav(5.0f));
    Engine::AssetSystem::Of(app)->AddVirtualFile("Assets/GameMain/Music/music.mp3", SilentWav(5.0f));

    Engine::Scene& scene = app.CreateScene("Street");
    std::vector<Engine::GameObject*> monsters;
    Framework::PlaySoundParams loop;
    loop.Loop = true;
    loop.SpatialBlend = 1.0f;
    loop.Priority = 96;
    for (int i = 0; i < 12; ++i)
    {
        monsters.push_back(&scene.CreateGameObject("Monster" + std::to_string(i)));
        sounds.PlaySound("Assets/GameMain/Sounds/loop.wav", "Sound", 0, loop, monsters.back());
    }
    Framework::PlaySoundParams music;
    music.Loop = true;
    // The id is kept so that this playback can be stopped while a second one of the same asset
    // starts.
    const int first = sounds.PlaySound("Assets/GameMain/Music/music.mp3", "Music", 0, music);
    app.RunFrames(2);
    sounds.StopSound(first, 60.0f); // fades out for the whole run
    sounds.PlaySound("Assets/GameMain/Music/music.mp3", "Music", 0, music);
    app.RunFrames(2);
    sounds.Update(1.0f / 60, 1.0f / 60);

    std::uint64_t allocs = 0;
    std::uint64_t frames = 0;
    float x = 0.0f;
    for (auto _ : state)
    {
        x += 0.01f;
        for (std::size_t i = 0; i < monsters.size(); ++i)
        {
            // Positions change on every pass, so the followed sounds never see a monster standing
            // still.
            monsters[i]->GetTransform().SetPosition(Engine::Vec3(x, 0.0f, static_cast<float>(i)));
        }
        Bench::AllocationScope scope;
        sounds.Update(1.0f / 60, 1.0f / 60);
        // No application frame runs in this loop, so the backend is advanced by hand with the same
        // step.
        audio.Backend().Update(1.0f / 60);
        allocs += scope.Stop();
        ++frames;
    }
    // Already divided by the frames counted here, so it is a plain counter; kAvgIterations would
    // divide a second time.
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["playing"] = static_cast<double>(sounds.GetSoundGroup("Sound")->PlayingSoundCount());
}
BENCHMARK(BM_SoundUpdateBusyFrame);
