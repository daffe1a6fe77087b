#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <sndfile.h>

namespace Engine
{
namespace
{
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
    auto stream = AudioStream::Open(bytes, error);
    if (!stream)
    {
        return nullptr;
    }
    const auto channels = static_cast<std::size_t>(stream->Channels());
    std::vector<std::int16_t> samples;
    if (stream->ClaimedFrames() > 0)
    {
        const std::size_t claimed = static_cast<std::size_t>(stream->ClaimedFrames()) * channels;
        samples.reserve(std::min(claimed, bytes.size() / sizeof(std::int16_t)));
    }
    // Read until the decoder runs dry: compressed formats may not know their exact length up front.
    constexpr std::int64_t chunkFrames = 4096;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(chunkFrames) * channels);
    for (;;)
    {
        const std::int64_t got = stream->Read(chunk.data(), chunkFrames);
        if (got <= 0)
        {
            break;
        }
        samples.insert(samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(got) * channels));
    }
    if (stream->Failed())
    {
        error = stream->Error();
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), stream->SampleRate(), stream->Channels(),
                                       std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::OpenStreamed(std::shared_ptr<const std::string> bytes, std::string name,
                                                   std::string& error)
{
    if (!bytes)
    {
        error = "no bytes";
        return nullptr;
    }
    auto stream = AudioStream::Open(*bytes, error);
    if (!stream)
    {
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), stream->SampleRate(), stream->Channels(),
                                            std::vector<std::int16_t>());
    clip->StreamedFrames = stream->ClaimedFrames();
    clip->Encoded = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::shared_ptr<const std::string>& bytes, std::string name,
                                           std::string& error)
{
    if (bytes && bytes->size() > StreamAboveBytes)
    {
        return OpenStreamed(bytes, std::move(name), error);
    }
    return Decode(bytes ? std::string_view(*bytes) : std::string_view(), std::move(name), error);
}
} // namespace Engine
