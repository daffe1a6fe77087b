/*
 * Decodes a sound held in memory into 16-bit frames piece by piece, with libsndfile reading
 * through callbacks instead of from a file. Open checks the header and derives a frame budget,
 * Read counts decoded frames against it, and ReadLooping combines Read with Rewind to repeat the
 * sound. Once Failed() reports an error, Read and Rewind refuse to go on.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <sndfile.h>

namespace Engine
{
namespace
{
// libsndfile reads from memory through these callbacks; `user` is the stream's reader.
using MemoryReader = AudioStream::Reader;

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
    // With 100 bytes, SEEK_END and offset 20 give 120, which is clamped to 100. Read relies on
    // Position staying within the bytes, or its remaining count would go negative.
    r->Position = std::clamp<sf_count_t>(target, 0, size);
    return r->Position;
}

sf_count_t Read(void* ptr, sf_count_t count, void* user)
{
    auto* r = static_cast<MemoryReader*>(user);
    const auto size = static_cast<sf_count_t>(r->Bytes.size());
    // Near the end the read comes up short: at position 90 of 100, a request for 50 bytes yields
    // 10, and the next one 0.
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

SF_VIRTUAL_IO VirtualIo{&GetLength, &Seek, &Read, &Write, &Tell};

SNDFILE* File(void* file)
{
    return static_cast<SNDFILE*>(file);
}
} // namespace

std::unique_ptr<AudioStream> AudioStream::Open(std::string_view bytes, std::string& error)
{
    std::unique_ptr<AudioStream> stream(new AudioStream());
    stream->m_Reader.Bytes = bytes;
    SF_INFO info{};
    // The reader's address is handed to libsndfile for later callbacks; it stays valid when the
    // unique_ptr moves because the stream itself is on the heap.
    SNDFILE* file = sf_open_virtual(&VirtualIo, SFM_READ, &info, &stream->m_Reader);
    if (!file)
    {
        // No handle exists after a failed open; a null argument asks for the error of that open.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // Stored before the checks below, so that the destructor closes the file on their early
    // returns.
    stream->m_File = file;
    if (info.channels <= 0 || info.samplerate <= 0)
    {
        error = "no channels or no sample rate";
        return nullptr;
    }
    if (info.channels > AudioClip::MaxChannels || info.samplerate > AudioClip::MaxSampleRate)
    {
        error = fmt::format("{0} channels at {1} Hz is beyond what a sound may have ({2} channels, {3} Hz)",
                            info.channels, info.samplerate, AudioClip::MaxChannels, AudioClip::MaxSampleRate);
        return nullptr;
    }
    // Float files would otherwise clip when read as 16-bit.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

    // The header's frame count is a claim, not a fact: some containers (a sample dump's header, a
    // block codec's block size) let a few bytes claim millions of frames, which libsndfile then
    // makes up from nothing. No more frames than the file's bytes can carry in its encoding.
    stream->m_Budget = AudioClip::FrameBudget(bytes.size(), info.format, info.channels);
    // For example, 800 bytes of 16-bit mono carry 400 frames; with the slack of 131072 the budget
    // is 131472.
    if (info.frames > stream->m_Budget)
    {
        error = fmt::format("claims {0} frames, more than its {1} bytes can hold ({2})", info.frames,
                            bytes.size(), stream->m_Budget);
        return nullptr;
    }
    stream->m_SampleRate = info.samplerate;
    stream->m_Channels = info.channels;
    stream->m_ClaimedFrames = std::max<sf_count_t>(info.frames, 0);
    return stream;
}

std::unique_ptr<AudioStream> AudioStream::Open(const AudioClipPtr& clip, std::string& error)
{
    if (!clip || !clip->Encoded)
    {
        error = "not a streamed sound";
        return nullptr;
    }
    auto stream = Open(*clip->Encoded, error);
    if (stream)
    {
        // Holds on to the encoded bytes, since decoding continues to read them after this call.
        stream->m_Keep = clip->Encoded;
    }
    return stream;
}

AudioStream::~AudioStream()
{
    if (m_File)
    {
        sf_close(File(m_File));
    }
}

std::int64_t AudioStream::Read(std::int16_t* out, std::int64_t frames)
{
    if (!m_File || Failed() || frames <= 0)
    {
        return 0;
    }
    const sf_count_t got = sf_readf_short(File(m_File), out, frames);
    if (got <= 0)
    {
        // No frames can mean the end or a decoding error. Both return 0, so callers tell them
        // apart with Failed().
        if (sf_error(File(m_File)) != SF_ERR_NO_ERROR)
        {
            m_Error = sf_strerror(File(m_File));
        }
        return 0;
    }
    m_FramesRead += got;
    // Catches a file that yields more than its header claimed. The frames just decoded are already
    // in `out`, but 0 is returned so that they don't count.
    if (m_FramesRead > m_Budget)
    {
        m_Error = m_FramesRead > AudioClip::MaxFrames
                      ? fmt::format("longer than the {0} frames a sound may have", AudioClip::MaxFrames)
                      : fmt::format("decodes to more frames than its {0} bytes can hold ({1})",
                                    m_Reader.Bytes.size(), m_Budget);
        return 0;
    }
    return got;
}

// Fills `out` across the loop point: a 100-frame sound asked for 250 gives 100, 100 and 50, with a
// rewind between passes. Fewer frames come back only when it can't continue.
std::int64_t AudioStream::ReadLooping(std::int16_t* out, std::int64_t frames)
{
    std::int64_t done = 0;
    // Frames read by earlier calls count too, so a stream already at its end may still rewind.
    bool readSinceRewind = m_FramesRead > 0;
    while (done < frames)
    {
        const std::int64_t got = Read(out + done * m_Channels, frames - done);
        if (got > 0)
        {
            done += got;
            readSinceRewind = true;
            continue;
        }
        // An empty or failing file would spin here.
        if (Failed() || !readSinceRewind || !Rewind())
        {
            break;
        }
        readSinceRewind = false;
    }
    return done;
}

bool AudioStream::Rewind()
{
    if (!m_File || Failed())
    {
        return false;
    }
    // sf_seek returns the new position, or -1 on failure, so only 0 is success.
    if (sf_seek(File(m_File), 0, SEEK_SET) != 0)
    {
        m_Error = "can not seek back to the start";
        return false;
    }
    // The budget covers one pass; without this reset a looping sound would eventually exceed it
    // and fail.
    m_FramesRead = 0;
    return true;
}
} // namespace Engine
