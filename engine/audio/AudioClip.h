#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
// A sound: 16-bit PCM, channels interleaved (what OpenAL buffers take as they are), or, for a large
// file (the music), the file itself, opened and checked but decoded only as it plays (AudioStream),
// so that loading it costs no decode and no megabytes of PCM. Loaded by the asset store and shared
// (std::shared_ptr<const AudioClip>) by everyone who plays it; immutable once made.
class AudioClip final : public Object
{
  public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
        : Name(std::move(name)), SampleRate(sampleRate), Channels(channels), Samples(std::move(samples))
    {
    }

    // What a sound file may hold; beyond it Decode fails instead of allocating what the header claims.
    static constexpr int MaxChannels = 8;
    static constexpr int MaxSampleRate = 192000;
    static constexpr std::int64_t MaxFrames = std::int64_t{48000} * 60 * 20; // twenty minutes at 48 kHz

    // The most frames `bytes` of a file in libsndfile's `format` (container and encoding) with
    // `channels` can hold, within MaxFrames; Decode refuses a file that claims or yields more.
    static std::int64_t FrameBudget(std::size_t bytes, int format, int channels);

    // Files larger than this are streamed rather than decoded whole. Every sound effect is far
    // below it; a minute of compressed music is far above.
    static constexpr std::size_t StreamAboveBytes = std::size_t{256} << 10;

    // Decodes WAV, MP3, OGG or FLAC bytes with libsndfile; nullptr and `error` on failure.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string name, std::string& error);
    // Opens the file and checks its header as Decode does, keeping the bytes to stream from.
    static std::shared_ptr<AudioClip> OpenStreamed(std::shared_ptr<const std::string> bytes, std::string name,
                                                   std::string& error);
    // Streams files above StreamAboveBytes, decodes the rest.
    static std::shared_ptr<AudioClip> Load(const std::shared_ptr<const std::string>& bytes, std::string name,
                                           std::string& error);

    bool IsStreamed() const { return Encoded != nullptr; }
    std::int64_t FrameCount() const
    {
        if (IsStreamed())
        {
            return StreamedFrames;
        }
        return Channels > 0 ? static_cast<std::int64_t>(Samples.size()) / Channels : 0;
    }
    // Seconds of sound at pitch 1.
    float Duration() const
    {
        return SampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(SampleRate) : 0.0f;
    }

    std::string Name;
    int SampleRate = 0;
    int Channels = 0;
    std::vector<std::int16_t> Samples; // FrameCount() * Channels values; empty when streamed
    // Streamed clips only: the file, and the frames its header claims.
    std::shared_ptr<const std::string> Encoded;
    std::int64_t StreamedFrames = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
} // namespace Engine
