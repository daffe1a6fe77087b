#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine
{
class Transform;
}

namespace Quorvane
{
// Where things appear in the map: a random ground point inside a randomly chosen spawn-point marker
// (a scene object tagged "BornPoint" whose position and scale mark an area), or a random point of
// the sky box for sky monsters. Also keeps the player's position and aim point, written by the
// player every frame, so other code can read them without a reference to the player.
//
// The markers are cached for the whole process and searched again by Init (at every run start) or
// when the cache is empty, so a map without markers is searched (and warned about) on every call.
// Markers are held weakly: one destroyed since the search is skipped. Randomness comes from the
// Application's random source. Main thread only.
class BornPointUtility
{
  public:
    static inline const Engine::Vec3 FlyPointCenter{-43.0f, 60.0f, 55.0f};

    // Forgets the markers and searches the loaded scenes again.
    static void Init();
    // (x, posY, z) inside a marker chosen uniformly (x and z uniform within the marker's position
    // +- half its local scale); defaultPos, with the warning "使用默认的点为出生位置", without markers.
    static Engine::Vec3 GetPositionFromBornPoints(float posY, const Engine::Vec3& defaultPos);
    // x in [-273, 186], y in [46, 60], z in [-209, 318], whole-number offsets from FlyPointCenter.
    static Engine::Vec3 GetRandomFlyPoint();

    static void SetPlayerPosition(const Engine::Vec3& position) { s_PlayerPosition = position; }
    static void SetSightPoint(const Engine::Vec3& sightPosition) { s_SightPosition = sightPosition; }
    static const Engine::Vec3& PlayerPosition() { return s_PlayerPosition; }
    static const Engine::Vec3& SightPosition() { return s_SightPosition; }

    // The markers found by the last search, in the order the search gave them.
    static int BornPointCount() { return static_cast<int>(s_BornPoinTransforms.size()); }

  private:
    static void Search();

    static inline std::vector<Engine::Ref<Engine::Transform>> s_BornPoinTransforms;
    static inline Engine::Vec3 s_PlayerPosition{0.0f};
    static inline Engine::Vec3 s_SightPosition{0.0f};
};
} // namespace Quorvane
