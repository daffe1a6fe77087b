#pragma once

#include "tools/soundgen/Biquad.h"
#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/Signal.h"

#include <cstdint>
#include <vector>

namespace Tools::SoundGen
{
// Building blocks of the effect recipes. Each patch is one layer of a sound; every time is in
// seconds from the start of the clip (`Delay` shifts the layer), every level is linear gain.

// A pitched oscillator with an exponential pitch glide and an attack/decay envelope.
struct TonePatch
{
    Waveform Wave = Waveform::Sine;
    double StartHz = 440.0;
    double EndHz = 440.0;
    double Glide = 0.1; // time to go from StartHz to EndHz
    double Attack = 0.002;
    double Decay = 0.1; // exponential time constant after the attack
    double Level = 1.0;
    double Delay = 0.0;
    double VibratoHz = 0.0;
    double VibratoDepth = 0.0; // fraction of the pitch
    double LowPassHz = 0.0;    // 0: unfiltered
    double PulseWidth = 0.5;   // square only
};

// Filtered white noise whose filter frequency glides like a tone's pitch.
struct NoisePatch
{
    FilterKind Filter = FilterKind::LowPass;
    double StartHz = 2000.0;
    double EndHz = 2000.0;
    double Glide = 0.1;
    double Q = 0.707;
    double Attack = 0.001;
    double Decay = 0.05;
    double Level = 1.0;
    double Delay = 0.0;
    std::uint32_t Seed = 1;
};

// Noise shaped by a smooth swell instead of a hit: wind, whooshes, breath.
struct SweepPatch
{
    FilterKind Filter = FilterKind::BandPass;
    double LowHz = 400.0;   // filter at the start and the end
    double PeakHz = 3000.0; // filter at the top of the swell
    double Q = 2.0;
    double Rise = 0.2;
    double Fall = 0.3;
    double Level = 1.0;
    double Delay = 0.0;
    std::uint32_t Seed = 1;
};

// Inharmonic partials of struck metal; one decay and level per partial.
struct RingPatch
{
    std::vector<double> Hz;
    std::vector<double> Decays;
    std::vector<double> Levels;
    double Level = 1.0;
    double Delay = 0.0;
    double Detune = 0.0; // slow beating between partial pairs, in Hz
};

// Two-operator FM: a sine modulator at CarrierHz * Ratio; the index falls from IndexStart to
// IndexEnd over IndexTime, so the sound starts bright and mellows.
struct FmPatch
{
    double CarrierHz = 440.0;
    double EndHz = 0.0; // 0: no pitch glide
    double Glide = 0.1;
    double Ratio = 2.0;
    double IndexStart = 3.0;
    double IndexEnd = 0.5;
    double IndexTime = 0.2;
    double Attack = 0.002;
    double Decay = 0.2;
    double Level = 1.0;
    double Delay = 0.0;
};

// Sparse random clicks: sparks, debris, electric crackle. Density falls off exponentially.
struct CracklePatch
{
    double Start = 0.0;
    double End = 1.0;
    double ClicksPerSecond = 60.0;
    double DensityDecay = 0.5; // time constant of the click rate
    double ClickDecay = 0.002;
    double HighPassHz = 1500.0;
    double Level = 0.5;
    std::uint32_t Seed = 1;
};

// One formant of a voice: a band-pass resonance.
struct Formant
{
    double Hz = 700.0;
    double Bandwidth = 100.0;
    double Gain = 1.0;
};

// A vocal cry: a buzzing glottal source with a pitch contour, through three formants that move
// from one vowel to another.
struct CryPatch
{
    std::vector<double> PitchTimes; // seconds
    std::vector<double> PitchHz;    // pitch at each time, linear in between
    double VibratoHz = 5.5;
    double VibratoDepth = 0.02;
    double Jitter = 0.01; // random pitch wobble, fraction
    Formant StartVowel[3];
    Formant EndVowel[3];
    double Breath = 0.15; // noise mixed into the source
    double Attack = 0.03;
    double ReleaseAt = 0.6;
    double Release = 0.25;
    double Level = 1.0;
    std::uint32_t Seed = 1;
};

// Renders the patches above into a signal. Stateless.
struct Voices
{
    static void Add(Signal& out, const TonePatch& patch);
    static void Add(Signal& out, const NoisePatch& patch);
    static void Add(Signal& out, const SweepPatch& patch);
    static void Add(Signal& out, const RingPatch& patch);
    static void Add(Signal& out, const FmPatch& patch);
    static void Add(Signal& out, const CracklePatch& patch);
    static void Add(Signal& out, const CryPatch& patch);
};
} // namespace Tools::SoundGen
