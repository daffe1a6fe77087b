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
} // namespace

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

    // The header's frame count is a claim, not a fact: reserve no more than the file could hold
    // uncompressed, and stop at the bound whatever a compressed stream keeps producing.
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<std::int16_t> samples;
    if (info.frames > 0)
    {
        const std::size_t claimed =
            static_cast<std::size_t>(std::min<sf_count_t>(info.frames, MaxFrames)) * channels;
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
        if (frames > MaxFrames)
        {
            sf_close(file);
            error = fmt::format("longer than the {0} frames a sound may have", MaxFrames);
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
