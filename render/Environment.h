#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Render
{
enum class FogMode
{
    None,
    Linear,      // from FogStart (clear) to FogEnd (all fog), in metres from the camera
    Exponential, // 1 - exp(-FogDensity * distance)
};

// The look of a scene that no single object owns: fog towards the edge of the map, the sky's
// gradient and the blob shadows' tone. Read from the "environment" block of a scene file:
//   "environment": { "fog": "linear", "fogColor": "#c89a8a", "fogStart": 60, "fogEnd": 260,
//                    "fogDensity": 0.01, "skyHorizon": "#e8a47c", "skyZenith": "#3a4a78",
//                    "shadowColor": [0, 0, 0, 1] }
// Colours take the same forms as templates ("#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1).
// A scene without the block gets the defaults: a dusk city with light linear fog.
struct Environment
{
    FogMode Fog = FogMode::Linear;
    Engine::Color FogColor{0.74f, 0.62f, 0.60f, 1.0f};
    float FogStart = 60.0f;
    float FogEnd = 320.0f;
    float FogDensity = 0.008f;
    // Drawn behind everything by cameras that clear with colour; alpha 0 keeps the camera's plain
    // clear colour.
    Engine::Color SkyHorizon{0.91f, 0.64f, 0.49f, 1.0f};
    Engine::Color SkyZenith{0.23f, 0.29f, 0.47f, 1.0f};
    Engine::Color ShadowColor{0.05f, 0.04f, 0.08f, 1.0f};

    // Fields missing from `block` keep their defaults; a bad field is reported in `error` (the
    // first one) and keeps its default.
    static Environment FromJson(const nlohmann::json& block, std::string& error);
};
} // namespace Render
