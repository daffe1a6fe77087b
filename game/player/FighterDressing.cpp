/*
 * Turns the fighter's renderer references into plain pointers, dropping dead ones; the pointers
 * are not checked again after construction.
 */
#include "game/player/FighterDressing.h"

#include "engine/rendering/MeshRenderer.h"
#include "game/player/Player.h"

namespace Quorvane
{
FighterDressing::FighterDressing(const Player& player)
{
    for (const Engine::Ref<Engine::MeshRenderer>& renderer : player.BodyMeshRenderers())
    {
        if (Engine::MeshRenderer* live = renderer.Get())
        {
            m_Renderers.push_back(live);
        }
    }
}
} // namespace Quorvane
