/*
 * Holds the named colours and colour sets that the city tools share, as compile-time views of
 * string literals. The literals live for the whole run, so a view can be kept without copying, and
 * inline gives all including files the same objects.
 */
#pragma once

#include <array>
#include <string_view>

namespace Tools::CityGen
{
// The city's colours (sRGB hex): a dusk city of dark streets, muted concrete and a few accents.
namespace Palette
{
inline constexpr std::string_view DuskFog = "#d09a7c";
// MainSceneWriter uses this for both the sky's horizon and the main camera's clear colour, so the
// two change together.
inline constexpr std::string_view DuskHorizon = "#e3a07a";
inline constexpr std::string_view DuskZenith = "#3d4a7a";
inline constexpr std::string_view Outskirts = "#4a4640";
inline constexpr std::string_view Asphalt = "#34363b";
inline constexpr std::string_view RingAsphalt = "#2e3035";
inline constexpr std::string_view LaneLine = "#c9b26a";
inline constexpr std::string_view Sidewalk = "#8a8782";
inline constexpr std::string_view Promenade = "#9a8f80";
inline constexpr std::string_view PlazaPaving = "#c2ad94";
inline constexpr std::string_view SquarePaving = "#a39686";
inline constexpr std::string_view ParkLawn = "#4f6b3c";
inline constexpr std::string_view ParkPath = "#b8a58a";
inline constexpr std::string_view Water = "#2c5f78";
inline constexpr std::string_view Wall = "#6e6862";
inline constexpr std::string_view Planter = "#7c7268";
inline constexpr std::string_view Hedge = "#3f5e33";
inline constexpr std::string_view Monument = "#c8b89c";
inline constexpr std::string_view TreeTrunk = "#5a4332";
inline constexpr std::string_view RoofUnit = "#5e5f63";
inline constexpr std::string_view CrownGlow = "#f0b070";
// The emission for all glowing parts in MainSceneWriter, whatever their own colour.
inline constexpr std::string_view CrownEmission = "#80522a";

// The count is part of the type: an extra entry fails to compile, but a missing one leaves an
// empty view at the end. Code that picks by index depends on the order as well.
inline constexpr std::array<std::string_view, 8> Concrete{
    "#9c968c", "#8b857d", "#a8a197", "#7f7b76", "#b3aa9c", "#918a84", "#857a6f", "#a09a92",
};
inline constexpr std::array<std::string_view, 4> Glass{"#5f6f80", "#6b7a86", "#56657a", "#748089"};
inline constexpr std::array<std::string_view, 4> Accent{"#b0553f", "#c48a3a", "#4f7d86", "#8b5a7a"};
inline constexpr std::array<std::string_view, 3> Storefront{"#4a4440", "#3c4148", "#5a4a3e"};
inline constexpr std::array<std::string_view, 3> TreeCrown{"#4d7a3a", "#5c8640", "#41693a"};
} // namespace Palette
} // namespace Tools::CityGen
