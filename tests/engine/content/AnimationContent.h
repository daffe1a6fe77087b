#pragma once

#include "engine/animation/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace ContentTest
{
// What a controller must offer the code that drives it: float parameters, triggers, and the
// states each layer (by index) must hold.
struct ControllerTable
{
    std::string Path; // asset path of the controller
    std::vector<std::string> Floats;
    std::vector<std::string> Triggers;
    std::vector<std::pair<int, std::vector<std::string>>> States;
};

// A clip event as written in the clip file, with how many float arguments it passes.
struct WrittenEvent
{
    double Time = 0.0;
    std::string Method;
    int Floats = 0;
    double Float = 0.0;
    double Float2 = 0.0;
};

struct AnimationContent
{
    // Loads the controller and its clips from the content folder; what the loading logged as
    // errors or warnings goes to `problems`.
    static std::shared_ptr<const Engine::AnimatorController> Load(const std::string& assetPath,
                                                                  std::vector<std::string>& problems);
    // Names of the table missing from the controller, as "layer 1 state 'Die'", "trigger 'Jump'"...
    static std::vector<std::string> Missing(const Engine::AnimatorController& controller,
                                            const ControllerTable& table);
    // The clip file Animations/{folder}/{clip}.clip.json: its events in file order, and its duration.
    static std::vector<WrittenEvent> Events(const std::string& folder, const std::string& clip);
    static double Duration(const std::string& folder, const std::string& clip);
};
} // namespace ContentTest
