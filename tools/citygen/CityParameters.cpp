/*
 * Lets the city's parameters be set, listed and checked by name. A static table pairs each listed
 * field's name with a typed pointer to the member, and both setting and printing walk that table,
 * so neither holds code for a single parameter. Setting a value checks only that the name exists
 * and the text reads as a number. Whether the values fit together is decided by Validate, which
 * must run after the last change and before the city is planned.
 */
#include "tools/citygen/CityParameters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fmt/format.h>

namespace Tools::CityGen
{
namespace
{
// The field's own spelling becomes its command-line name, so renaming a member also renames the
// option. The member pointer's type picks the int or double side of ParameterField.
#define CITY_PARAMETER(name)                                                                                 \
    ParameterInfo                                                                                            \
    {                                                                                                        \
#name, &CityParameters::name                                                                         \
    }
// A new field must be added here as well, or Set reports it as unknown and Describe leaves it out.
// The order here is the order of the printed list.
const std::array s_Table{
    CITY_PARAMETER(Seed),
    CITY_PARAMETER(GridMinX),
    CITY_PARAMETER(GridMaxX),
    CITY_PARAMETER(GridMinZ),
    CITY_PARAMETER(GridMaxZ),
    CITY_PARAMETER(PlazaCentreX),
    CITY_PARAMETER(PlazaCentreZ),
    CITY_PARAMETER(PlazaWidth),
    CITY_PARAMETER(PlazaDepth),
    CITY_PARAMETER(PlazaClearRadius),
    CITY_PARAMETER(RingRoadWidth),
    CITY_PARAMETER(StreetWidthMin),
    CITY_PARAMETER(StreetWidthMax),
    CITY_PARAMETER(BlockSizeMin),
    CITY_PARAMETER(BlockSizeMax),
    CITY_PARAMETER(BlockDrawMin),
    CITY_PARAMETER(BlockDrawMax),
    CITY_PARAMETER(SidewalkWidth),
    CITY_PARAMETER(KerbHeight),
    CITY_PARAMETER(LotMinSize),
    CITY_PARAMETER(MaxLotsAlongX),
    CITY_PARAMETER(MaxLotsAlongZ),
    CITY_PARAMETER(AlleyWidth),
    CITY_PARAMETER(MaxSetback),
    CITY_PARAMETER(EmptyLotChance),
    CITY_PARAMETER(HeightMin),
    CITY_PARAMETER(HeightMax),
    CITY_PARAMETER(TowerHeightMin),
    CITY_PARAMETER(TowerHeightMax),
    CITY_PARAMETER(TowerChanceCentre),
    CITY_PARAMETER(TowerChanceEdge),
    CITY_PARAMETER(DowntownRadius),
    CITY_PARAMETER(TowerMinFootprint),
    CITY_PARAMETER(TowerMaxFootprint),
    CITY_PARAMETER(MinTowerCount),
    CITY_PARAMETER(RoofUnitChance),
    CITY_PARAMETER(AccentChance),
    CITY_PARAMETER(SquareCount),
    CITY_PARAMETER(ParkTreeSpacing),
    CITY_PARAMETER(EdgeStripWidth),
    CITY_PARAMETER(WallHeight),
    CITY_PARAMETER(WallThickness),
    CITY_PARAMETER(PoolsPerSide),
    CITY_PARAMETER(PoolLengthMin),
    CITY_PARAMETER(PoolLengthMax),
    CITY_PARAMETER(PoolInset),
    CITY_PARAMETER(BornPointGrid),
    CITY_PARAMETER(BornPointKerbMargin),
    CITY_PARAMETER(BornPointEndMargin),
    CITY_PARAMETER(BornPointMaxLength),
    CITY_PARAMETER(BornPointMinSpawnDistance),
    CITY_PARAMETER(CivilianPathCount),
    CITY_PARAMETER(FireplugChance),
    CITY_PARAMETER(TrafficLightChance),
    CITY_PARAMETER(OcclusionDistance),
    CITY_PARAMETER(SunPitch),
    CITY_PARAMETER(SunYaw),
    CITY_PARAMETER(SunIntensity),
    CITY_PARAMETER(CameraFieldOfView),
    CITY_PARAMETER(CameraBack),
    CITY_PARAMETER(CameraUp),
    CITY_PARAMETER(CameraPitch),
    CITY_PARAMETER(CameraFar),
    CITY_PARAMETER(FogStart),
    CITY_PARAMETER(FogEnd),
};
#undef CITY_PARAMETER

// The whole text must be used up: for an int, "2.5" stops at the point and is refused, as is "12m"
// for either type. Empty text, a leading space and a leading plus sign fail too, and the decimal
// point does not depend on the locale.
template <typename T> bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}
} // namespace

std::span<const ParameterInfo> ParameterTable::All()
{
    return s_Table;
}

// On failure the parameters stay as they were and the error is filled in; on success the error is
// not touched.
bool ParameterTable::Set(CityParameters& parameters, std::string_view assignment, std::string& error)
{
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos)
    {
        error = fmt::format("'{0}' should read Name=value", assignment);
        return false;
    }
    // The split is at the first equals sign, so "Seed=1=2" gives the value "1=2", which then fails
    // to parse.
    const std::string_view name = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    for (const ParameterInfo& info : s_Table)
    {
        if (info.Name != name)
        {
            continue;
        }
        const bool ok = std::visit(
            [&](auto field)
            {
                // Copying the field is done for its type: it makes the parse target an int or a
                // double to match the member. The number itself is overwritten, and the field is
                // assigned only after a full parse.
                auto parsed = parameters.*field;
                if (!ParseNumber(value, parsed))
                {
                    return false;
                }
                parameters.*field = parsed;
                return true;
            },
            info.Field);
        if (!ok)
        {
            error = fmt::format("parameter {0}: '{1}' is not a number of the right kind", name, value);
        }
        return ok;
    }
    error = fmt::format("there is no parameter named '{0}' (see --params)", name);
    return false;
}

std::string ParameterTable::Describe(const CityParameters& parameters)
{
    std::string text;
    for (const ParameterInfo& info : s_Table)
    {
        std::visit([&](auto field) { text += fmt::format("{0} = {1}\n", info.Name, parameters.*field); },
                   info.Field);
    }
    return text;
}

// Returns the message of the first rule broken, so a second mistake shows up only once the first
// is corrected.
std::string ParameterTable::Validate(const CityParameters& p)
{
    auto chance = [](double c) { return c >= 0.0 && c <= 1.0; };
    // Written as a negated condition so that NaN, which from_chars can read into a double, fails
    // the comparison and is refused as well.
    if (!(p.StreetWidthMin > 0.0 && p.StreetWidthMin <= p.StreetWidthMax))
        return "StreetWidthMin must be above 0 and at most StreetWidthMax";
    if (!(p.BlockSizeMin > 2.0 * p.SidewalkWidth && p.BlockSizeMin <= p.BlockDrawMin &&
          p.BlockDrawMin <= p.BlockDrawMax && p.BlockDrawMax <= p.BlockSizeMax))
        return "block sizes must keep 2 x SidewalkWidth < BlockSizeMin <= BlockDrawMin <= BlockDrawMax <= "
               "BlockSizeMax";
    // The room needed on each side of the plaza, taking the largest block and street: 60 + 14 + 14
    // = 88 m with the defaults. To the west there are -17 - 22 + 282 = 243 m, so that side passes.
    const double minSide = p.BlockSizeMax + p.StreetWidthMax + p.RingRoadWidth;
    if (p.PlazaCentreX - p.PlazaWidth / 2.0 - p.GridMinX < minSide ||
        p.GridMaxX - (p.PlazaCentreX + p.PlazaWidth / 2.0) < minSide ||
        p.PlazaCentreZ - p.PlazaDepth / 2.0 - p.GridMinZ < minSide ||
        p.GridMaxZ - (p.PlazaCentreZ + p.PlazaDepth / 2.0) < minSide)
        return "the grid must reach at least one block, a street and the ring road beyond the plaza on every "
               "side";
    if (!(p.PlazaClearRadius * 2.0 < std::min(p.PlazaWidth, p.PlazaDepth)))
        return "PlazaClearRadius must fit inside the plaza";
    if (!(p.TowerMinFootprint > 8.0 && p.TowerMinFootprint <= p.TowerMaxFootprint))
        return "towers: 8 < TowerMinFootprint <= TowerMaxFootprint";
    // HeightMax is strictly below TowerHeightMin, so the two height ranges never overlap.
    if (!(p.HeightMin > 0.0 && p.HeightMin <= p.HeightMax && p.HeightMax < p.TowerHeightMin &&
          p.TowerHeightMin <= p.TowerHeightMax))
        return "heights must keep 0 < HeightMin <= HeightMax < TowerHeightMin <= TowerHeightMax";
    if (!chance(p.EmptyLotChance) || !chance(p.TowerChanceCentre) || !chance(p.TowerChanceEdge) ||
        !chance(p.RoofUnitChance) || !chance(p.AccentChance) || !chance(p.FireplugChance) ||
        !chance(p.TrafficLightChance))
        return "chances must lie between 0 and 1";
    if (p.MaxLotsAlongX < 1 || p.MaxLotsAlongZ < 1 || p.LotMinSize <= p.AlleyWidth)
        return "lots: MaxLotsAlongX and MaxLotsAlongZ at least 1, LotMinSize above AlleyWidth";
    if (p.BornPointGrid < 2 || p.BornPointGrid > 12)
        return "BornPointGrid must be between 2 and 12";
    // LayBornPoints takes this margin off both sides of a street; at the defaults a 10 m street
    // keeps 10 - 2 x 2 = 6 m for the marker.
    if (!(p.BornPointKerbMargin * 2.0 < p.StreetWidthMin))
        return "BornPointKerbMargin must leave part of the narrowest street";
    // The same holds along the street: a 30 m block side less 2 x 5 m leaves 20 m, which is under
    // the 24 m cap and so is used whole.
    if (!(p.BornPointEndMargin * 2.0 < p.BlockSizeMin) || !(p.BornPointMaxLength > 0.0))
        return "BornPointEndMargin must leave part of the shortest block; BornPointMaxLength above 0";
    // The inset is taken from both long sides of a basin, so a 22 m strip with a 3 m inset holds
    // basins 16 m across. Zero basins per side is allowed, and LayEdges copes with it.
    if (!(p.PoolInset * 2.0 < p.EdgeStripWidth) || p.PoolsPerSide < 0 || p.PoolsPerSide > 3 ||
        !(p.PoolLengthMin > 0.0 && p.PoolLengthMin <= p.PoolLengthMax))
        return "basins: PoolInset below half the EdgeStripWidth, 0 to 3 PoolsPerSide, 0 < PoolLengthMin <= "
               "PoolLengthMax";
    if (!(p.FogStart >= 0.0 && p.FogStart < p.FogEnd))
        return "FogStart must be at least 0 and below FogEnd";
    if (!(p.OcclusionDistance > 0.0) || !(p.ParkTreeSpacing >= 4.0) ||
        !(p.KerbHeight >= 0.0 && p.KerbHeight < 0.4))
        return "OcclusionDistance above 0, ParkTreeSpacing at least 4, KerbHeight below a step (0.4)";
    // An empty string means that every rule above held.
    return {};
}
} // namespace Tools::CityGen
