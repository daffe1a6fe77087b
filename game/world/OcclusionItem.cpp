/*
 * Start looks the renderer up once; Update then switches it every frame by the player's distance,
 * doing nothing while no renderer is held.
 */
#include "game/world/OcclusionItem.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/modes/BornPointUtility.h"

namespace Quorvane
{
void OcclusionItem::Start()
{
    m_MeshRenderer = GetGameObject().GetComponent<Engine::Renderer>();
}

void OcclusionItem::Update()
{
    Engine::Renderer* renderer = m_MeshRenderer.Get();
    if (!renderer)
    {
        return;
    }
    const Engine::Vec3 position = GetTransform().Position();
    const Engine::Vec3 player = BornPointUtility::PlayerPosition();
    // Heights cancel out: item (0, 50, 0) and player (3, 0, 4) are 5 apart.
    m_TargetPos = Engine::Vec3(player.x, position.y, player.z);
    renderer->SetEnabled(Engine::Math::Distance(position, m_TargetPos) <= MaxViewerbleDistance);
}
} // namespace Quorvane
