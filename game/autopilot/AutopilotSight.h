#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class Collider;
class GameObject;
class Transform;
} // namespace Engine

namespace Quorvane
{
class MonsterMap;

// What the person at the screen can see of the world, for the autopilot: the fighter (the object
// the joystick drives; the camera follows it, so its place and facing are in view), the monsters
// the main camera shows (in its view, not behind a building, not lying dead — a dead monster's
// minimap marker is switched off; a boss stands out by its size), the monster markers of the
// minimap (on their monster while it is near, pinned to the minimap's edge in its direction while
// it is far; a sky monster's marker, high above the streets, is left out), the pickup icons of the
// minimap (the same, with a nearer edge), the civilians walking about, and whether the way ahead is
// open, low enough to jump over, or water.
//
// Owned by the Autopilot. Keeps weak references only; results are rebuilt by each Look and valid
// until the next one. Vectors keep their capacity, so looking does not allocate once warmed up.
class AutopilotSight
{
  public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Markers are looked up again this often (seconds); their positions are read at every Look.
    static constexpr float MarkerSearchInterval = 0.25f;
    static constexpr std::string_view MarkerName = "MonsterMap";
    static constexpr std::string_view PickupMarkerName = "Map";

    struct Monster
    {
        Engine::Ref<Engine::GameObject> Object;
        Engine::Vec3 Position{0.0f}; // the middle of its body on the ground it stands on
        float Radius = 0.5f;         // half its width
        float Distance = 0.0f;       // from the fighter, on the ground plane
        bool Boss = false;           // a body as wide as a boss's
    };

    struct Marker
    {
        const Engine::Transform* Identity =
            nullptr; // the same marker from one Look to the next; not to dereference
        Engine::Vec3 Position{0.0f};
        float Distance = 0.0f;     // from the fighter, on the ground plane
        bool AtEdge = false;       // pinned to the minimap's edge: the monster is farther than it shows
        Engine::Vec3 Centre{0.0f}; // the middle of the minimap it was read against
    };

    // The way along one direction.
    struct Way
    {
        float Distance = Infinity; // to the first thing in the way at knee height
        bool Blocked = false;      // too high to jump over, or water
        bool Low = false;          // something in the way that a jump clears
        bool Water = false;
        bool Open() const { return !Blocked; }
    };

    struct Settings
    {
        float SightRange = 40.0f;
        float MinimapEdge = 29.0f; // markers this far from the map's centre sit at its edge
        float PickupEdge = 24.0f;  // and pickup icons this far
        float BossRadius = 1.0f;   // a monster at least this wide (half width) is a boss
        float KneeHeight = 0.5f;
        float JumpClearance = 2.8f; // what stands higher than this is not jumped over
        float BodyHalfWidth = 0.45f;
        float WaterSideMargin = 1.5f; // water this far to either side of the way is in the way
        float SkyHeight = 20.0f;      // a monster marker this high rides on a sky monster
    };

    explicit AutopilotSight(Engine::Application& app);

    Settings Options;

    // The fighter: the first active object with the tag the joystick drives. Looked up again when
    // it is gone or inactive, at most every 0.25 s of `now`.
    Engine::Transform* Fighter(std::string_view tag, float now);

    // Looks around the fighter at `eye` (its feet).
    void Look(const Engine::Vec3& eye, float now);
    // Nearest first.
    const std::vector<Monster>& Monsters() const { return m_Monsters; }
    // The civilians walking about within sight (their feet), as the last Look saw them.
    const std::vector<Engine::Vec3>& Civilians() const { return m_Civilians; }
    // Whether a civilian stands within `reach` ahead of the feet at `from` along the ground
    // direction `facing`, no further than `halfWidth` to either side: one a blow would catch.
    bool CivilianAhead(const Engine::Vec3& from, const Engine::Vec3& facing, float reach,
                       float halfWidth) const;
    const std::vector<Marker>& Markers() const { return m_Markers; }
    // The pickups' icons, nearest first.
    const std::vector<Marker>& Pickups() const { return m_Pickups; }
    bool HasMinimap() const { return m_MinimapCentre.Get() != nullptr; }

    // The way from the feet at `from` along the ground direction `direction`, `length` far.
    Way LookAlong(const Engine::Vec3& from, const Engine::Vec3& direction, float length) const;

  private:
    void FindMarkers(float now);
    void ReadMarkers(const std::vector<Engine::Ref<Engine::Transform>>& refs, const Engine::Vec3& eye,
                     float edge, float maxHeight, std::vector<Marker>& out) const;
    bool OnScreen(const Engine::Vec3& point, float distance) const;
    static bool LooksDead(const Engine::GameObject& monster);

    Engine::Application& m_App;
    Engine::Ref<Engine::Transform> m_Fighter;
    float m_LastFighterSearch = -1.0e9f;
    float m_LastMarkerSearch = -1.0e9f;
    Engine::Ref<Engine::Transform> m_MinimapCentre;
    std::vector<Engine::Ref<Engine::Transform>> m_MarkerRefs;
    std::vector<Engine::Ref<Engine::Transform>> m_PickupRefs;
    std::vector<MonsterMap*> m_MarkerScratch;
    std::vector<Engine::Collider*> m_Overlaps;
    std::vector<Monster> m_Monsters;
    std::vector<Engine::Vec3> m_Civilians;
    std::vector<Marker> m_Markers;
    std::vector<Marker> m_Pickups;
    std::uint32_t m_MonsterMask = 0;
    std::uint32_t m_CivilianMask = 0;
    std::uint32_t m_ObstacleMask = 0;
    std::uint32_t m_BuildingMask = 0;
    int m_WaterLayer = -1;
};
} // namespace Quorvane
