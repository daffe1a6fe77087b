#pragma once

#include <array>
#include <cstdint>

namespace Engine
{
// Which of the 32 layers collide with which: bodies, characters and triggers only meet colliders
// on layers their own layer collides with. Symmetric; every pair collides until told otherwise.
// Owned by the PhysicsSystem, shared by all its worlds.
class LayerCollisionMatrix
{
  public:
    static constexpr int LayerCount = 32;

    LayerCollisionMatrix();

    bool Collides(int a, int b) const;
    void Set(int a, int b, bool collide);
    // Bit i set when layer i collides with `layer`.
    std::uint32_t Mask(int layer) const;

  private:
    std::array<std::uint32_t, LayerCount> m_Rows;
};
} // namespace Engine
