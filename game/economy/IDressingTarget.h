#pragma once

#include <span>

namespace Engine
{
class Renderer;
}

namespace Quorvane
{
// A model the wardrobe can dress: the player's fighter offers the renderers of its body, whose main
// material has the texture properties "_MainTex" and "_MetallicGlossMap". The renderers belong to
// the model's objects; the span is read at once, never kept.
class IDressingTarget
{
  public:
    virtual std::span<Engine::Renderer* const> BodyMeshRenderers() const = 0;

  protected:
    ~IDressingTarget() = default;
};
} // namespace Quorvane
