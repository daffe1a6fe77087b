#pragma once

#include <algorithm>

namespace Engine
{
// A linear volume ramp of one voice (fade-in, fade-out), shared by the backends.
struct AudioFade
{
    float Gain = 1.0f;
    float Target = 1.0f;
    float Rate = 0.0f; // gain per second, 0 when still

    void Start(float from, float to, float seconds)
    {
        Gain = from;
        Target = to;
        Rate = seconds > 0.0f ? (to - from) / seconds : 0.0f;
        if (seconds <= 0.0f)
        {
            Gain = to;
        }
    }
    // Returns true when the ramp has reached its target.
    bool Advance(float dt)
    {
        if (Rate == 0.0f || Gain == Target)
        {
            Gain = Target;
            return true;
        }
        Gain += Rate * dt;
        if ((Rate > 0.0f && Gain >= Target) || (Rate < 0.0f && Gain <= Target))
        {
            Gain = Target;
            Rate = 0.0f;
            return true;
        }
        return false;
    }
    bool Running() const { return Rate != 0.0f && Gain != Target; }
};
} // namespace Engine
