#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <sndfile.h>

namespace Engine
{
namespace
{
// libsndfile reads from memory through these callbacks.
struct MemoryReader
{
    std::string_view Bytes;
    sf_count_t Position = 0;
};

sf_count_t GetLength(void* user)
{
    return static_cast<sf_count_t>(static_cast<MemoryReader*>(user)->Bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* r = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(r->Bytes.size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR)
    {
        target = r->Position + offset;
    }
    else if (whence == SEEK_END)
    {
        target = size + offset;
    }
    r->Position = std::clamp<sf_count_t>(target, 0, size);
    return r->Position;
}

sf_count_t Read(void* ptr, sf_count_t count, void* user)
{
    auto* r = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(r->Bytes.size());
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - r->Position);
    std::memcpy(ptr, r->Bytes.data() + r->Position, static_cast<std::size_t>(n));
    r->Position += n;
    return n;
}

sf_count_t Write(const void* /*ptr*/, sf_count_t /*count*/, void* /*user*/)
{
    return 0;
}

sf_count_t Tell(void* user)
{
    return static_cast<MemoryReader*>(user)->Position;
}

// The most samples eight bytes of the encoding can carry, rounded up. Fixed-size codes are
// exact; a variable coder (FLAC, Vorbis, Opus, MPEG, ALAC) may pack silence into almost nothing,
// so it gets a bound that only a file made to lie reaches.
std::int64_t SamplesPerEightBytes(int format)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_DPCM_8:
        return 8;
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_DPCM_16:
        return 4;
    case SF_FORMAT_PCM_24:
        return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return 2;
    case SF_FORMAT_DOUBLE:
        return 1;
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM:
    case SF_FORMAT_VOX_ADPCM:
    case SF_FORMAT_G721_32:
    case SF_FORMAT_NMS_ADPCM_32:
        return 16; // four bits a sample
    case SF_FORMAT_G723_24:
    case SF_FORMAT_NMS_ADPCM_24:
        return 22; // three bits
    case SF_FORMAT_G723_40:
        return 13; // five bits
    case SF_FORMAT_NMS_ADPCM_16:
        return 32; // two bits
    case SF_FORMAT_GSM610:
        return 39; // 160 samples in 33 bytes
    case SF_FORMAT_DWVW_12:
    case SF_FORMAT_DWVW_16:
    case SF_FORMAT_DWVW_24:
    case SF_FORMAT_DWVW_N:
        return 64; // a bit a sample at the least
    default:
        return 65536;
    }
}
} // namespace

std::int64_t AudioClip::FrameBudget(std::size_t bytes, int format, int channels)
{
    if (channels <= 0)
    {
        return 0;
    }
    // Block codecs decode a whole block even from a short last read: one block's worth of slack.
    constexpr std::int64_t slackFrames = std::int64_t{1} << 17;
    const auto size = static_cast<std::int64_t>(std::min<std::size_t>(bytes, std::size_t{1} << 40));
    const std::int64_t fromBytes = size / 8 * SamplesPerEightBytes(format) / channels;
    return std::min(MaxFrames, fromBytes + slackFrames);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, std::string name, std::string& error)
{
    MemoryReader reader{bytes, 0};
    SF_VIRTUAL_IO io{&GetLength, &Seek, &Read, &Write, &Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file)
    {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0)
    {
        sf_close(file);
        error = "no channels or no sample rate";
        return nullptr;
    }
    if (info.channels > MaxChannels || info.samplerate > MaxSampleRate)
    {
        sf_close(file);
        error = fmt::format("{0} channels at {1} Hz is beyond what a sound may have ({2} channels, {3} Hz)",
                            info.channels, info.samplerate, MaxChannels, MaxSampleRate);
        return nullptr;
    }
    // Float files would otherwise clip when read as 16-bit.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

    // The header's frame count is a claim, not a fact: some containers (a sample dump's header, a
    // block codec's block size) let a few bytes claim millions of frames, which libsndfile then
    // makes up from nothing. No more frames than the file's bytes can carry in its encoding.
    const std::int64_t budget = FrameBudget(bytes.size(), info.format, info.channels);
    if (info.frames > budget)
    {
        sf_close(file);
        error = fmt::format("claims {0} frames, more than its {1} bytes can hold ({2})", info.frames,
                            bytes.size(), budget);
        return nullptr;
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<std::int16_t> samples;
    if (info.frames > 0)
    {
        const std::size_t claimed = static_cast<std::size_t>(info.frames) * channels;
        samples.reserve(std::min(claimed, bytes.size() / sizeof(std::int16_t)));
    }
    // Read until the decoder runs dry: compressed formats may not know their exact length up front.
    constexpr sf_count_t chunkFrames = 4096;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(chunkFrames) * channels);
    sf_count_t frames = 0;
    for (;;)
    {
        const sf_count_t got = sf_readf_short(file, chunk.data(), chunkFrames);
        if (got <= 0)
        {
            break;
        }
        frames += got;
        if (frames > budget)
        {
            sf_close(file);
            error = frames > MaxFrames
                        ? fmt::format("longer than the {0} frames a sound may have", MaxFrames)
                        : fmt::format("decodes to more frames than its {0} bytes can hold ({1})",
                                      bytes.size(), budget);
            return nullptr;
        }
        samples.insert(samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<std::ptrdiff_t>(got * info.channels));
    }
    const int status = sf_error(file);
    std::string statusText = status != SF_ERR_NO_ERROR ? sf_strerror(file) : std::string();
    sf_close(file);
    if (status != SF_ERR_NO_ERROR)
    {
        error = statusText;
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), info.samplerate, info.channels, std::move(samples));
}
} // namespace Engine
