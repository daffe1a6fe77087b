#pragma once

#include "tools/soundgen/Signal.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Tools::SoundGen
{
// Writes finished signals as 16-bit PCM WAV (libsndfile) and MP3 (the `lame` command, at a
// fixed bitrate and without ReplayGain analysis, so reruns give the same bytes). Stateless.
class SoundWriter
{
  public:
    // One channel per signal (1 = mono, 2 = left/right); all of one rate and length.
    // Returns false and prints why when the file cannot be written.
    static bool WriteWav(const std::filesystem::path& path, const std::vector<const Signal*>& channels);

    // Encodes an existing WAV at `kbps` constant bitrate, keeping its sample rate.
    static bool EncodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, int kbps);

  private:
    static bool Run(const std::vector<std::string>& argv);
};
} // namespace Tools::SoundGen
