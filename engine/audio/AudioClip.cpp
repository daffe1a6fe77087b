/*
 * Turns a whole sound file held in memory into interleaved 16-bit samples. Decode hands libsndfile
 * callbacks that share one MemoryReader, whose Position stays between 0 and the byte count, then
 * pulls chunks until none is left and checks the error state before building the clip. The reader
 * only views the caller's bytes, so they must stay alive during the call.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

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
    // Clamping keeps the remaining count in Read from going negative: in 100 bytes, SEEK_END with
    // -30 lands on 70, and SEEK_CUR with 50 from there stops at 100.
    r->Position = std::clamp<sf_count_t>(target, 0, size);
    return r->Position;
}

sf_count_t Read(void* ptr, sf_count_t count, void* user)
{
    auto* r = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(r->Bytes.size());
    // A request past the end is cut short: at position 70 of 100, asking for 64 copies 30.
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
        // A failed open leaves no handle, so the error is asked for with null.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0)
    {
        sf_close(file);
        error = "no channels or no sample rate";
        return nullptr;
    }
    // Float files would otherwise clip when read as 16-bit.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

    std::vector<std::int16_t> samples;
    if (info.frames > 0)
    {
        samples.reserve(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    }
    // Read until the decoder runs dry: compressed formats may not know their exact length up front.
    constexpr sf_count_t chunkFrames = 4096;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(chunkFrames) * static_cast<std::size_t>(info.channels));
    for (;;)
    {
        const sf_count_t got = sf_readf_short(file, chunk.data(), chunkFrames);
        if (got <= 0)
        {
            break;
        }
        // got counts frames, not values: 1000 stereo frames append 2000 values, and the stale rest
        // of the chunk is left out.
        samples.insert(samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<std::ptrdiff_t>(got * info.channels));
    }
    // The loop ends alike on end of data and on an error; the status tells them apart. Its text is
    // copied while the handle is still open.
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
