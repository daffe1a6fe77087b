#pragma once

#include "tools/citygen/CityParameters.h"
#include "tools/citygen/Geometry.h"

#include <string>
#include <vector>

namespace Tools::CityGen
{
struct Interval
{
    double Min = 0.0;
    double Max = 0.0;
    double Size() const { return Max - Min; }
    double Centre() const { return (Min + Max) / 2.0; }
};

enum class BlockKind
{
    Buildings,
    Plaza,  // the central plaza with the default spawn
    Square, // a small open square
    Park,
};

// A shape of a block: a building or one of its parts, a planter, a tree.
struct CityPart
{
    std::string Name;
    std::string Mesh = "Cube"; // a built-in mesh, scaled to the box
    Box Shape;
    std::string Colour;      // "#rrggbb"
    bool Solid = true;       // a collider on the "Building" layer (and a nav mesh obstacle)
    bool Glow = false;       // emissive: lit windows of a tower's crown
    bool IsBuilding = false; // the main box of a building (counted, kept off spawn markers)
    bool IsTower = false;
};

struct CityBlock
{
    std::string Name;
    int Column = 0; // from west
    int Row = 0;    // from south
    BlockKind Kind = BlockKind::Buildings;
    Rect Area; // kerb to kerb
    std::vector<CityPart> Parts;
};

struct Street
{
    std::string Name;
    Rect Area;
    bool RunsNorthSouth = false;
    bool IsRingRoad = false;
};

// The carriageway of a street between two crossings.
struct StreetSegment
{
    Rect Area;
    bool RunsNorthSouth = false;
    double Width = 0.0;
};

struct NamedRect
{
    std::string Name;
    Rect Area;
};

struct NamedBox
{
    std::string Name;
    Box Shape;
};

struct PathLoop
{
    std::string Name;
    std::vector<Vec3d> Points;
};

// A place for a piece of street furniture: position on the sidewalk and the way it faces.
struct PropSpot
{
    std::string Name;
    Vec3d Position;
    double Yaw = 0.0;
};

// The plan of the city, in world coordinates; the scene and the nav mesh input are made from it.
struct CityLayout
{
    CityParameters Parameters;
    Rect Grid;                                         // outer edges of the ring road
    Rect Ground;                                       // the ground box, walls and a margin included
    std::vector<Interval> ColumnBlocks, ColumnStreets; // along x
    std::vector<Interval> RowBlocks, RowStreets;       // along z

    std::vector<Street> Streets;
    std::vector<NamedRect> LaneLines;
    std::vector<StreetSegment> Segments;
    std::vector<CityBlock> Blocks;
    std::vector<NamedRect> Promenades;
    std::vector<NamedRect> Pools;
    std::vector<NamedBox> Walls;
    std::vector<Rect> BornPoints;
    std::vector<PathLoop> Paths;
    std::vector<PropSpot> Fireplugs;
    std::vector<PropSpot> TrafficLights;

    Vec3d DefaultSpawn{-17.24, 0.375, 10.0};
    static constexpr double StreetTop = 0.02;
    static constexpr double LaneTop = 0.03;
    static constexpr double WaterTop = 0.08;

    int BuildingCount() const;
    int TowerCount() const;
    double TallestBuilding() const;
};

class CityPlanner
{
  public:
    // Lays the city out; the parameters must have passed ParameterTable::Validate.
    static CityLayout Plan(const CityParameters& parameters);
};
} // namespace Tools::CityGen
