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

std::size_t FirstSample(const Signal& out, double delay)
{
    return static_cast<std::size_t>(std::max(0.0, std::floor(delay * out.SampleRate() + 0.5)));
}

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
        if (t < times[i])
        {
            const double k = (t - times[i - 1]) / (times[i] - times[i - 1]);
            return values[i - 1] + (values[i] - values[i - 1]) * k;
        }
    }
    return values[std::min(times.size(), values.size()) - 1];
}
} // namespace

void Voices::Add(Signal& out, const ToneSpec& spec)
{
    Oscillator osc(spec.Wave, out.SampleRate());
    Oscillator vibrato(Waveform::Sine, out.SampleRate());
    Biquad filter(out.SampleRate(), FilterKind::LowPass, spec.LowPassHz > 0.0 ? spec.LowPassHz : 1.0, 0.707);
    for (std::size_t i = FirstSample(out, spec.Delay); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i) - spec.Delay;
        const double env = Envelope::AttackDecay(t, spec.Attack, spec.Decay);
        if (t > spec.Attack && env < Silence)
        {
            break;
        }
        double hz = Envelope::Glide(spec.StartHz, spec.EndHz, t, spec.Glide);
        if (spec.VibratoDepth > 0.0)
        {
            hz *= 1.0 + spec.VibratoDepth * vibrato.Next(spec.VibratoHz);
        }
        float s = osc.Next(hz, 0.0, spec.PulseWidth);
        if (spec.LowPassHz > 0.0)
        {
            s = filter.Process(s);
        }
        out[i] += static_cast<float>(s * env * spec.Level);
    }
}

void Voices::Add(Signal& out, const NoiseSpec& spec)
{
    Noise noise(spec.Seed);
    Biquad filter(out.SampleRate());
    for (std::size_t i = FirstSample(out, spec.Delay); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i) - spec.Delay;
        const double env = Envelope::AttackDecay(t, spec.Attack, spec.Decay);
        if (t > spec.Attack && env < Silence)
        {
            break;
        }
        filter.Set(spec.Filter, Envelope::Glide(spec.StartHz, spec.EndHz, t, spec.Glide), spec.Q);
        out[i] += static_cast<float>(filter.Process(noise.White()) * env * spec.Level);
    }
}

void Voices::Add(Signal& out, const SweepSpec& spec)
{
    Noise noise(spec.Seed);
    Biquad filter(out.SampleRate());
    for (std::size_t i = FirstSample(out, spec.Delay); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i) - spec.Delay;
        if (t > spec.Rise + spec.Fall)
        {
            break;
        }
        const double env = Envelope::Swell(t, spec.Rise, spec.Fall);
        const double hz = spec.LowHz * StableMath::Pow(spec.PeakHz / spec.LowHz, env);
        filter.Set(spec.Filter, hz, spec.Q);
        out[i] += static_cast<float>(filter.Process(noise.White()) * env * spec.Level);
    }
}

void Voices::Add(Signal& out, const RingSpec& spec)
{
    const std::size_t count = std::min({spec.Hz.size(), spec.Decays.size(), spec.Levels.size()});
    for (std::size_t p = 0; p < count; ++p)
    {
        // Odd partials drift apart a little, as a real plate's modes do.
        const double beat = (p % 2 == 1) ? spec.Detune : 0.0;
        Oscillator a(Waveform::Sine, out.SampleRate(), 0.13 * static_cast<double>(p));
        Oscillator b(Waveform::Sine, out.SampleRate(), 0.29 * static_cast<double>(p));
        for (std::size_t i = FirstSample(out, spec.Delay); i < out.Length(); ++i)
        {
            const double t = out.TimeAt(i) - spec.Delay;
            const double env = Envelope::AttackDecay(t, 0.0005, spec.Decays[p]);
            if (t > 0.001 && env < Silence)
            {
                break;
            }
            double s = a.Next(spec.Hz[p]);
            if (beat > 0.0)
            {
                s = 0.5 * (s + b.Next(spec.Hz[p] + beat));
            }
            out[i] += static_cast<float>(s * env * spec.Levels[p] * spec.Level);
        }
    }
}

void Voices::Add(Signal& out, const FmSpec& spec)
{
    Oscillator carrier(Waveform::Sine, out.SampleRate());
    Oscillator modulator(Waveform::Sine, out.SampleRate());
    for (std::size_t i = FirstSample(out, spec.Delay); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i) - spec.Delay;
        const double env = Envelope::AttackDecay(t, spec.Attack, spec.Decay);
        if (t > spec.Attack && env < Silence)
        {
            break;
        }
        const double hz =
            spec.EndHz > 0.0 ? Envelope::Glide(spec.CarrierHz, spec.EndHz, t, spec.Glide) : spec.CarrierHz;
        const double k = std::clamp(t / spec.IndexTime, 0.0, 1.0);
        const double index = spec.IndexStart + (spec.IndexEnd - spec.IndexStart) * k;
        const double mod = modulator.Next(hz * spec.Ratio) * index / StableMath::TwoPi;
        out[i] += static_cast<float>(carrier.Next(hz, mod) * env * spec.Level);
    }
}

void Voices::Add(Signal& out, const CrackleSpec& spec)
{
    Noise noise(spec.Seed);
    Signal clicks(out.SampleRate(), out.Duration());
    const double rate = out.SampleRate();
    for (std::size_t i = FirstSample(out, spec.Start); i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i);
        if (t > spec.End)
        {
            break;
        }
        const double density = spec.ClicksPerSecond * StableMath::Exp(-(t - spec.Start) / spec.DensityDecay);
        if (noise.Uniform() < density / rate)
        {
            const double amp = noise.Range(0.3, 1.0) * (noise.Uniform() < 0.5 ? -1.0 : 1.0);
            const auto len = static_cast<std::size_t>(spec.ClickDecay * 6.0 * rate);
            for (std::size_t j = 0; j < len && i + j < clicks.Length(); ++j)
            {
                const double e = StableMath::Exp(-static_cast<double>(j) / (spec.ClickDecay * rate));
                clicks[i + j] += static_cast<float>(amp * e * noise.White());
            }
        }
    }
    Biquad filter(out.SampleRate(), FilterKind::HighPass, spec.HighPassHz, 0.707);
    for (std::size_t i = 0; i < out.Length(); ++i)
    {
        out[i] += filter.Process(clicks[i]) * static_cast<float>(spec.Level);
    }
}

void Voices::Add(Signal& out, const CrySpec& spec)
{
    Noise noise(spec.Seed);
    Oscillator glottis(Waveform::Saw, out.SampleRate());
    Oscillator vibrato(Waveform::Sine, out.SampleRate());
    Biquad wobble(out.SampleRate(), FilterKind::LowPass, 8.0, 0.707);
    Biquad formants[3] = {Biquad(out.SampleRate()), Biquad(out.SampleRate()), Biquad(out.SampleRate())};
    Biquad tilt(out.SampleRate(), FilterKind::LowPass, 4500.0, 0.6);
    const double end = spec.ReleaseAt + spec.Release;
    for (std::size_t i = 0; i < out.Length(); ++i)
    {
        const double t = out.TimeAt(i);
        if (t > end)
        {
            break;
        }
        const double env = Envelope::Adsr(t, spec.Attack, 0.2, 0.8, spec.ReleaseAt, spec.Release);
        // The jitter noise is low-passed so it wanders like a strained voice, not a hiss.
        const double jitter = wobble.Process(noise.White()) * 6.0 * spec.Jitter;
        const double hz = Interpolate(spec.PitchTimes, spec.PitchHz, t) *
                          (1.0 + spec.VibratoDepth * vibrato.Next(spec.VibratoHz) + jitter);
        const double source = glottis.Next(hz) * (1.0 - spec.Breath) + noise.White() * spec.Breath;
        const double morph = std::clamp(t / end, 0.0, 1.0);
        double voiced = 0.0;
        for (int f = 0; f < 3; ++f)
        {
            const Formant& a = spec.StartVowel[f];
            const Formant& b = spec.EndVowel[f];
            const double fHz = a.Hz + (b.Hz - a.Hz) * morph;
            const double bw = a.Bandwidth + (b.Bandwidth - a.Bandwidth) * morph;
            const double gain = a.Gain + (b.Gain - a.Gain) * morph;
            formants[f].Set(FilterKind::BandPass, fHz, fHz / bw);
            voiced += formants[f].Process(static_cast<float>(source)) * gain;
        }
        out[i] += static_cast<float>(tilt.Process(static_cast<float>(voiced)) * env * spec.Level);
    }
}
} // namespace Tools::SoundGen
