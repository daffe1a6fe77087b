// Sound files (WAV, MP3, OGG, FLAC headers and streams).
#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    if (auto clip = Engine::AudioClip::Decode(Fuzz::Text(data, size), "fuzz", error))
    {
        (void)clip->Duration();
    }
    return 0;
}
