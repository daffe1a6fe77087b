#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Tools::CityGen
{
// Everything a designer may change about the city of a run. Distances in metres, angles in
// degrees, chances from 0 to 1. Each field can also be set on the command line by its name
// (`--set TowerChanceCentre=0.6`); `--params` lists them with their current values. The same
// parameters and seed always give the same files.
struct CityParameters
{
    int Seed = 7319;

    // The street grid: the outer edges of the ring road. The sky monsters' box (x -273..186,
    // z -209..318) lies inside, so the whole flight area is city.
    double GridMinX = -282.0;
    double GridMaxX = 196.0;
    double GridMinZ = -218.0;
    double GridMaxZ = 326.0;

    // The central plaza, where the fighter appears when a map has no spawn markers
    // (-17.24, 0.375, 10). The grid grows outwards from it.
    double PlazaCentreX = -17.0;
    double PlazaCentreZ = 10.0;
    double PlazaWidth = 44.0;
    double PlazaDepth = 40.0;
    // Radius around the default spawn kept free of plaza furniture.
    double PlazaClearRadius = 9.0;

    double RingRoadWidth = 14.0;
    double StreetWidthMin = 10.0; // streets are 10, 12 or 14 m wide
    double StreetWidthMax = 14.0;
    double BlockSizeMin = 30.0; // hard limits of a block side
    double BlockSizeMax = 60.0;
    double BlockDrawMin = 34.0; // block sides are drawn from this range, then fitted to the grid
    double BlockDrawMax = 56.0;

    double SidewalkWidth = 3.0;
    double KerbHeight = 0.15;

    // Building lots inside a block.
    double LotMinSize = 12.0;
    int MaxLotsAlongX = 3;
    int MaxLotsAlongZ = 2;
    double AlleyWidth = 2.0;
    double MaxSetback = 2.0;
    double EmptyLotChance = 0.06; // a yard instead of a building, in blocks of four lots or more

    // Heights: ordinary buildings, towers (they reach into the flight band above 35 m).
    double HeightMin = 8.0;
    double HeightMax = 32.0;
    double TowerHeightMin = 38.0;
    double TowerHeightMax = 60.0;
    double TowerChanceCentre = 0.45; // at the plaza, falling off linearly to...
    double TowerChanceEdge = 0.03;   // ...this at DowntownRadius and beyond
    double DowntownRadius = 170.0;
    double TowerMinFootprint = 14.0;
    double TowerMaxFootprint = 24.0; // a larger lot gets a podium with the tower standing on it
    int MinTowerCount = 12;
    double RoofUnitChance = 0.5;
    double AccentChance = 0.12;

    int SquareCount = 2;
    double ParkTreeSpacing = 9.0;

    // Beyond the ring road: a promenade with water basins, closed by a low wall.
    double EdgeStripWidth = 22.0;
    double WallHeight = 5.0;
    double WallThickness = 2.0;
    int PoolsPerSide = 1;
    double PoolLengthMin = 44.0;
    double PoolLengthMax = 80.0;
    double PoolInset = 3.0; // promenade kept beside a basin, on the road side and the wall side

    // Spawn markers: one per cell of a BornPointGrid x BornPointGrid division of the city, on the
    // street segment nearest the cell's centre.
    int BornPointGrid = 5;
    double BornPointKerbMargin = 2.0;
    double BornPointEndMargin = 5.0;
    double BornPointMaxLength = 24.0;
    double BornPointMinSpawnDistance = 30.0;

    // Places that the street furniture and civilians are put on later.
    int CivilianPathCount = 10;
    double FireplugChance = 0.7;
    double TrafficLightChance = 0.5;

    double OcclusionDistance = 80.0;

    // Light and camera.
    double SunPitch = 18.0;
    double SunYaw = 62.0;
    double SunIntensity = 1.15;
    double CameraFieldOfView = 60.0;
    double CameraBack = 7.0;
    double CameraUp = 4.0;
    double CameraPitch = 12.0;
    double CameraFar = 450.0;
    // Linear fog; with the blocks culled beyond OcclusionDistance it hides their popping in.
    double FogStart = 40.0;
    double FogEnd = 110.0;
};

using ParameterField = std::variant<int CityParameters::*, double CityParameters::*>;

struct ParameterInfo
{
    std::string_view Name;
    ParameterField Field;
};

class ParameterTable
{
  public:
    static std::span<const ParameterInfo> All();
    // "Name=value"; false with `error` when the name is unknown or the value does not read.
    static bool Set(CityParameters& parameters, std::string_view assignment, std::string& error);
    // One "Name = value" line per parameter.
    static std::string Describe(const CityParameters& parameters);
    // Empty when the parameters make a city, else what is wrong with them.
    static std::string Validate(const CityParameters& parameters);
};
} // namespace Tools::CityGen
