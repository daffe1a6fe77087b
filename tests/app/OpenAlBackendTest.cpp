/*
 * Exercises the audio backend through real OpenAL calls and judges it by its own queries: voice
 * ids, gains, cached buffers, playing voices and the error count. The fixture creates a fresh
 * backend of four voices for each test, so no voice or buffer carries over from one test to the
 * next. Clips come from the content folder, from a damaged copy of a track built in memory, or
 * from Tone, which synthesizes them. Fades advance by the seconds handed to Update, so gains can
 * be checked at exact points without waiting.
 */
#include "app/OpenAlBackend.h"

#include "engine/assets/AssetStore.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using App::OpenAlBackend;
using Engine::AudioClip;
using Engine::AudioPlayParams;

// The tests play into OpenAL Soft's null output, so they run the same with or without a sound card.
struct OpenAlBackendTest : ::testing::Test
{
    std::unique_ptr<OpenAlBackend> backend;

    void SetUp() override
    {
        // OpenAL Soft reads this variable when it sets up its drivers, so it has to be in place
        // before Create. The last argument replaces a value the environment already has.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string why;
        // The voice-pool test fills exactly this many voices, so the 4 here and the size of its
        // ids array must change together.
        backend = OpenAlBackend::Create(why, 4);
        if (!backend)
        {
            // A skip in SetUp keeps the test body from running, which is why the tests use backend
            // without a null check.
            GTEST_SKIP() << "no OpenAL here: " << why;
        }
    }

    static std::shared_ptr<const AudioClip> Tone(int channels, float seconds)
    {
        const int rate = 22050;
        const auto frames = static_cast<std::size_t>(seconds * rate);
        std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < samples.size(); ++i)
        {
            // Samples are interleaved and the integer division gives the channels of one frame the
            // same value: in stereo, samples 6 and 7 both belong to frame 3. The amplitude of 8000
            // stays well inside 16 bits.
            samples[i] =
                static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i / channels) * 0.12));
        }
        return std::make_shared<AudioClip>("tone", rate, channels, std::move(samples));
    }
};

TEST_F(OpenAlBackendTest, PlaysAContentClipIntoTheNullDeviceWithoutError)
{
    EXPECT_TRUE(backend->IsSilentDevice()) << backend->DeviceName();
    Engine::AssetStore store(QUORVANE_CONTENT_DIR);
    auto clip = store.LoadAudioClipSync("Assets/GameMain/Sounds/sfx_jump.wav");
    ASSERT_TRUE(clip) << clip.Error;

    AudioPlayParams params;
    params.SpatialBlend = 1.0f;
    params.Position = Engine::Vec3(3, 0, 4);
    const Engine::AudioVoiceId voice = backend->Play(clip.Value, params);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->SetListener(Engine::Vec3(1, 0, 0), Engine::Math::Euler(0, 90, 0));
    backend->SetVoicePosition(voice, Engine::Vec3(0, 0, 0));
    backend->SetVoicePitch(voice, 1.5f);
    backend->SetMasterVolume(0.5f);
    backend->Update(1.0f / 60.0f);
    // The count is read last so that it covers the play, the listener and voice setters and the
    // update together.
    EXPECT_EQ(backend->ErrorCount(), 0);
}

TEST_F(OpenAlBackendTest, EachClipIsBufferedOnceAndSharedByItsVoices)
{
    auto clip = Tone(1, 1.0f);
    auto other = Tone(2, 1.0f);
    AudioPlayParams params;
    // Looping keeps the three voices alive until the counts are read, however slowly the test
    // runs.
    params.Loop = true;
    const auto a = backend->Play(clip, params);
    const auto b = backend->Play(clip, params);
    const auto c = backend->Play(other, params);
    EXPECT_NE(a, b);
    EXPECT_EQ(backend->CachedBufferCount(), 2u);
    EXPECT_EQ(backend->PlayingCount(), 3u);
    EXPECT_TRUE(backend->IsPlaying(c));
    EXPECT_EQ(backend->ErrorCount(), 0);
}

TEST_F(OpenAlBackendTest, APlayWithoutAFreeVoiceIsRefusedAndStoppedIdsStayDead)
{
    auto clip = Tone(1, 1.0f);
    AudioPlayParams looping;
    // A looping voice never ends by itself, so no slot can come free between filling the pool and
    // the refused play.
    looping.Loop = true;
    Engine::AudioVoiceId ids[4];
    for (auto& id : ids)
    {
        id = backend->Play(clip, looping);
        ASSERT_NE(id, 0u);
    }
    EXPECT_EQ(backend->Play(clip, looping), 0u); // the pool of four is full

    backend->Stop(ids[1]);
    EXPECT_FALSE(backend->IsPlaying(ids[1]));
    const auto again = backend->Play(clip, looping);
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, ids[1]); // ids are never handed out twice
    EXPECT_FALSE(backend->IsPlaying(ids[1]));
    EXPECT_EQ(backend->Play(nullptr, looping), 0u);
    // A clip without any content is refused like a null one, with id 0 and no voice taken.
    EXPECT_EQ(backend->Play(std::make_shared<AudioClip>(), looping), 0u);
}

TEST_F(OpenAlBackendTest, FadesRampTheGainAndAFadeOutEndsTheVoice)
{
    auto clip = Tone(1, 2.0f);
    AudioPlayParams params;
    params.Loop = true;
    params.Volume = 0.8f;
    params.FadeInSeconds = 1.0f;
    const auto voice = backend->Play(clip, params);
    // The gain starts at zero as soon as Play returns, before any Update, so a fade-in has no loud
    // first moment.
    EXPECT_FLOAT_EQ(backend->VoiceGain(voice), 0.0f);
    // Half of the one-second fade gives 0.8 * 0.5 = 0.4. The next step brings the total to 1.1
    // seconds, past the end, and the gain must stop at 0.8 and not overshoot.
    backend->Update(0.5f);
    EXPECT_NEAR(backend->VoiceGain(voice), 0.4f, 1e-4f);
    backend->Update(0.6f);
    EXPECT_NEAR(backend->VoiceGain(voice), 0.8f, 1e-4f);

    backend->Stop(voice, 0.5f);
    EXPECT_TRUE(backend->IsPlaying(voice)); // until the fade-out is over
    // Half of the 0.5-second fade-out leaves 0.8 * 0.5 = 0.4. After 0.3 more the total is 0.55, so
    // the voice has ended and its id is dead.
    backend->Update(0.25f);
    EXPECT_NEAR(backend->VoiceGain(voice), 0.4f, 1e-4f);
    backend->Update(0.3f);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->PlayingCount(), 0u);
}
} // namespace

namespace
{
TEST_F(OpenAlBackendTest, MusicStreamsThroughQueuedBlocksAndLoops)
{
    Engine::AssetStore store(QUORVANE_CONTENT_DIR);
    auto music = store.LoadAudioClipSync("Assets/GameMain/Music/music_menu.mp3");
    ASSERT_TRUE(music) << music.Error;
    // Without this precondition the clip could take the whole-buffer path, and the rest would say
    // nothing about streaming.
    ASSERT_TRUE(music.Value->IsStreamed());

    AudioPlayParams loop;
    loop.Loop = true;
    const Engine::AudioVoiceId voice = backend->Play(music.Value, loop);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(backend->CachedBufferCount(), 0u); // no whole-track buffer
    for (int frame = 0; frame < 30; ++frame)
    {
        backend->Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->ErrorCount(), 0);
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->PlayingCount(), 0u);

    // The source it streamed on plays a whole clip next, and a second stream reuses its blocks.
    EXPECT_NE(backend->Play(Tone(1, 0.2f), AudioPlayParams{}), 0u);
    EXPECT_NE(backend->Play(music.Value, AudioPlayParams{}), 0u);
    backend->Update(1.0f / 60.0f);
    backend->StopAll();
    EXPECT_EQ(backend->ErrorCount(), 0);
}

TEST_F(OpenAlBackendTest, AStreamThatBreaksOffEndsWithoutACrash)
{
    // The length is put above the streaming threshold so that the damage is met while the clip is
    // playing, not in one decode up front.
    auto bytes = std::make_shared<std::string>(AudioClip::StreamAboveBytes + 4096, '\0');
    Engine::AssetStore store(QUORVANE_CONTENT_DIR);
    auto music = store.LoadBytesSync("Assets/GameMain/Music/music_city.mp3");
    ASSERT_TRUE(music) << music.Error;
    // The header and first frames of a real track, then nothing but damage.
    bytes->replace(0, 2048, music.Value->substr(0, 2048));
    // Replacing 2048 bytes by 2048 keeps the length, so the fill starts right behind the real data
    // and runs to the end.
    std::fill(bytes->begin() + 2048, bytes->end(), '\xff');
    std::string error;
    auto clip = AudioClip::Load(bytes, "damaged", error);
    ASSERT_TRUE(clip) << error;
    AudioPlayParams loop;
    loop.Loop = true;
    const Engine::AudioVoiceId voice = backend->Play(clip, loop);
    for (int frame = 0; frame < 30; ++frame)
    {
        backend->Update(1.0f / 60.0f);
    }
    // The voice may already have ended on the damaged data. Either way nothing may be left playing
    // after the stop.
    backend->Stop(voice);
    EXPECT_EQ(backend->PlayingCount(), 0u);
}
} // namespace
