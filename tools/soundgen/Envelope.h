#pragma once

#include "tools/common/StableMath.h"

#include <algorithm>

namespace Tools::SoundGen
{
// Amplitude and pitch shapes over time, all in seconds. Stateless; recipes call these per sample.
struct Envelope
{
    // Linear rise over `attack`, then exponential fall with time constant `decay`.
    static double AttackDecay(double t, double attack, double decay)
    {
        if (t < 0.0)
        {
            return 0.0;
        }
        if (t < attack)
        {
            return t / attack;
        }
        return StableMath::Exp(-(t - attack) / decay);
    }

    // Attack, decay to `sustain`, held until `releaseAt`, then a linear release.
    static double Adsr(double t, double attack, double decay, double sustain, double releaseAt,
                       double release)
    {
        if (t < 0.0)
        {
            return 0.0;
        }
        double level = 0.0;
        if (t < attack)
        {
            level = t / attack;
        }
        else
        {
            level = sustain + (1.0 - sustain) * StableMath::Exp(-(t - attack) / std::max(decay, 1e-4));
        }
        if (t > releaseAt)
        {
            const double atRelease = Adsr(releaseAt, attack, decay, sustain, releaseAt + 1.0, release);
            const double k = 1.0 - (t - releaseAt) / release;
            level = std::min(level, atRelease) * std::max(0.0, k);
        }
        return level;
    }

    // Smooth bell: sine-shaped rise over `rise`, sine-shaped fall over `fall`.
    static double Swell(double t, double rise, double fall)
    {
        if (t < 0.0 || t > rise + fall)
        {
            return 0.0;
        }
        if (t < rise)
        {
            return 0.5 - 0.5 * StableMath::Cos(StableMath::Pi * t / rise);
        }
        return 0.5 + 0.5 * StableMath::Cos(StableMath::Pi * (t - rise) / fall);
    }

    // Exponential glide from `from` to `to` over `time`, then holds `to`. Both must be > 0.
    static double Glide(double from, double to, double t, double time)
    {
        const double k = std::clamp(t / time, 0.0, 1.0);
        return from * StableMath::Pow(to / from, k);
    }
};
} // namespace Tools::SoundGen
