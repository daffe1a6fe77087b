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

Signal Instruments::Pad(int rate, double hz, double seconds, const PadSpec& spec, double startPhase)
{
    Signal s(rate, seconds + spec.Release);
    Oscillator osc(spec.Wave, rate, startPhase);
    Oscillator lfo(Waveform::Sine, rate, startPhase);
    Biquad filter(rate);
    for (std::size_t i = 0; i < s.Length(); ++i)
    {
        const double t = s.TimeAt(i);
        const double env = Envelope::Adsr(t, spec.Attack, 1.0, 1.0, seconds, spec.Release);
        if (i % ControlStep == 0)
        {
            const double sweep = spec.CutoffLfoDepth * lfo.Next(spec.CutoffLfoHz * ControlStep);
            filter.Set(FilterKind::LowPass, spec.CutoffHz * (1.0 + sweep), spec.Q);
        }
        s[i] = static_cast<float>(filter.Process(osc.Next(hz)) * env);
    }
    return s;
}

Signal Instruments::Pluck(int rate, double hz, const PluckSpec& spec)
{
    Signal s(rate, spec.Decay * 7.0);
    Oscillator osc(spec.Wave, rate);
    Biquad filter(rate);
    for (std::size_t i = 0; i < s.Length(); ++i)
    {
        const double t = s.TimeAt(i);
        if (i % ControlStep == 0)
        {
            const double cutoff =
                spec.CutoffHz + (spec.CutoffPeakHz - spec.CutoffHz) * StableMath::Exp(-t / spec.CutoffDecay);
            filter.Set(FilterKind::LowPass, cutoff, spec.Q);
        }
        const double env = Envelope::AttackDecay(t, 0.002, spec.Decay);
        s[i] = static_cast<float>(filter.Process(osc.Next(hz, 0.0, spec.PulseWidth)) * env);
    }
    s.FadeOut(0.01);
    return s;
}

Signal Instruments::Bass(int rate, double hz, double seconds, const BassSpec& spec)
{
    Signal s(rate, seconds + spec.Release);
    Oscillator osc(spec.Wave, rate);
    Oscillator sub(Waveform::Sine, rate);
    Biquad filter(rate);
    for (std::size_t i = 0; i < s.Length(); ++i)
    {
        const double t = s.TimeAt(i);
        if (i % ControlStep == 0)
        {
            const double cutoff =
                spec.CutoffHz + (spec.CutoffPeakHz - spec.CutoffHz) * StableMath::Exp(-t / spec.CutoffDecay);
            filter.Set(FilterKind::LowPass, cutoff, spec.Q);
        }
        const double env = Envelope::Adsr(t, spec.Attack, spec.Decay, spec.Sustain, seconds, spec.Release);
        const double body = filter.Process(osc.Next(hz));
        s[i] = static_cast<float>((body + spec.SubLevel * sub.Next(hz * 0.5)) * env);
    }
    return s;
}

Signal Instruments::Lead(int rate, double hz, double seconds, const LeadSpec& spec)
{
    Signal s(rate, seconds + spec.Release);
    Oscillator sine(Waveform::Sine, rate);
    Oscillator tri(Waveform::Triangle, rate, 0.25);
    Oscillator vibrato(Waveform::Sine, rate);
    Biquad filter(rate, FilterKind::LowPass, spec.CutoffHz, 0.7);
    for (std::size_t i = 0; i < s.Length(); ++i)
    {
        const double t = s.TimeAt(i);
        const double vibAmount = spec.VibratoDepth * std::clamp((t - spec.VibratoDelay) / 0.4, 0.0, 1.0);
        const double f = hz * (1.0 + vibAmount * vibrato.Next(spec.VibratoHz));
        const double env = Envelope::Adsr(t, spec.Attack, 0.6, 0.75, seconds, spec.Release);
        const double v = 0.7 * sine.Next(f) + 0.3 * tri.Next(f);
        s[i] = static_cast<float>(filter.Process(static_cast<float>(v)) * env);
    }
    return s;
}

Signal Instruments::Bell(int rate, double hz, const FmSpec& shape)
{
    FmSpec spec = shape;
    spec.CarrierHz = hz;
    spec.Delay = 0.0;
    Signal s(rate, spec.Decay * 7.0);
    Voices::Add(s, spec);
    s.FadeOut(0.01);
    return s;
}

Signal Instruments::Drum(int rate, const DrumSpec& spec, std::uint32_t seed)
{
    Signal s(rate, spec.Length);
    Voices::Add(s, spec.Body);
    NoiseSpec noise = spec.Noise;
    noise.Seed = seed;
    Voices::Add(s, noise);
    s.FadeOut(0.005);
    return s;
}
} // namespace Tools::SoundGen
