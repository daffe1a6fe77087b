#pragma once

#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/Signal.h"
#include "tools/soundgen/Voices.h"

#include <cstdint>

namespace Tools::SoundGen
{
// Sustained chord voice: one detuned saw through a slowly breathing low-pass.
struct PadPatch
{
    double Attack = 1.2;
    double Release = 1.8;
    double CutoffHz = 1400.0;
    double CutoffLfoHz = 0.11;
    double CutoffLfoDepth = 0.35; // fraction of the cutoff
    double Q = 0.9;
    Waveform Wave = Waveform::Saw;
};

// Plucked note: bright at the hit, the filter closing as it decays.
struct PluckPatch
{
    Waveform Wave = Waveform::Saw;
    double Decay = 0.25;
    double CutoffHz = 900.0;      // resting cutoff
    double CutoffPeakHz = 5000.0; // cutoff at the hit
    double CutoffDecay = 0.08;
    double Q = 1.2;
    double PulseWidth = 0.5;
};

// Bass note: a saw or square with a sine an octave down, filter envelope, held for its length.
struct BassPatch
{
    Waveform Wave = Waveform::Saw;
    double Attack = 0.004;
    double Decay = 0.15;
    double Sustain = 0.6;
    double Release = 0.05;
    double CutoffHz = 380.0;
    double CutoffPeakHz = 1800.0;
    double CutoffDecay = 0.09;
    double Q = 1.4;
    double SubLevel = 0.6;
};

// Soft singing lead: sine and triangle, vibrato fading in.
struct LeadPatch
{
    double Attack = 0.08;
    double Release = 0.5;
    double VibratoHz = 5.0;
    double VibratoDepth = 0.006;
    double VibratoDelay = 0.35;
    double CutoffHz = 2600.0;
};

// A drum hit: a pitched body and a noise layer.
struct DrumPatch
{
    double Length = 0.3;
    TonePatch Body;
    NoisePatch Noise;
};

// Renders single notes for the music composers. Stateless; each note is a fresh mono signal.
struct Instruments
{
    static Signal Pad(int rate, double hz, double seconds, const PadPatch& patch, double startPhase);
    static Signal Pluck(int rate, double hz, const PluckPatch& patch);
    static Signal Bass(int rate, double hz, double seconds, const BassPatch& patch);
    static Signal Lead(int rate, double hz, double seconds, const LeadPatch& patch);
    static Signal Bell(int rate, double hz, const FmPatch& shape);
    static Signal Drum(int rate, const DrumPatch& patch, std::uint32_t seed);
};
} // namespace Tools::SoundGen
