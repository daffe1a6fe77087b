/*
 * Turns float signals into files in two steps: WriteWav converts and interleaves samples into a
 * 16-bit WAV, then EncodeMp3 hands a WAV already on disk to the external `lame` program through
 * Run. The WAV must therefore exist first. Failures are printed to stderr and returned as false.
 */
#include "tools/soundgen/SoundWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Tools::SoundGen
{
namespace
{
// Clamps first, because a value beyond full scale would not fit in 16 bits. 1 becomes 32767 and -1
// becomes -32767, so -32768 is not produced.
std::int16_t ToPcm16(float x)
{
    const double clamped = std::clamp(static_cast<double>(x), -1.0, 1.0);
    return static_cast<std::int16_t>(std::floor(clamped * 32767.0 + 0.5));
}
} // namespace

bool SoundWriter::WriteWav(const std::filesystem::path& path, const std::vector<const Signal*>& channels)
{
    if (channels.empty())
    {
        std::cerr << "soundgen: no channels for " << path << "\n";
        return false;
    }
    const Signal& first = *channels.front();
    SF_INFO info{};
    info.samplerate = first.SampleRate();
    info.channels = static_cast<int>(channels.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
    {
        std::cerr << "soundgen: cannot write " << path << ": " << sf_strerror(nullptr) << "\n";
        return false;
    }
    // The first channel sets the frame count for all, so the others must be at least as long or
    // the loop reads past their end.
    const std::size_t frames = first.Length();
    std::vector<short> interleaved(frames * channels.size());
    for (std::size_t i = 0; i < frames; ++i)
    {
        for (std::size_t c = 0; c < channels.size(); ++c)
        {
            // Frame 3 of a stereo pair fills slots 6 (left) and 7 (right).
            interleaved[i * channels.size() + c] = ToPcm16((*channels[c])[i]);
        }
    }
    const sf_count_t written = sf_writef_short(file, interleaved.data(), static_cast<sf_count_t>(frames));
    const bool ok = written == static_cast<sf_count_t>(frames);
    if (!ok)
    {
        // The error text belongs to the open handle, so it is read before the close.
        std::cerr << "soundgen: short write to " << path << ": " << sf_strerror(file) << "\n";
    }
    sf_close(file);
    return ok;
}

bool SoundWriter::EncodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, int kbps)
{
    SF_INFO info{};
    // Opened only to learn the sample rate and channel count; no audio is read.
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    if (file == nullptr)
    {
        std::cerr << "soundgen: cannot read " << wav << " for encoding\n";
        return false;
    }
    sf_close(file);
    // Without --resample lame picks a lower output rate for low bitrates; the game expects the
    // rate it asked for. The Info frame lame writes carries the encoder delay and padding, so
    // decoders give back exactly the samples that went in (needed for seamless music loops).
    const std::string rate = info.samplerate == 44100 ? "44.1" : info.samplerate == 22050 ? "22.05" : "";
    // lame takes its rate in kHz, and only 44100 and 22050 Hz have a spelling above.
    if (rate.empty())
    {
        std::cerr << "soundgen: no MP3 rate for " << info.samplerate << " Hz\n";
        return false;
    }
    return Run({"lame", "--quiet", "--nohist", "--noreplaygain", "-q", "2", "--cbr", "-b",
                std::to_string(kbps), "--resample", rate, "-m", info.channels == 1 ? "m" : "j", wav.string(),
                mp3.string()});
}

// Starts the program directly, without a shell, so a path with spaces stays one argument. Expects
// the program name first and the output path last, since the failure message prints that last
// argument.
bool SoundWriter::Run(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
    {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument list must end in a null pointer. The other pointers borrow from `argv`, which
    // outlives the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
    {
        std::cerr << "soundgen: cannot start " << argv[0] << " (is it installed?)\n";
        return false;
    }
    int status = 0;
    // Death by a signal counts as failure, just like a non-zero exit code.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        std::cerr << "soundgen: " << argv[0] << " failed on " << argv.back() << "\n";
        return false;
    }
    return true;
}
} // namespace Tools::SoundGen
