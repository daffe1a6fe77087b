/*
 * Checks that encoded sounds decode to 16-bit samples with the right rate, channels and length,
 * and that headers claiming more than the file holds are refused or kept within bounds. EncodeTone
 * produces real files with libsndfile, which the tests decode as they are or after patching single
 * header fields. FrameBudget, the cap worked out from byte count, format and channels, is tested
 * by itself, and the last test loads a sound through the asset store.
 */
#include "engine/audio/AudioClip.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"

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

// Encodes `seconds` of a 440 Hz tone with libsndfile and returns the file's bytes.
std::string EncodeTone(int format, int sampleRate, int channels, float seconds)
{
    // Calls with the same format share a file name within a process. That works because each call
    // deletes its file before it returns, so the calls must not overlap.
    const auto file = std::filesystem::temp_directory_path() /
                      ("quorvane-tone-" + std::to_string(::getpid()) + "-" + std::to_string(format));
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // There is no handle to ask after a failed open, and passing null makes libsndfile describe
    // that failure.
    EXPECT_TRUE(out) << sf_strerror(nullptr);
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value.
    // Returning here keeps the null handle out of the calls below.
    if (!out)
    {
        return {};
    }
    // A frame holds one sample for each channel. Half a second at 22050 Hz is 11025 frames, which
    // in stereo makes 22050 samples.
    const auto frames = static_cast<std::size_t>(static_cast<float>(sampleRate) * seconds);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // The integer division turns a sample index into its frame number, so all channels of a
        // frame get the same value: in stereo, samples 6 and 7 both belong to frame 3.
        samples[i] =
            0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i / channels) / sampleRate);
    }
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(frames));
    // Closing must come before the file is read back, because it writes out buffered data and
    // completes the header.
    sf_close(out);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

TEST(AudioClip, WavAndMp3DecodeToPcmOfTheirLength)
{
    struct Case
    {
        const char* Name;
        int Format;
        int Channels;
        float Tolerance; // seconds: mp3 frames pad the end
    };
    for (const Case& c : {Case{"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 0.0f},
                          Case{"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 0.06f}})
    {
        const std::string bytes = EncodeTone(c.Format, 22050, c.Channels, 0.5f);
        std::string error;
        auto clip = AudioClip::Decode(bytes, c.Name, error);
        ASSERT_TRUE(clip) << c.Name << ": " << error;
        EXPECT_EQ(clip->SampleRate, 22050) << c.Name;
        EXPECT_EQ(clip->Channels, c.Channels) << c.Name;
        // The extra 1e-4 allows for float rounding, so the WAV with its zero tolerance must still
        // have the exact length.
        EXPECT_NEAR(clip->Duration(), 0.5f, c.Tolerance + 1e-4f) << c.Name;
        EXPECT_EQ(clip->Samples.size(), static_cast<std::size_t>(clip->FrameCount() * c.Channels));
        std::int16_t peak = 0;
        for (std::int16_t s : clip->Samples)
        {
            peak = std::max<std::int16_t>(peak, static_cast<std::int16_t>(std::abs(s)));
        }
        // Half of full scale is about 16384, so 10000 leaves room for what mp3 loses and still
        // rules out silence.
        EXPECT_GT(peak, 10000) << c.Name; // the tone is there, at about half scale
    }
}

TEST(AudioClip, GarbageFailsWithAReason)
{
    std::string error;
    EXPECT_FALSE(AudioClip::Decode("definitely not a sound file", "x", error));
    EXPECT_FALSE(error.empty());
}

// A WAV whose header claims what the file does not hold: the decoder must size by the file.
TEST(AudioClip, HeadersThatClaimTooMuchFailOrDecodeWhatIsThere)
{
    const std::string tone = EncodeTone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.1f);
    // A plain WAV header takes 44 bytes, so anything longer holds samples too.
    ASSERT_GT(tone.size(), 44u);
    // Returns a copy of the tone with the first width bytes of value written at the given offset.
    // The copy uses the machine's byte order, which matches WAV fields on a little-endian machine.
    auto patched = [&](std::size_t at, std::uint32_t value, int width)
    {
        std::string bytes = tone;
        std::memcpy(bytes.data() + at, &value, static_cast<std::size_t>(width));
        return bytes;
    };
    const std::size_t data = tone.find("data");
    ASSERT_NE(data, std::string::npos);
    // The first patch inflates the size field that follows the four letters 'data', and the second
    // inflates the RIFF size at offset 4.
    for (const std::string& bytes : {patched(data + 4, 0x7FFFFFF0u, 4), patched(4, 0xFFFFFFF0u, 4)})
    {
        std::string error;
        auto clip = AudioClip::Decode(bytes, "claims", error);
        if (clip)
        {
            // Either outcome is accepted, but a decoded clip must not have reserved more than the
            // file's own size. Capacity is checked because a buffer allocated from the claimed
            // size and then shrunk would still show there.
            EXPECT_LE(clip->Samples.capacity() * sizeof(std::int16_t), bytes.size());
        }
    }
    std::string error;
    // The 16-bit channel count sits at offset 22: 12 bytes of RIFF header, 8 of chunk header and 2
    // of format tag.
    const std::string channels = patched(22, 200, 2); // and the block align no longer matches
    EXPECT_FALSE(AudioClip::Decode(channels, "channels", error));
    EXPECT_FALSE(error.empty());
}

// A MIDI sample dump's header claims its length outright; libsndfile makes up every frame the
// file does not hold (and prints a line per made-up block). A 104-byte file claiming two million
// frames must fail, not decode seconds of nothing.
TEST(AudioClip, AFileThatClaimsMoreFramesThanItsBytesCanHoldFails)
{
    // Splits a number into groups of 7 bits, lowest first, since data bytes in a MIDI message keep
    // their top bit clear. For example, 20833 in three bytes becomes 0x61, 0x22, 0x01.
    auto sevenBits = [](std::uint32_t value, int count)
    {
        std::string bytes;
        for (int i = 0; i < count; ++i)
        {
            bytes += static_cast<char>((value >> (7 * i)) & 0x7F);
        }
        return bytes;
    };
    // Pieces containing NUL bytes are given their length, or they would be cut short there.
    // 0x1FFFFF is the largest number three 7-bit bytes can carry, 2097151.
    std::string dump = std::string("\xF0\x7E\x00\x01", 4) + sevenBits(0, 2) + '\x10' + sevenBits(20833, 3) +
                       sevenBits(0x1FFFFF, 3) + sevenBits(0, 3) + sevenBits(0x1FFFFF, 3) + "\x7F\xF7" +
                       std::string("\xF0\x7E\x00\x02\x00", 5);
    // The pieces add up to 26 bytes, and zeros fill the rest to reach the 104 that the error must
    // quote.
    dump.resize(104, '\0');

    std::string error;
    EXPECT_FALSE(AudioClip::Decode(dump, "dump", error));
    EXPECT_NE(error.find("more than its 104 bytes can hold"), std::string::npos) << error;
}

TEST(AudioClip, TheFrameBudgetFollowsTheEncodingsDensity)
{
    struct Case
    {
        int Format;
        int Channels;
        std::int64_t Frames; // from 80000 bytes, before the block slack
    };
    constexpr std::int64_t slack = std::int64_t{1} << 17;
    // Mono 16-bit samples take 2 bytes per frame, so 80000 bytes hold 40000 frames. Stereo or
    // float needs 4 bytes and halves that, while 4-bit ADPCM gives 160000. The slack of 131072
    // frames is added to each.
    for (const Case& c :
         {Case{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 40000}, Case{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 20000},
          Case{SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 20000},
          Case{SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 160000},
          Case{SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 390000}})
    {
        EXPECT_EQ(AudioClip::FrameBudget(80000, c.Format, c.Channels), c.Frames + slack)
            << std::hex << c.Format;
    }
    // A variable coder may pack silence tightly; a big one is bound by the length a sound may have.
    EXPECT_EQ(AudioClip::FrameBudget(80000, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2),
              AudioClip::MaxFrames);
    // Two bytes per frame would allow 536870912 frames here, so the fixed maximum has to take
    // over.
    EXPECT_EQ(AudioClip::FrameBudget(1 << 30, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1), AudioClip::MaxFrames);
}

TEST(AudioClip, TheAssetStoreLoadsSoundsByPath)
{
    Application app;
    AssetStore& store = *AssetSystem::Of(app);
    store.AddVirtualFile("Assets/GameMain/Sounds/Hit.wav",
                         EncodeTone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 0.25f));
    AudioClipPtr clip;
    store.LoadAudioClip("Assets/GameMain/Sounds/Hit.wav", [&](const AudioClipPtr& c) { clip = c; });
    app.Tick(1.0f / 60);
    ASSERT_TRUE(clip);
    // The clip is named after its file, without folder or extension.
    EXPECT_EQ(clip->Name, "Hit");
    EXPECT_NEAR(clip->Duration(), 0.25f, 1e-4f);
}
} // namespace
