/*
 * Tests the sound generator in two ways: by running it again and comparing its files and manifest
 * with the committed ones, and by decoding the committed clips and measuring them. Decoding turns
 * a WAV or MP3 into interleaved float samples, from which length, peak, attack time and loudness
 * are computed. The limits differ by kind: effects and the click must be short, mono and quick to
 * start, while music must be stereo, long enough and seamless when looped.
 */
#include "tests/tools/ToolRunner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sndfile.h>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using ToolsTest::ToolRunner;

const fs::path Content = QUORVANE_CONTENT_DIR;
const fs::path Game = Content / "Assets" / "GameMain";

struct Clip
{
    int Rate = 0;
    int Channels = 0;
    std::vector<float> Samples; // interleaved
    std::size_t Frames() const
    {
        // A frame is one sample for each channel, so 8 stereo samples are 4 frames. An empty clip
        // has no channels and gives 0 instead of dividing by zero.
        return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0;
    }
    double Seconds() const { return Rate > 0 ? static_cast<double>(Frames()) / Rate : 0.0; }
    float Peak() const
    {
        float peak = 0.0f;
        for (float s : Samples)
        {
            peak = std::max(peak, std::fabs(s));
        }
        return peak;
    }
    // Seconds until the clip first reaches `fraction` of its peak.
    double TimeToReach(float fraction) const
    {
        // The level is relative to the clip's own peak, so quiet and loud clips are judged alike.
        // The sample index is divided by the channel count to get a frame: in a mono clip at 22050
        // Hz, index 1323 is 0.06 s. A silent clip has level 0 and reaches it at once.
        const float level = Peak() * fraction;
        for (std::size_t i = 0; i < Samples.size(); ++i)
        {
            if (std::fabs(Samples[i]) >= level)
            {
                return static_cast<double>(i / static_cast<std::size_t>(Channels)) / Rate;
            }
        }
        return Seconds();
    }
    double Rms(std::size_t firstFrame, std::size_t frames) const
    {
        // All channels are pooled into one figure. A window that runs past the end is cut short,
        // and one without any samples gives 0.
        double sum = 0.0;
        std::size_t n = 0;
        for (std::size_t f = firstFrame; f < firstFrame + frames && f < Frames(); ++f)
        {
            for (int c = 0; c < Channels; ++c)
            {
                const double s =
                    Samples[f * static_cast<std::size_t>(Channels) + static_cast<std::size_t>(c)];
                sum += s * s;
                ++n;
            }
        }
        return n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
    }
};

// Gives no clip when libsndfile can't open the file, so callers must check the result before they
// use it.
std::optional<Clip> Decode(const fs::path& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
    {
        return std::nullopt;
    }
    Clip clip;
    clip.Rate = info.samplerate;
    clip.Channels = info.channels;
    // sf_readf_float counts in frames, not samples, so the block needs room for 4096 frames of
    // every channel: 8192 floats for stereo.
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    sf_count_t got = 0;
    while ((got = sf_readf_float(file, block.data(), 4096)) > 0)
    {
        // The last read is usually shorter than the block; copying only what was read keeps
        // samples of the previous round out of the clip.
        clip.Samples.insert(clip.Samples.end(), block.begin(), block.begin() + got * info.channels);
    }
    sf_close(file);
    return clip;
}

struct EffectCase
{
    // Without an extension, because the test adds both .wav and .mp3 to it.
    std::string Name;
    double MaxSeconds;
};

// Every effect row the game plays; explosions may run past the 2 s other effects keep to.
const std::vector<EffectCase> Effects = {
    {"sfx_run_step", 2.0},
    {"sfx_melee_hit", 2.0},
    {"sfx_player_hurt", 2.0},
    {"sfx_player_death", 2.0},
    {"sfx_skill_whoosh", 2.0},
    {"sfx_explosion", 3.0},
    {"sfx_civilian_cry_male", 2.0},
    {"sfx_civilian_cry_female", 2.0},
    {"sfx_traffic_light_crash", 2.0},
    {"sfx_monster_death", 2.0},
    {"sfx_monster_shot", 2.0},
    {"sfx_pickup_chime", 2.0},
    {"sfx_low_time_warning", 2.0},
    {"sfx_jump", 2.0},
    {"sfx_land_thud", 2.0},
    {"sfx_aircraft_blaster_hit", 2.0},
};

TEST(SoundGen, RerunGivesTheCommittedFilesByteForByte)
{
    const fs::path out = ToolRunner::FreshFolder("soundgen");
    ASSERT_EQ(ToolRunner::Run(QUORVANE_SOUNDGEN, {"--out", out.string()}), 0);
    // These folders belong to the tool alone, so a committed file there that the tool no longer
    // makes counts as a difference as well.
    const auto differences = ToolRunner::Differences(
        out, Content, {"Assets/GameMain/Sounds", "Assets/GameMain/UI/UISounds", "Assets/GameMain/Music"});
    std::string listing;
    for (const std::string& d : differences)
    {
        listing += "  " + d + "\n";
    }
    EXPECT_TRUE(differences.empty()) << "rerun quorvane-soundgen and commit its output:\n" << listing;
    // Two empty trees would compare as equal, so the run must also have written something.
    EXPECT_FALSE(ToolRunner::FilesUnder(out).empty());
    fs::remove_all(out);
}

TEST(SoundGen, ManifestIsTheToolsOwnListing)
{
    std::string manifest;
    ASSERT_EQ(ToolRunner::Run(QUORVANE_SOUNDGEN, {"--manifest"}, &manifest), 0);
    EXPECT_EQ(manifest, ToolRunner::ReadFile(fs::path(QUORVANE_SOURCE_DIR) / "tools/soundgen/SOUNDS.md"))
        << "regenerate with: quorvane-soundgen --manifest > tools/soundgen/SOUNDS.md";
}

TEST(SoundGen, EveryEffectIsAShortPunchyMonoClipAsWavAndMp3)
{
    for (const EffectCase& effect : Effects)
    {
        SCOPED_TRACE(effect.Name);
        const auto wav = Decode(Game / "Sounds" / (effect.Name + ".wav"));
        const auto mp3 = Decode(Game / "Sounds" / (effect.Name + ".mp3"));
        // These must be fatal, since the loop below dereferences both clips.
        ASSERT_TRUE(wav.has_value());
        ASSERT_TRUE(mp3.has_value());
        for (const Clip* clip : {&*wav, &*mp3})
        {
            EXPECT_EQ(clip->Channels, 1);
            EXPECT_EQ(clip->Rate, 22050);
            EXPECT_GT(clip->Seconds(), 0.05);
            EXPECT_LE(clip->Seconds(), effect.MaxSeconds);
            EXPECT_GT(clip->Peak(), 0.7f);
            EXPECT_LE(clip->Peak(), 1.0f);
            // At 22050 Hz the limit is 1323 frames to reach 30 percent of the peak.
            EXPECT_LT(clip->TimeToReach(0.3f), 0.06) << "attack too slow";
        }
        // The MP3 decodes to the same length: the encoder's delay and padding are recorded.
        EXPECT_EQ(mp3->Frames(), wav->Frames());
        // Only the WAV is held to the exact level; MP3 is lossy and shifts the peak a little, so
        // it just has to stay within the range above.
        EXPECT_NEAR(wav->Peak(), 0.84f, 0.01f);
    }
}

TEST(SoundGen, TheClickIsAVeryShortMonoWav)
{
    const auto click = Decode(Game / "UI" / "UISounds" / "ui_click.wav");
    ASSERT_TRUE(click.has_value());
    EXPECT_EQ(click->Channels, 1);
    EXPECT_EQ(click->Rate, 22050);
    EXPECT_LT(click->Seconds(), 0.2);
    EXPECT_NEAR(click->Peak(), 0.84f, 0.01f);
    // Half of the peak must come within the first 110 frames or so.
    EXPECT_LT(click->TimeToReach(0.5f), 0.005);
}

TEST(SoundGen, MusicLoopsLastHalfAMinuteAndJoinWithoutAClick)
{
    for (const std::string name : {"music_menu", "music_city"})
    {
        SCOPED_TRACE(name);
        const auto music = Decode(Game / "Music" / (name + ".mp3"));
        ASSERT_TRUE(music.has_value());
        EXPECT_EQ(music->Channels, 2);
        EXPECT_EQ(music->Rate, 44100);
        EXPECT_GE(music->Seconds(), 30.0);
        EXPECT_GT(music->Peak(), 0.7f);
        EXPECT_LE(music->Peak(), 1.0f);

        // The step from the last frame to the first must look like any other step in the music.
        const std::size_t frames = music->Frames();
        ASSERT_GT(frames, 2u);
        std::vector<float> steps;
        steps.reserve(frames * 2);
        // Collects the jump between neighbouring frames for each channel, never between left and
        // right, which lie side by side in the samples.
        for (std::size_t f = 1; f < frames; ++f)
        {
            for (std::size_t c = 0; c < 2; ++c)
            {
                steps.push_back(std::fabs(music->Samples[f * 2 + c] - music->Samples[(f - 1) * 2 + c]));
            }
        }
        std::sort(steps.begin(), steps.end());
        // Only one step in a thousand is larger than this. A 30 s track has 1,323,000 frames and
        // 2,645,998 steps, so index 2,643,352 is taken and 2,645 steps lie above it.
        const float typical = steps[steps.size() * 999 / 1000];
        for (std::size_t c = 0; c < 2; ++c)
        {
            const float wrap = std::fabs(music->Samples[c] - music->Samples[(frames - 1) * 2 + c]);
            EXPECT_LE(wrap, typical) << "channel " << c;
        }
        // Neither end fades to silence, and both ends are about as loud.
        const std::size_t window = 44100 / 10;
        // The window is 4410 frames, a tenth of a second at 44100 Hz.
        const double start = music->Rms(0, window);
        const double end = music->Rms(frames - window, window);
        EXPECT_GT(start, 0.03);
        EXPECT_GT(end, 0.03);
        // Larger over smaller, so it doesn't matter which end is louder; a factor of 4 is about 12
        // dB.
        EXPECT_LT(std::max(start, end) / std::min(start, end), 4.0);
    }
}
} // namespace
