/*
 * Synthesises sound layers sample by sample and adds each one onto whatever the output signal
 * already holds, so several calls on one signal stack up. A layer turns its delay into a first
 * sample, then for each sample works out the time, an envelope and a source value, filters it
 * where needed and mixes it in. Oscillators, filters and noise are created inside each call, so no
 * state passes from one layer to the next. The signal's length is fixed by the caller: tails that
 * run past it are cut, and sums are not clamped here.
 */
#include "tools/soundgen/Voices.h"

#include "tools/common/StableMath.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace Tools::SoundGen
{
namespace
{
// Below this an envelope is inaudible; layers stop rendering there.
constexpr double Silence = 1.0e-4;

// Rounds to the nearest sample, so the first time a layer computes can be up to half a sample
// below zero. A delay of 0.0001 s at 22050 Hz is 2.205 samples and starts at sample 2. A negative
// delay starts at sample 0, with the layer already under way.
std::size_t FirstSample(const Signal& out, double delay)
{
    return static_cast<std::size_t>(std::max(0.0, std::floor(delay * out.SampleRate() + 0.5)));
}

// Piecewise linear lookup, held flat outside the range. Times must ascend, and must not be empty
// when values exist. With times 0 and 0.2 and values 400 and 600, t = 0.05 gives k = 0.25 and 450.
double Interpolate(const std::vector<double>& times, const std::vector<double>& values, double t)
{
    if (values.empty())
    {
        return 0.0;
    }
    if (t <= times.front())
    {
        return values.front();
    }
    for (std::size_t i = 1; i < times.size() && i < values.size(); ++i)
    {
        // The strict comparison means t has reached the previous time, so the divisor below is
        // above zero even when two times are equal; such a pair makes a jump.
        if (t < times[i])
        {
            const double k = (t - times[i - 1]) / (times[i] - times[i - 1]);
            return values[i - 1] + (values[i] - values[i - 1]) * k;
        }
    }
    return values[std::min(times.size(), values.size()) - 1];
}
} // namespace

void Voices::Add(Signal& out, const TonePatch& patch)
{
    Oscillator osc(patch.Wave, out.SampleRate());
    Oscillator vibrato(Waveform::Sine, out.SampleRate());
    // The 1 Hz cutoff is only a placeholder: with LowPassHz at 0 the filter is built but never
    // run.
    Biquad filter(out.SampleRate(), FilterKind::LowPass, patch.LowPassHz > 0.0 ? patch.LowPassHz : 1.0,
                  0.707);
    for (std::size_t i = FirstSample(out, patch.Delay); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i) - patch.Delay;
        const double env = Envelope::AttackDecay(t, patch.Attack, patch.Decay);
        // The attack test keeps a quiet opening from ending the layer at once. An exponential
        // decay with a 0.1 s time constant falls below Silence after about 0.92 s.
        if (t > patch.Attack && env < Silence)
        {
            break;
        }
        double hz = Envelope::Glide(patch.StartHz, patch.EndHz, t, patch.Glide);
        if (patch.VibratoDepth > 0.0)
        {
            hz *= 1.0 + patch.VibratoDepth * vibrato.Next(patch.VibratoHz);
        }
        float s = osc.Next(hz, 0.0, patch.PulseWidth);
        if (patch.LowPassHz > 0.0)
        {
            s = filter.Process(s);
        }
        out[i] += static_cast<float>(s * env * patch.Level);
    }
}

void Voices::Add(Signal& out, const NoisePatch& patch)
{
    Noise noise(patch.Seed);
    Biquad filter(out.SampleRate());
    for (std::size_t i = FirstSample(out, patch.Delay); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i) - patch.Delay;
        const double env = Envelope::AttackDecay(t, patch.Attack, patch.Decay);
        if (t > patch.Attack && env < Silence)
        {
            break;
        }
        filter.Set(patch.Filter, Envelope::Glide(patch.StartHz, patch.EndHz, t, patch.Glide), patch.Q);
        out[i] += static_cast<float>(filter.Process(noise.White()) * env * patch.Level);
    }
}

void Voices::Add(Signal& out, const SweepPatch& patch)
{
    Noise noise(patch.Seed);
    Biquad filter(out.SampleRate());
    for (std::size_t i = FirstSample(out, patch.Delay); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i) - patch.Delay;
        if (t > patch.Rise + patch.Fall)
        {
            break;
        }
        const double env = Envelope::Swell(t, patch.Rise, patch.Fall);
        // Moves the filter by equal ratios, not equal steps: from 400 to 3000 Hz, env = 0.5 gives
        // about 1095 Hz. LowHz must be above zero.
        const double hz = patch.LowHz * StableMath::Pow(patch.PeakHz / patch.LowHz, env);
        filter.Set(patch.Filter, hz, patch.Q);
        out[i] += static_cast<float>(filter.Process(noise.White()) * env * patch.Level);
    }
}

void Voices::Add(Signal& out, const RingPatch& patch)
{
    // The shortest list sets the number of partials; surplus entries are ignored.
    const std::size_t count = std::min({patch.Hz.size(), patch.Decays.size(), patch.Levels.size()});
    for (std::size_t p = 0; p < count; ++p)
    {
        // Odd partials drift apart a little, as a real plate's modes do.
        const double beat = (p % 2 == 1) ? patch.Detune : 0.0;
        Oscillator a(Waveform::Sine, out.SampleRate(), 0.13 * static_cast<double>(p));
        Oscillator b(Waveform::Sine, out.SampleRate(), 0.29 * static_cast<double>(p));
        for (std::size_t i = FirstSample(out, patch.Delay); i < out.Length(); ++i)
        {
            const double t = out.TimeAt(i) - patch.Delay;
            const double env = Envelope::AttackDecay(t, 0.0005, patch.Decays[p]);
            // Ends this partial only; the next one starts again from the delay.
            if (t > 0.001 && env < Silence)
            {
                break;
            }
            double s = a.Next(patch.Hz[p]);
            if (beat > 0.0)
            {
                // Averaging two sines keeps the pair within -1..1, while their difference makes
                // the loudness pulse: a Detune of 2 beats twice a second.
                s = 0.5 * (s + b.Next(patch.Hz[p] + beat));
            }
            out[i] += static_cast<float>(s * env * patch.Levels[p] * patch.Level);
        }
    }
}

void Voices::Add(Signal& out, const FmPatch& patch)
{
    Oscillator carrier(Waveform::Sine, out.SampleRate());
    Oscillator modulator(Waveform::Sine, out.SampleRate());
    for (std::size_t i = FirstSample(out, patch.Delay); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i) - patch.Delay;
        const double env = Envelope::AttackDecay(t, patch.Attack, patch.Decay);
        if (t > patch.Attack && env < Silence)
        {
            break;
        }
        const double hz = patch.EndHz > 0.0 ? Envelope::Glide(patch.CarrierHz, patch.EndHz, t, patch.Glide)
                                            : patch.CarrierHz;
        const double k = std::clamp(t / patch.IndexTime, 0.0, 1.0);
        const double index = patch.IndexStart + (patch.IndexEnd - patch.IndexStart) * k;
        // The index is in radians but the oscillator takes its offset in cycles, so an index of 3
        // becomes about 0.48 cycles. The modulator follows the glided pitch, which keeps Ratio
        // constant.
        const double mod = modulator.Next(hz * patch.Ratio) * index / StableMath::TwoPi;
        out[i] += static_cast<float>(carrier.Next(hz, mod) * env * patch.Level);
    }
}

void Voices::Add(Signal& out, const CracklePatch& patch)
{
    Noise noise(patch.Seed);
    Signal clicks(out.SampleRate(), out.Duration());
    const double rate = out.SampleRate();
    for (std::size_t i = FirstSample(out, patch.Start); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i);
        if (t > patch.End)
        {
            break;
        }
        const double density =
            patch.ClicksPerSecond * StableMath::Exp(-(t - patch.Start) / patch.DensityDecay);
        // Chance of a click starting on this sample: 60 per second at 22050 Hz is about 0.0027.
        // Click bodies draw from the same noise, so changing ClickDecay also moves later clicks.
        if (noise.Uniform() < density / rate)
        {
            const double amp = noise.Range(0.3, 1.0) * (noise.Uniform() < 0.5 ? -1.0 : 1.0);
            // Six time constants bring a click down to about 0.25%; 0.002 s at 22050 Hz gives 264
            // samples. Overlapping clicks add up.
            const auto len = static_cast<std::size_t>(patch.ClickDecay * 6.0 * rate);
            for (std::size_t j = 0; j < len && i + j < clicks.Length(); ++j)
            {
                const double e = StableMath::Exp(-static_cast<double>(j) / (patch.ClickDecay * rate));
                clicks[i + j] += static_cast<float>(amp * e * noise.White());
            }
        }
    }
    Biquad filter(out.SampleRate(), FilterKind::HighPass, patch.HighPassHz, 0.707);
    // Covers the whole signal, since clicks begun just before End ring on past it.
    for (std::size_t i = 0; i < out.Length(); ++i)
    {
        out[i] += filter.Process(clicks[i]) * static_cast<float>(patch.Level);
    }
}

void Voices::Add(Signal& out, const CryPatch& patch)
{
    Noise noise(patch.Seed);
    Oscillator glottis(Waveform::Saw, out.SampleRate());
    Oscillator vibrato(Waveform::Sine, out.SampleRate());
    Biquad wobble(out.SampleRate(), FilterKind::LowPass, 8.0, 0.707);
    Biquad formants[3] = {Biquad(out.SampleRate()), Biquad(out.SampleRate()), Biquad(out.SampleRate())};
    Biquad tilt(out.SampleRate(), FilterKind::LowPass, 4500.0, 0.6);
    const double end = patch.ReleaseAt + patch.Release;
    for (std::size_t i = 0; i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i);
        if (t > end)
        {
            break;
        }
        const double env = Envelope::Adsr(t, patch.Attack, 0.2, 0.8, patch.ReleaseAt, patch.Release);
        // The jitter noise is low-passed so it wanders like a strained voice, not a hiss.
        const double jitter = wobble.Process(noise.White()) * 6.0 * patch.Jitter;
        const double hz = Interpolate(patch.PitchTimes, patch.PitchHz, t) *
                          (1.0 + patch.VibratoDepth * vibrato.Next(patch.VibratoHz) + jitter);
        const double source = glottis.Next(hz) * (1.0 - patch.Breath) + noise.White() * patch.Breath;
        // The vowel change spans the whole cry, release included: with an end of 0.85 s it is
        // halfway at 0.425 s.
        const double morph = std::clamp(t / end, 0.0, 1.0);
        double voiced = 0.0;
        for (int f = 0; f < 3; ++f)
        {
            const Formant& a = patch.StartVowel[f];
            const Formant& b = patch.EndVowel[f];
            const double fHz = a.Hz + (b.Hz - a.Hz) * morph;
            const double bw = a.Bandwidth + (b.Bandwidth - a.Bandwidth) * morph;
            const double gain = a.Gain + (b.Gain - a.Gain) * morph;
            // Q is centre over bandwidth, so 700 Hz with 100 Hz gives 7; the bandwidth must not be
            // zero. The three formants filter the same source side by side and are summed.
            formants[f].Set(FilterKind::BandPass, fHz, fHz / bw);
            voiced += formants[f].Process(static_cast<float>(source)) * gain;
        }
        out[i] += static_cast<float>(tilt.Process(static_cast<float>(voiced)) * env * patch.Level);
    }
}
} // namespace Tools::SoundGen
