/*
 * Renders single notes as mono signals, either from an oscillator through a low-pass filter and an
 * envelope, or from voices added into a buffer. Held notes size their buffer as note length plus
 * release, so the linear release reaches zero just as the buffer ends. Struck notes have no
 * release, so they run for a set length and finish with a short fade. Oscillators and filters are
 * local to a call, so no state passes from one note to the next.
 */
#include "tools/soundgen/Instruments.h"

#include "tools/common/StableMath.h"
#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Envelope.h"

#include <algorithm>

namespace Tools::SoundGen
{
namespace
{
// Filter sweeps are recomputed every few samples; far faster than any sweep, far cheaper.
constexpr std::size_t ControlStep = 8;
} // namespace

Signal Instruments::Pad(int rate, double hz, double seconds, const PadPatch& patch, double startPhase)
{
    Signal s(rate, seconds + patch.Release);
    Oscillator osc(patch.Wave, rate, startPhase);
    Oscillator lfo(Waveform::Sine, rate, startPhase);
    Biquad filter(rate);
    for (std::size_t i = 0; i < s.Length(); ++i)
    {
        const double t = s.TimeAt(i);
        // With sustain at 1.0 the decay term drops out, so the level stays at 1 between attack and
        // release.
        const double env = Envelope::Adsr(t, patch.Attack, 1.0, 1.0, seconds, patch.Release);
        if (i % ControlStep == 0)
        {
            // The LFO advances once per control step, so its rate is multiplied by the step of 8
            // to keep the sweep at CutoffLfoHz in real time. A cutoff of 1400 Hz with depth 0.35
            // moves between 910 and 1890 Hz.
            const double sweep = patch.CutoffLfoDepth * lfo.Next(patch.CutoffLfoHz * ControlStep);
            filter.Set(FilterKind::LowPass, patch.CutoffHz * (1.0 + sweep), patch.Q);
        }
        s[i] = static_cast<float>(filter.Process(osc.Next(hz)) * env);
    }
    return s;
}

Signal Instruments::Pluck(int rate, double hz, const PluckPatch& patch)
{
    // Seven decay constants bring the envelope down to about 0.0009, so the closing fade has
    // little left to remove. The default decay of 0.25 s gives 1.75 s.
    Signal s(rate, patch.Decay * 7.0);
    Oscillator osc(patch.Wave, rate);
    Biquad filter(rate);
    for (std::size_t i = 0; i < s.Length(); ++i)
    {
        const double t = s.TimeAt(i);
        if (i % ControlStep == 0)
        {
            const double cutoff = patch.CutoffHz + (patch.CutoffPeakHz - patch.CutoffHz) *
                                                       StableMath::Exp(-t / patch.CutoffDecay);
            filter.Set(FilterKind::LowPass, cutoff, patch.Q);
        }
        const double env = Envelope::AttackDecay(t, 0.002, patch.Decay);
        s[i] = static_cast<float>(filter.Process(osc.Next(hz, 0.0, patch.PulseWidth)) * env);
    }
    s.FadeOut(0.01);
    return s;
}

Signal Instruments::Bass(int rate, double hz, double seconds, const BassPatch& patch)
{
    Signal s(rate, seconds + patch.Release);
    Oscillator osc(patch.Wave, rate);
    Oscillator sub(Waveform::Sine, rate);
    Biquad filter(rate);
    for (std::size_t i = 0; i < s.Length(); ++i)
    {
        const double t = s.TimeAt(i);
        if (i % ControlStep == 0)
        {
            const double cutoff = patch.CutoffHz + (patch.CutoffPeakHz - patch.CutoffHz) *
                                                       StableMath::Exp(-t / patch.CutoffDecay);
            filter.Set(FilterKind::LowPass, cutoff, patch.Q);
        }
        const double env =
            Envelope::Adsr(t, patch.Attack, patch.Decay, patch.Sustain, seconds, patch.Release);
        const double body = filter.Process(osc.Next(hz));
        // The sub joins after the filter, so the closing cutoff does not thin it, while the shared
        // envelope ends both together.
        s[i] = static_cast<float>((body + patch.SubLevel * sub.Next(hz * 0.5)) * env);
    }
    return s;
}

Signal Instruments::Lead(int rate, double hz, double seconds, const LeadPatch& patch)
{
    Signal s(rate, seconds + patch.Release);
    Oscillator sine(Waveform::Sine, rate);
    Oscillator tri(Waveform::Triangle, rate, 0.25);
    Oscillator vibrato(Waveform::Sine, rate);
    Biquad filter(rate, FilterKind::LowPass, patch.CutoffHz, 0.7);
    for (std::size_t i = 0; i < s.Length(); ++i)
    {
        const double t = s.TimeAt(i);
        // The vibrato is silent until VibratoDelay, then grows to full depth over 0.4 s, by
        // default between 0.35 s and 0.75 s.
        const double vibAmount = patch.VibratoDepth * std::clamp((t - patch.VibratoDelay) / 0.4, 0.0, 1.0);
        const double f = hz * (1.0 + vibAmount * vibrato.Next(patch.VibratoHz));
        const double env = Envelope::Adsr(t, patch.Attack, 0.6, 0.75, seconds, patch.Release);
        const double v = 0.7 * sine.Next(f) + 0.3 * tri.Next(f);
        s[i] = static_cast<float>(filter.Process(static_cast<float>(v)) * env);
    }
    return s;
}

Signal Instruments::Bell(int rate, double hz, const FmPatch& shape)
{
    FmPatch patch = shape;
    // Pitch and start come from the call, so the values in the shape are overwritten in this copy.
    patch.CarrierHz = hz;
    patch.Delay = 0.0;
    Signal s(rate, patch.Decay * 7.0);
    Voices::Add(s, patch);
    s.FadeOut(0.01);
    return s;
}

Signal Instruments::Drum(int rate, const DrumPatch& patch, std::uint32_t seed)
{
    Signal s(rate, patch.Length);
    Voices::Add(s, patch.Body);
    NoisePatch noise = patch.Noise;
    // The caller's seed replaces the one in the patch, so hits can vary while sharing one patch.
    noise.Seed = seed;
    Voices::Add(s, noise);
    s.FadeOut(0.005);
    return s;
}
} // namespace Tools::SoundGen
