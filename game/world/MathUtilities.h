#pragma once

namespace Quorvane
{
// Easing blends between two values, for blinking and force effects. Each feeds a curve of `value`
// into the engine's clamped Lerp, so a blend factor outside 0..1 is limited after the curve is
// applied (Coserp(0, 1, 2) is 1, while Sinerp(0, 1, 2) is 0 because sin(pi) is 0). Stateless.
class MathUtilities
{
  public:
    // Fast start, gentle end: Lerp(start, end, sin(value * pi / 2)).
    static float Sinerp(float start, float end, float value);
    // Gentle start, fast end: Lerp(start, end, 1 - cos(value * pi / 2)).
    static float Coserp(float start, float end, float value);
    // Smooth start and end: Lerp(start, end, value^2 * (3 - 2 * value)).
    static float CoSinLerp(float start, float end, float value);
};
} // namespace Quorvane
