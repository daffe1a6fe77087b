/*
 * Gathers what the autopilot can perceive of the world: its fighter, monsters in view, civilians,
 * minimap markers and the open way in a direction. Look does the main work and must run first,
 * because it fills the lists and sets the layer masks that the sight, civilian and way queries
 * depend on. Physics overlaps are done afresh on each Look, while the costlier scene searches for
 * the fighter and the markers are spaced out in time and kept as weak references. These references
 * are tested before use, since their objects may be switched off or destroyed in between.
 */
#include "game/autopilot/AutopilotSight.h"

#include "engine/app/Application.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIEventSystem.h"
#include "game/enemies/MonsterMap.h"
#include "game/entry/Constant.h"

#include <algorithm>
#include <cmath>

namespace Quorvane
{
namespace
{
// Seconds between two searches for the fighter by tag.
constexpr float SearchInterval = 0.25f;

// Height is left out, so a point on a roof is as near as the ground below it: from (0, 5, 0) to
// (3, 0, 4) is 5.
float GroundDistance(const Engine::Vec3& a, const Engine::Vec3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Weakly held transforms go through this test first: null, inactive and dying objects are all
// treated as gone.
bool Usable(const Engine::Transform* t)
{
    return t != nullptr && t->GetGameObject().ActiveInHierarchy() && !t->GetGameObject().IsDestroying();
}
} // namespace

AutopilotSight::AutopilotSight(Engine::Application& app) : m_App(app)
{
    // Reserved up front so that the usual numbers of objects fit without the lists growing during
    // play.
    m_MarkerRefs.reserve(64);
    m_MarkerScratch.reserve(64);
    m_Overlaps.reserve(32);
    m_Monsters.reserve(32);
    m_Markers.reserve(64);
    m_PickupRefs.reserve(8);
    m_Pickups.reserve(8);
}

Engine::Transform* AutopilotSight::Fighter(std::string_view tag, float now)
{
    Engine::Transform* fighter = m_Fighter.Get();
    // The tag is compared as well, because the caller may ask for another tag or the object may
    // have changed its own. A failed search is not repeated before SearchInterval has passed.
    if ((!Usable(fighter) || fighter->GetGameObject().Tag() != tag) &&
        now - m_LastFighterSearch >= SearchInterval)
    {
        m_LastFighterSearch = now;
        Engine::GameObject* found = m_App.FindWithTag(tag);
        m_Fighter = found ? &found->GetTransform() : nullptr;
        fighter = m_Fighter.Get();
    }
    // Checked again because the search may have been held back or found nothing; the caller gets
    // null and never a stale fighter.
    return Usable(fighter) && fighter->GetGameObject().Tag() == tag ? fighter : nullptr;
}

bool AutopilotSight::LooksDead(const Engine::GameObject& monster)
{
    // While a monster is near its marker rides on it; a dead one's marker is put back and switched
    // off, so it leaves the minimap.
    const Engine::GameObject* marker = monster.Find(MarkerName);
    // A monster without a marker child counts as alive. ActiveSelf looks at the marker's own
    // switch, so an inactive parent does not make it look dead.
    return marker != nullptr && !marker->ActiveSelf();
}

bool AutopilotSight::OnScreen(const Engine::Vec3& point, float distance) const
{
    const Engine::Camera* camera = Engine::Camera::Main(m_App);
    const auto* events = m_App.GetSubsystem<Engine::UIEventSystem>();
    if (camera == nullptr || events == nullptr)
    {
        return false;
    }
    const Engine::Vec2 screen = events->ScreenSize();
    // The fallback ratio avoids a division by zero while the screen has no height.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 16.0f / 9.0f;
    const Engine::Vec3 viewport = camera->WorldToViewportPoint(point, aspect);
    // Points behind the near plane are refused too, as their x and y could still fall between 0
    // and 1.
    if (viewport.z <= camera->NearClip || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f ||
        viewport.y > 1.0f)
    {
        return false;
    }
    const Engine::Vec3 eye = camera->GetTransform().Position();
    const Engine::Vec3 toPoint = point - eye;
    const float length = Engine::Math::Length(toPoint);
    // The ray stops short of the point by the body's radius, at most 1: a monster 10 away with
    // radius 0.4 is tested over 9.6, one with radius 3 over 9. A wall it leans against then does
    // not hide it.
    const float reach = length - std::min(distance, 1.0f);
    // So near that no ray is left to cast, the point counts as visible. This also keeps the
    // division by length below away from zero.
    if (length <= 1e-4f || reach <= 0.0f)
    {
        return true;
    }
    // A building between the camera and the monster hides it.
    return !Engine::Physics::Raycast(m_App, eye, toPoint / length, reach, m_BuildingMask, nullptr,
                                     Engine::QueryTriggers::Ignore);
}

void AutopilotSight::FindMarkers(float now)
{
    m_LastMarkerSearch = now;
    m_MarkerScratch.clear();
    m_App.FindObjectsOfType<MonsterMap>(m_MarkerScratch);
    // Both lists are rebuilt from nothing, so markers that have left the scene drop out here, and
    // new ones appear only with the next search.
    m_MarkerRefs.clear();
    m_PickupRefs.clear();
    for (MonsterMap* marker : m_MarkerScratch)
    {
        // Pickups carry markers of their own under another name, with an icon of their own.
        const std::string& name = marker->GetGameObject().Name();
        if (name == MarkerName)
        {
            m_MarkerRefs.emplace_back(&marker->GetTransform());
        }
        else if (name == PickupMarkerName)
        {
            m_PickupRefs.emplace_back(&marker->GetTransform());
        }
    }
    // The minimap's centre is searched for only when the known one is no longer usable.
    if (!Usable(m_MinimapCentre.Get()))
    {
        Engine::GameObject* centre = m_App.FindWithTag(Constant::Tag::MiniMapCamera);
        m_MinimapCentre = centre ? &centre->GetTransform() : nullptr;
    }
}

void AutopilotSight::Look(const Engine::Vec3& eye, float now)
{
    const Engine::LayerTable& layers = m_App.Layers();
    m_MonsterMask = layers.GetMask({Constant::Layer::Monster});
    m_BuildingMask = layers.GetMask({Constant::Layer::Building});
    // Water is part of this mask; LookAlong takes it out again to tell pools from solid obstacles.
    m_ObstacleMask = layers.GetMask(
        {Constant::Layer::Building, Constant::Layer::WaterPool, Constant::Layer::DefaultLayerName});
    m_WaterLayer = layers.NameToLayer(Constant::Layer::WaterPool);

    m_Monsters.clear();
    if (m_MonsterMask != 0)
    {
        Engine::Physics::OverlapSphere(m_App, eye, Options.SightRange, m_MonsterMask, m_Overlaps,
                                       Engine::QueryTriggers::Ignore);
        for (Engine::Collider* collider : m_Overlaps)
        {
            Engine::GameObject& object = collider->GetGameObject();
            // A monster with several colliders is listed once, measured by the first of them that
            // passes the tests.
            const bool seen = std::any_of(m_Monsters.begin(), m_Monsters.end(),
                                          [&](const Monster& m) { return m.Object.Refers(&object); });
            if (seen || LooksDead(object))
            {
                continue;
            }
            const Engine::Bounds bounds = collider->WorldBounds();
            Monster monster;
            monster.Position = bounds.Center();
            const Engine::Vec3 extents = bounds.Extents();
            // The larger horizontal half size stands for the body: extents of (1, 2, 1.5) give a
            // radius of 1.5. The height plays no part.
            monster.Radius = std::max(extents.x, extents.z);
            monster.Distance = GroundDistance(eye, monster.Position);
            if (!OnScreen(monster.Position, monster.Radius))
            {
                continue;
            }
            // Lowered only after the sight test, which aims at the middle of the body.
            monster.Position.y = bounds.Min.y; // where it stands, like a marker riding on it
            monster.Boss = monster.Radius >= Options.BossRadius;
            monster.Object = &object;
            m_Monsters.push_back(std::move(monster));
        }
        // The buffer is shared with the civilian query below and emptied so that no collider
        // pointers outlive this call.
        m_Overlaps.clear();
        // Nearest first, so the front entry is the closest monster.
        std::sort(m_Monsters.begin(), m_Monsters.end(),
                  [](const Monster& a, const Monster& b) { return a.Distance < b.Distance; });
    }

    m_Civilians.clear();
    m_CivilianMask = layers.GetMask({Constant::Layer::FreeMan});
    if (m_CivilianMask != 0)
    {
        // Their bodies are trigger volumes.
        Engine::Physics::OverlapSphere(m_App, eye, Options.SightRange, m_CivilianMask, m_Overlaps,
                                       Engine::QueryTriggers::Collide);
        // Civilians are kept whether or not they are on screen, unsorted, and once per collider.
        for (Engine::Collider* collider : m_Overlaps)
        {
            const Engine::Bounds bounds = collider->WorldBounds();
            m_Civilians.emplace_back(bounds.Center().x, bounds.Min.y, bounds.Center().z);
        }
        m_Overlaps.clear();
    }

    // Only the search for markers is spaced out; their positions are read again on every call
    // below.
    if (now - m_LastMarkerSearch >= MarkerSearchInterval)
    {
        FindMarkers(now);
    }
    // Markers higher than SkyHeight above the eye are left out, while pickups have no height
    // limit.
    ReadMarkers(m_MarkerRefs, eye, Options.MinimapEdge, eye.y + Options.SkyHeight, m_Markers);
    ReadMarkers(m_PickupRefs, eye, Options.PickupEdge, Infinity, m_Pickups);
}

bool AutopilotSight::CivilianAhead(const Engine::Vec3& from, const Engine::Vec3& facing, float reach,
                                   float halfWidth) const
{
    for (const Engine::Vec3& civilian : m_Civilians)
    {
        const float dx = civilian.x - from.x;
        const float dz = civilian.z - from.z;
        // For along and side to be distances, facing must be a horizontal unit vector. Facing (0,
        // 0, 1), a civilian at an offset of (0.5, 0, 3) is 3 ahead and 0.5 to the side.
        const float along = dx * facing.x + dz * facing.z;
        const float side = std::fabs(dx * facing.z - dz * facing.x);
        // The margin of 1 behind the start also catches someone standing right beside or just
        // behind it.
        if (along > -1.0f && along < reach && side < halfWidth)
        {
            return true;
        }
    }
    return false;
}

void AutopilotSight::ReadMarkers(const std::vector<Engine::Ref<Engine::Transform>>& refs,
                                 const Engine::Vec3& eye, float edge, float maxHeight,
                                 std::vector<Marker>& out) const
{
    out.clear();
    const Engine::Transform* centre = m_MinimapCentre.Get();
    for (const Engine::Ref<Engine::Transform>& ref : refs)
    {
        const Engine::Transform* t = ref.Get();
        if (!Usable(t) || t->Position().y > maxHeight)
        {
            continue;
        }
        Marker marker;
        marker.Identity = t;
        marker.Position = t->Position();
        marker.Distance = GroundDistance(eye, marker.Position);
        // Without a usable minimap centre the eye takes its place and no marker counts as being at
        // the edge.
        marker.Centre = Usable(centre) ? centre->Position() : eye;
        marker.AtEdge = Usable(centre) && GroundDistance(marker.Centre, marker.Position) >= edge;
        out.push_back(marker);
    }
    std::sort(out.begin(), out.end(),
              [](const Marker& a, const Marker& b) { return a.Distance < b.Distance; });
}

AutopilotSight::Way AutopilotSight::LookAlong(const Engine::Vec3& from, const Engine::Vec3& direction,
                                              float length) const
{
    Way way;
    Engine::Vec3 dir(direction.x, 0.0f, direction.z);
    // The slope is dropped first, so a direction that points up or down a hill is still tested
    // level.
    dir = Engine::Math::Normalize(dir);
    if (length <= 0.0f || Engine::Math::Length(dir) < 0.5f || m_ObstacleMask == 0)
    {
        return way;
    }
    // Perpendicular to the way and BodyHalfWidth long, so adding and subtracting it gives the two
    // flanks of the body.
    const Engine::Vec3 side = Engine::Math::Cross(Engine::Math::Up, dir) * Options.BodyHalfWidth;
    const Engine::Vec3 knee = from + Engine::Math::Up * Options.KneeHeight;
    // A layer that does not exist has a negative index, which must not be used as a shift; the bit
    // stays 0 and the water test is skipped. Layer 4 would give 16.
    const std::uint32_t waterBit = m_WaterLayer >= 0 ? (1u << static_cast<unsigned>(m_WaterLayer)) : 0u;
    const std::uint32_t solidMask = m_ObstacleMask & ~waterBit;
    // Three rays at knee height cover the body's width; other triggers do not stop a body.
    for (const Engine::Vec3& origin : {knee, knee + side, knee - side})
    {
        Engine::RaycastHit hit;
        // The nearest of the three hits is kept, so a post in front of one shoulder shortens the
        // whole way.
        if (Engine::Physics::Raycast(m_App, origin, dir, length, solidMask, &hit,
                                     Engine::QueryTriggers::Ignore) &&
            hit.Distance < way.Distance)
        {
            way.Distance = hit.Distance;
        }
    }
    // Water ends the run, so it is looked for wider than the body: a way that only grazes the
    // corner of a pool still leads into it.
    const Engine::Vec3 shore = side * (Options.WaterSideMargin / Options.BodyHalfWidth);
    // The side vector is rescaled from BodyHalfWidth to WaterSideMargin: with 0.4 and 1.2 the
    // factor is 3, and the outer rays start 1.2 from the middle.
    float waterDistance = Infinity;
    for (const Engine::Vec3& origin : {knee, knee + shore, knee - shore})
    {
        Engine::RaycastHit water;
        if (waterBit != 0 && Engine::Physics::Raycast(m_App, origin, dir, length, waterBit, &water))
        {
            waterDistance = std::min(waterDistance, water.Distance);
        }
    }
    // Water at 3 before a wall at 5 is reported as water, as is a tie. A wall at 2 before water at
    // 3 is treated as an obstacle, since the body is stopped before it gets to the pool.
    if (waterDistance < Infinity && waterDistance <= way.Distance)
    {
        way.Distance = waterDistance;
        way.Water = true;
        way.Blocked = true;
        return way;
    }
    // Nothing was hit within length, so the way is open and is neither low nor blocked.
    if (way.Distance == Infinity)
    {
        return way;
    }
    const Engine::Vec3 high = from + Engine::Math::Up * Options.JumpClearance;
    // A second look from jump height tells whether the obstacle can be cleared. It reaches 1.5
    // past the hit but not beyond length: a hit at 2 with length 6 is checked over 3.5, with
    // length 3 over 3.
    const bool tall = Engine::Physics::Raycast(m_App, high, dir, std::min(length, way.Distance + 1.5f),
                                               solidMask, nullptr, Engine::QueryTriggers::Ignore);
    // An obstacle is either tall and blocks the way or low and can be jumped, never both; Distance
    // holds how far off it is in either case.
    way.Blocked = tall;
    way.Low = !tall;
    return way;
}
} // namespace Quorvane
