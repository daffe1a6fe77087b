/*
 * Checks that sound read block by block from an encoded file gives the same samples as decoding
 * the file in one go, and that damaged files end in an error or an early stop. The helpers supply
 * encoded bytes, either a tone written to a temporary file or an asset from the content folder. A
 * test decodes the bytes whole for reference, opens a stream over the same bytes, drains it with
 * Stream and compares the results.
 */
#include "engine/audio/AudioStream.h"

#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sndfile.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace Engine;

// `seconds` of a gliding tone in a WAV file, so that every block differs from the next.
std::shared_ptr<const std::string> WavTone(int channels, float seconds)
{
    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("quorvane-stream-" + std::to_string(::getpid()) + "-" + std::to_string(channels));
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    EXPECT_TRUE(out) << sf_strerror(nullptr);
    if (!out)
    {
        return std::make_shared<const std::string>();
    }
    const auto frames = static_cast<std::size_t>(44100.0f * seconds);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // Samples are interleaved, so i / channels is the frame: in stereo, i = 6 and i = 7 are
        // both frame 3 and get the same value. The phase (220 + 200t)t makes the pitch rise as 220
        // + 400t Hz, from 220 to 1020 over two seconds.
        const double t = static_cast<double>(i / static_cast<std::size_t>(channels)) / 44100.0;
        samples[i] = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265 * (220.0 + 200.0 * t) * t));
    }
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(frames));
    // Closing completes the WAV header with the final sizes, so it must come before the file is
    // read back.
    sf_close(out);
    std::ifstream in(file, std::ios::binary);
    auto bytes =
        std::make_shared<std::string>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

std::shared_ptr<const std::string> ContentFile(const std::string& path)
{
    AssetStore store(QUORVANE_CONTENT_DIR);
    auto bytes = store.LoadBytesSync(path);
    EXPECT_TRUE(bytes) << bytes.Error;
    return bytes ? bytes.Value : std::make_shared<const std::string>();
}

// Reads `frames` frames the way the desktop backend queues them: block by block.
std::vector<std::int16_t> Stream(AudioStream& stream, std::int64_t frames, bool loop)
{
    constexpr std::int64_t block = 4096;
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames * stream.Channels()));
    std::int64_t done = 0;
    while (done < frames)
    {
        // The last block is cut to what is left, so a read is never asked to go past the end of
        // out: 88200 frames make 21 full blocks and one of 2184.
        const std::int64_t want = std::min(block, frames - done);
        std::int16_t* at = out.data() + done * stream.Channels();
        const std::int64_t got = loop ? stream.ReadLooping(at, want) : stream.Read(at, want);
        // A stream that ends early or fails leaves the loop here, and the caller sees it as a
        // shorter result.
        if (got <= 0)
        {
            break;
        }
        done += got;
    }
    out.resize(static_cast<std::size_t>(done * stream.Channels()));
    return out;
}

TEST(AudioStream, AStreamedClipPlaysTheSamplesOfTheWholeDecode)
{
    struct Case
    {
        const char* Name;
        std::shared_ptr<const std::string> Bytes;
    };
    for (const Case& c : {Case{"wav", WavTone(2, 2.0f)},
                          Case{"music_menu", ContentFile("Assets/GameMain/Music/music_menu.mp3")}})
    {
        // Guards the IsStreamed check below: a file under the threshold would not exercise
        // streaming.
        ASSERT_GT(c.Bytes->size(), AudioClip::StreamAboveBytes) << c.Name;
        std::string error;
        auto whole = AudioClip::Decode(*c.Bytes, c.Name, error);
        ASSERT_TRUE(whole) << c.Name << ": " << error;
        auto streamed = AudioClip::Load(c.Bytes, c.Name, error);
        ASSERT_TRUE(streamed) << c.Name << ": " << error;
        EXPECT_TRUE(streamed->IsStreamed()) << c.Name;
        EXPECT_TRUE(streamed->Samples.empty()) << c.Name;
        EXPECT_EQ(streamed->SampleRate, whole->SampleRate) << c.Name;
        EXPECT_EQ(streamed->Channels, whole->Channels) << c.Name;
        EXPECT_EQ(streamed->FrameCount(), whole->FrameCount()) << c.Name; // what a headless run times by

        auto stream = AudioStream::Open(std::shared_ptr<const AudioClip>(streamed), error);
        ASSERT_TRUE(stream) << c.Name << ": " << error;
        const std::vector<std::int16_t> played = Stream(*stream, whole->FrameCount(), false);
        // Compared as a bool, so that a failure reports the two sample counts and not the samples.
        EXPECT_TRUE(played == whole->Samples)
            << c.Name << ": " << played.size() << " of " << whole->Samples.size() << " samples";
        std::int16_t rest[64];
        // A read past the end gives 0 frames. Failed() then tells a normal end from a decoding
        // error, which the frame count alone would not show.
        EXPECT_EQ(stream->Read(rest, 16), 0) << c.Name;
        EXPECT_FALSE(stream->Failed()) << stream->Error();
    }
}

TEST(AudioStream, ALoopingStreamStartsOverAtTheEnd)
{
    std::string error;
    const auto bytes = WavTone(1, 0.3f);
    auto whole = AudioClip::Decode(*bytes, "tone", error);
    ASSERT_TRUE(whole) << error;
    auto stream = AudioStream::Open(*bytes, error);
    ASSERT_TRUE(stream) << error;
    const std::int64_t frames = whole->FrameCount();
    // The tone has 13230 frames, so this asks for 27460: two full laps and 1000 frames of a third.
    // The fourth block starts at frame 12288 and asks for more than the 942 frames left in the
    // lap, so the seam falls inside a block.
    const std::vector<std::int16_t> played = Stream(*stream, frames * 2 + 1000, true);
    ASSERT_EQ(played.size(), static_cast<std::size_t>(frames * 2 + 1000));
    for (std::int64_t lap = 0; lap < 3; ++lap)
    {
        // Laps 0 and 1 compare 13230 frames and lap 2 the last 1000. The tone is mono, so frame
        // counts serve as sample offsets.
        const std::int64_t n = std::min<std::int64_t>(frames, frames * 2 + 1000 - lap * frames);
        EXPECT_TRUE(
            std::equal(whole->Samples.begin(), whole->Samples.begin() + n, played.begin() + lap * frames))
            << "lap " << lap;
    }
}

TEST(AudioStream, ADamagedMusicFileFailsAsAWholeDecodeDoes)
{
    const auto tone = WavTone(2, 2.0f);
    auto patched = [&](std::size_t at, std::uint32_t value, int width)
    {
        auto bytes = std::make_shared<std::string>(*tone);
        std::memcpy(bytes->data() + at, &value, static_cast<std::size_t>(width));
        // The explicit type matches that of garbage; the braced list in the loop below needs one
        // common type.
        return std::shared_ptr<const std::string>(std::move(bytes));
    };
    const auto garbage = std::make_shared<const std::string>(AudioClip::StreamAboveBytes + 100, '\x5a');
    // Three kinds of damage: no audio format at all, a WAV with two bytes of its header changed,
    // and a WAV whose first four bytes, the RIFF tag, are zeroed. Loading must refuse each with
    // the very message of the whole decode.
    for (const auto& bytes : {garbage, patched(22, 200, 2), patched(0, 0, 4)})
    {
        ASSERT_GT(bytes->size(), AudioClip::StreamAboveBytes);
        std::string wholeError;
        EXPECT_FALSE(AudioClip::Decode(*bytes, "damaged", wholeError));
        std::string streamError;
        EXPECT_FALSE(AudioClip::Load(bytes, "damaged", streamError));
        EXPECT_FALSE(streamError.empty());
        EXPECT_EQ(streamError, wholeError);
    }

    // Damage past the header shows only as it plays: the stream ends, it does not crash or spin.
    auto music = std::make_shared<std::string>(*ContentFile("Assets/GameMain/Music/music_menu.mp3"));
    // The first third stays intact, so the header is still readable and opening succeeds.
    std::fill(music->begin() + static_cast<std::ptrdiff_t>(music->size() / 3), music->end(), '\xff');
    std::string error;
    auto clip = AudioClip::Load(music, "damaged", error);
    ASSERT_TRUE(clip) << error;
    auto stream = AudioStream::Open(std::shared_ptr<const AudioClip>(clip), error);
    ASSERT_TRUE(stream) << error;
    // That this call returns is the main check: Stream gives up as soon as a looping read brings
    // no frames.
    const std::vector<std::int16_t> played = Stream(*stream, clip->FrameCount() * 3, true);
    EXPECT_LE(played.size(), static_cast<std::size_t>(clip->FrameCount() * 3 * clip->Channels));
}

TEST(AudioStream, TheAssetStoreStreamsMusicAndDecodesSoundEffects)
{
    AssetStore store(QUORVANE_CONTENT_DIR);
    auto music = store.LoadAudioClipSync("Assets/GameMain/Music/music_city.mp3");
    ASSERT_TRUE(music) << music.Error;
    EXPECT_TRUE(music.Value->IsStreamed());
    EXPECT_GT(music.Value->Duration(), 10.0f);
    auto effect = store.LoadAudioClipSync("Assets/GameMain/Sounds/sfx_explosion.wav");
    ASSERT_TRUE(effect) << effect.Error;
    EXPECT_FALSE(effect.Value->IsStreamed());
    EXPECT_FALSE(effect.Value->Samples.empty());

    // A missing file must come back as a failed result, not as an empty clip.
    auto missing = store.LoadAudioClipSync("Assets/GameMain/Music/music_none.mp3");
    EXPECT_FALSE(missing);
}
} // namespace
