// Animation controllers (*.controller.json); their clips come from the game's content.
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimatorController.h"
#include "fuzz/FuzzSupport.h"

#include <filesystem>

namespace
{
Engine::AnimationLibrary& Clips()
{
    // Built on the first clip request and kept for the whole process, so every input looks up its
    // clips in the same library.
    static Engine::AnimationLibrary library{std::filesystem::path(QUORVANE_CONTENT_DIR)};
    return library;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

// Only the controller text comes from the input; a clip path in it goes through the callback to
// Clips(), and the parsed result is dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)Engine::AnimatorController::Parse(Fuzz::Text(data, size),
                                            "Assets/GameMain/Animations/Fuzz.controller.json",
                                            [](const std::string& path) { return Clips().LoadClip(path); });
    return 0;
}
