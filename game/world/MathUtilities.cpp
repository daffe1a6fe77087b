/*
 * Bends the blend factor along a curve before a linear blend; factors 0 and 1 still give start and
 * end, up to rounding.
 */
#include "game/world/MathUtilities.h"

#include "engine/core/Math.h"

#include <cmath>

namespace Quorvane
{
using Engine::Math::Lerp;
using Engine::Math::Pi;

float MathUtilities::Sinerp(float start, float end, float value)
{
    return Lerp(start, end, std::sin(value * Pi * 0.5f));
}

float MathUtilities::Coserp(float start, float end, float value)
{
    return Lerp(start, end, 1.0f - std::cos(value * Pi * 0.5f));
}

float MathUtilities::CoSinLerp(float start, float end, float value)
{
    // A value of 0.25 gives 0.0625 * 2.5 = 0.15625.
    return Lerp(start, end, value * value * (3.0f - 2.0f * value));
}
} // namespace Quorvane
