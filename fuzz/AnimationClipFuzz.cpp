// Animation clips (*.clip.json).
#include "engine/animation/AnimationClip.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Text the parser refuses gives no clip, and the run ends without sampling.
    if (auto clip =
            Engine::AnimationClip::Parse(Fuzz::Text(data, size), "Assets/GameMain/Animations/Fuzz.clip.json"))
    {
        // Each track is sampled both ways, whatever it holds: as a vector halfway through, as an
        // active state at the very end.
        for (const Engine::AnimationTrack& track : clip->Tracks())
        {
            (void)track.SampleVector(clip->Duration() * 0.5f);
            (void)track.SampleActive(clip->Duration());
        }
        (void)clip->LocalTime(12.5);
    }
    return 0;
}
