/*
 * Drives the silent audio backend by hand, and through a running application, to pin down the
 * timing of voices, fades, recording and the listener. No sound is played: a voice lives by the
 * length of its clip and the time passed to Update, so each test steps time and then asks what
 * still plays. The AudioSystem tests let the application's frames do that stepping and also check
 * where the listener ends up.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

AudioClipPtr Silence(const char* name, float seconds)
{
    // At 1000 mono samples a second the sample count is the length in milliseconds: 0.5 s gives
    // 500 zero samples.
    return std::make_shared<AudioClip>(name, 1000, 1,
                                       std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)));
}

TEST(NullAudioBackend, RecordsPlaysAndEndsOneShotsAfterTheirDuration)
{
    NullAudioBackend audio;
    audio.SetRecording(true);
    AudioPlayParams params;
    params.Volume = 0.8f;
    params.SpatialBlend = 1.0f;
    params.Position = Vec3(1, 2, 3);
    const AudioVoiceId hit = audio.Play(Silence("Hit", 0.5f), params);
    // The same params serve both voices; only the second one loops.
    params.Loop = true;
    const AudioVoiceId music = audio.Play(Silence("Music", 0.3f), params);
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_EQ(audio.Plays()[0].Clip, "Hit");
    EXPECT_EQ(audio.Plays()[0].Params.Position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(audio.Plays()[0].Params.Volume, 0.8f);

    for (int i = 0; i < 29; ++i)
    {
        audio.Update(1.0f / 60);
    }
    EXPECT_TRUE(audio.IsPlaying(hit)); // 29 frames < 0.5 s
    // Two more steps bring the time to 31/60 = 0.517 s. A check after 30 steps would hang on how
    // the float sums round at exactly 0.5.
    audio.Update(1.0f / 60);
    audio.Update(1.0f / 60);
    EXPECT_FALSE(audio.IsPlaying(hit));
    EXPECT_TRUE(audio.IsPlaying(music)); // loops never end by themselves
    // Voice id 0 stands for "nothing was started".
    EXPECT_EQ(audio.Play(nullptr, {}), 0u);
}

TEST(NullAudioBackend, FadesInAndStopsAfterAFadeOut)
{
    NullAudioBackend audio;
    audio.SetRecording(true);
    AudioPlayParams params;
    params.Loop = true;
    params.FadeInSeconds = 1.0f;
    const AudioVoiceId voice = audio.Play(Silence("Music", 10.0f), params);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(voice), 0.0f);
    audio.Update(0.5f);
    EXPECT_NEAR(audio.EffectiveVolume(voice), 0.5f, 1e-5f);
    audio.Update(0.5f);
    // The fade-in is complete at this point, so the fade-out starts from full volume: 0.25 s into
    // a 1 s fade leaves 0.75, and 0.8 s more passes its end at 1.05 s.
    audio.Stop(voice, 1.0f);
    audio.Update(0.25f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_NEAR(audio.EffectiveVolume(voice), 0.75f, 1e-5f);
    audio.Update(0.8f);
    EXPECT_FALSE(audio.IsPlaying(voice));
    ASSERT_EQ(audio.Stops().size(), 1u);
    EXPECT_FLOAT_EQ(audio.Stops()[0].FadeOutSeconds, 1.0f);
}

TEST(NullAudioBackend, RecordsNothingUnlessATestAsks)
{
    NullAudioBackend audio;
    EXPECT_FALSE(audio.IsRecording());
    const AudioVoiceId voice = audio.Play(Silence("Hit", 0.5f), {});
    audio.Stop(voice);
    audio.Play(Silence("Music", 0.5f), {});
    audio.StopAll();
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_TRUE(audio.Stops().empty());
    EXPECT_EQ(audio.PlayingCount(), 0u); // the voices themselves still come and go
}

TEST(AudioSystem, AdvancesTheBackendAndPutsTheListenerOnTheMainCamera)
{
    Application app;
    // The cast holds only while the application's default backend is the null one.
    auto& audio = static_cast<NullAudioBackend&>(AudioSystem::Of(app)->Backend());
    GameObject& cam = app.CreateScene("Test").CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition(Vec3(0, 4, -7));
    const AudioVoiceId voice = audio.Play(Silence("Click", 0.1f), {});
    app.Time().SetTimeScale(0.0f); // a paused game still finishes its sounds
    // At 60 frames a second, 7 frames are 0.117 s, just longer than the 0.1 s clip.
    app.RunFrames(7);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.ListenerPosition(), Vec3(0, 4, -7));
}

TEST(AudioSystem, TheListenerStandsWhereItsPoseSourceSaysAndStaysWhenTheSourceHasNone)
{
    Application app;
    AudioSystem& system = *AudioSystem::Of(app);
    auto& audio = static_cast<NullAudioBackend&>(system.Backend());
    // Captured by reference, so the test can switch the pose off and on after the source is
    // installed.
    bool hasPose = true;
    system.SetListenerPoseSource(
        [&hasPose](Vec3& position, Quat& orientation)
        {
            position = Vec3(1, 2, 3);
            orientation = Quat(0, 0, 1, 0);
            return hasPose;
        });
    app.RunFrames(1);
    EXPECT_EQ(audio.ListenerPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(audio.ListenerOrientation(), Quat(0, 0, 1, 0));

    // A hand-set position marks the listener. The source still writes (1, 2, 3) before it returns
    // false, so finding (5, 5, 5) afterwards shows that those values were dropped.
    audio.SetListener(Vec3(5, 5, 5), Quat(1, 0, 0, 0));
    hasPose = false;
    app.RunFrames(1);
    EXPECT_EQ(audio.ListenerPosition(), Vec3(5, 5, 5));

    hasPose = true;
    // With following switched off, even a source that has a pose no longer moves the listener.
    system.SetListenerFollowsMainCamera(false);
    app.RunFrames(1);
    EXPECT_EQ(audio.ListenerPosition(), Vec3(5, 5, 5));
}
} // namespace
