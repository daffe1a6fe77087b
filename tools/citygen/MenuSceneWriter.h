#pragma once

#include <nlohmann/json.hpp>

namespace Tools::CityGen
{
// The menu scene: a dusk skyline behind a platform, its lights and the menu camera (tagged
// "MainCamera"), and the store stage that the wardrobe switches on: "DressingCamera" and "BgItem",
// both inactive, framing the spot (0, 0, 0.5) where the store shows its fighter turned towards
// the camera. "FighterSpot" marks that spot.
class MenuSceneWriter
{
  public:
    static nlohmann::ordered_json Build(int seed);
};
} // namespace Tools::CityGen
