/*
 * Picks random places for things to appear. Ground points come from a cache of tagged markers that
 * is pruned and, if empty, refilled before each pick; sky points are computed from a fixed centre
 * and need no markers.
 */
#include "game/modes/BornPointUtility.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

#include <algorithm>

namespace Quorvane
{
void BornPointUtility::Init()
{
    s_BornPoinTransforms.clear();
    // Called for its side effect: the cache was just emptied, so this runs Search. The returned
    // point is dropped.
    GetPositionFromBornPoints(1.0f, Engine::Vec3(0.0f));
}

void BornPointUtility::Search()
{
    std::vector<Engine::GameObject*> found;
    GameEntry::App().FindGameObjectsWithTag(Constant::Layer::BornPoint, found);
    s_BornPoinTransforms.clear();
    for (Engine::GameObject* marker : found)
    {
        s_BornPoinTransforms.emplace_back(&marker->GetTransform());
    }
}

Engine::Vec3 BornPointUtility::GetPositionFromBornPoints(float posY, const Engine::Vec3& defaultPos)
{
    // Pruning comes before the empty test, so a cache whose markers were all destroyed is searched
    // again.
    std::erase_if(s_BornPoinTransforms, [](const Engine::Ref<Engine::Transform>& marker) { return !marker; });
    if (s_BornPoinTransforms.empty())
    {
        Search();
    }
    if (s_BornPoinTransforms.empty())
    {
        Engine::Log::Warning("使用默认的点为出生位置");
        return defaultPos;
    }
    Engine::Random& random = GameEntry::App().Random();
    // The integer Range excludes its upper bound: 3 markers give index 0 to 2.
    const Engine::Transform& marker = *s_BornPoinTransforms[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(s_BornPoinTransforms.size())))];
    const Engine::Vec3 position = marker.Position();
    // A marker at x 10 with local scale 4 yields x from 8 to 12; its rotation is not applied.
    const Engine::Vec3 half = marker.LocalScale() * 0.5f;
    const float x = random.Range(position.x - half.x, position.x + half.x);
    const float z = random.Range(position.z - half.z, position.z + half.z);
    return Engine::Vec3(x, posY, z);
}

Engine::Vec3 BornPointUtility::GetRandomFlyPoint()
{
    Engine::Random& random = GameEntry::App().Random();
    const float x = FlyPointCenter.x + static_cast<float>(random.Range(-230, 230));
    const float y = FlyPointCenter.y - static_cast<float>(random.Range(0, 15));
    const float z = FlyPointCenter.z + static_cast<float>(random.Range(-264, 264));
    return Engine::Vec3(x, y, z);
}
} // namespace Quorvane
