/*
 * Stores one 32-bit row per layer, with bit b of row a set when the two collide. Set writes both
 * rows, so Collides needs to read just one.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <cassert>

namespace Engine
{
LayerCollisionMatrix::LayerCollisionMatrix()
{
    m_Rows.fill(0xFFFFFFFFu);
}

bool LayerCollisionMatrix::Collides(int a, int b) const
{
    assert(a >= 0 && a < LayerCount && b >= 0 && b < LayerCount);
    // The assert is gone in NDEBUG builds, so this check keeps a bad index from the shift and the
    // array.
    if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount)
    {
        return false;
    }
    return (m_Rows[a] & (1u << b)) != 0;
}

void LayerCollisionMatrix::Set(int a, int b, bool collide)
{
    assert(a >= 0 && a < LayerCount && b >= 0 && b < LayerCount);
    if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount)
    {
        return;
    }
    if (collide)
    {
        m_Rows[a] |= 1u << b;
        m_Rows[b] |= 1u << a;
    }
    else
    {
        // Set(3, 5, false) clears bit 5 of row 3 and bit 3 of row 5.
        m_Rows[a] &= ~(1u << b);
        m_Rows[b] &= ~(1u << a);
    }
}

std::uint32_t LayerCollisionMatrix::Mask(int layer) const
{
    return layer >= 0 && layer < LayerCount ? m_Rows[layer] : 0u;
}
} // namespace Engine
