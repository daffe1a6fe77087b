#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{
// An open sound file, decoded a block at a time: AudioClip::Decode reads one to the end, and a
// backend playing a streamed clip keeps one per voice, reading a few hundred milliseconds ahead.
// The header is checked on opening as for a whole decode (channels, rate, AudioClip::FrameBudget),
// and a file that decodes to more than its budget stops with an error rather than growing.
// Not copyable or movable: libsndfile holds a pointer to the reader inside.
class AudioStream final
{
  public:
    // Opens `bytes`, which must outlive the stream; nullptr and `error` when the header is unusable.
    static std::unique_ptr<AudioStream> Open(std::string_view bytes, std::string& error);
    // Opens a streamed clip's file, keeping the clip's bytes alive while it plays.
    static std::unique_ptr<AudioStream> Open(const AudioClipPtr& clip, std::string& error);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    int SampleRate() const { return m_SampleRate; }
    int Channels() const { return m_Channels; }
    // What the header claims; compressed files may yield a few frames more or less.
    std::int64_t ClaimedFrames() const { return m_ClaimedFrames; }

    // Decodes up to `frames` frames into `out` (frames x Channels() values); fewer at the end of the
    // file, 0 once it is over or has failed (then Error() says why).
    std::int64_t Read(std::int16_t* out, std::int64_t frames);
    // As Read, but starts over from the top at the end of the file, so it fills `frames` unless the
    // file fails or holds no sound.
    std::int64_t ReadLooping(std::int16_t* out, std::int64_t frames);
    // Back to the first frame; false when the decoder can not seek.
    bool Rewind();

    bool Failed() const { return !m_Error.empty(); }
    const std::string& Error() const { return m_Error; }

    // Where libsndfile's callbacks read from.
    struct Reader
    {
        std::string_view Bytes;
        std::int64_t Position = 0;
    };

  private:
    AudioStream() = default;

    Reader m_Reader;
    std::shared_ptr<const std::string> m_Keep;
    void* m_File = nullptr; // SNDFILE*
    int m_SampleRate = 0;
    int m_Channels = 0;
    std::int64_t m_ClaimedFrames = 0;
    std::int64_t m_Budget = 0;
    std::int64_t m_FramesRead = 0; // since the last rewind
    std::string m_Error;
};
} // namespace Engine
