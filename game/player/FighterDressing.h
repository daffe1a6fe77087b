#pragma once

#include "game/economy/IDressingTarget.h"

#include <span>
#include <vector>

namespace Quorvane
{
class Player;

// The wardrobe's view of the fighter: the body renderers still alive when it is made, read at once.
class FighterDressing final : public IDressingTarget
{
  public:
    explicit FighterDressing(const Player& player);
    // No fighter: nothing to retexture.
    FighterDressing() = default;
    std::span<Engine::Renderer* const> BodyMeshRenderers() const override { return m_Renderers; }

  private:
    std::vector<Engine::Renderer*> m_Renderers;
};
} // namespace Quorvane
