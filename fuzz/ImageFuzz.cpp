// PNG images.
#include "engine/assets/ImageCodec.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Neither the image nor the error text is looked at; the decoder only has to come back from
    // any bytes.
    std::string error;
    (void)Engine::ImageCodec::DecodePng(Fuzz::Text(data, size), "fuzz", error);
    return 0;
}
