/*
 * Holds the score, sounds and mix levels of two music loops as plain values with defaults, and
 * declares the functions that render them. The number of entries in Bars sets the loop length, and
 * those chords feed the pads, bass and arpeggio alike. Score positions are in beats and follow
 * Bpm, whereas envelope and echo times are in seconds and stay put, so a new tempo calls for
 * retuning them. Levels are gains for single placed notes, so parts with many voices at once carry
 * small numbers.
 */
#pragma once

#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/MusicTrack.h"

#include <vector>

namespace Tools::SoundGen
{
// Both tracks are built at this rate and the instruments are given the track's own, so notes and
// track agree.
constexpr int MusicRate = 44100;
// Peak level handed to the mixdown, about 1 dB below 1.0.
constexpr float MusicPeak = 0.89f;

// One bar of harmony: the bass root and the chord tones above it (MIDI note numbers).
struct BarChord
{
    int Root = 45;
    // Order matters because arpeggio patterns pick tones by index, counted from 0. The list needs
    // at least one tone.
    std::vector<int> Tones;
};

// A note of a melody line: start beat, length in beats, MIDI note.
struct MelodyNote
{
    // Counted from the start of the loop, not of the bar, so 4 is the first beat of the second
    // bar.
    double Beat = 0.0;
    double Beats = 1.0;
    int Note = 69;
};

// Menu: calm and wide. Slow chords in A minor, a soft bell arpeggio through a wide echo, a
// singing lead and a quiet pulse; 12 bars of 4 at 80 BPM = 36 s.
struct MenuMusicParams
{
    // One beat lasts 0.75 s at this tempo. Delay.Seconds below is matched to it by hand.
    double Bpm = 80.0;
    // Two bars per chord: Am9, Fmaj9, Cmaj7, G6/9, Dm9, E7sus4 -> E7 (leads back to Am).
    std::vector<BarChord> Bars = {
        {45, {57, 60, 64, 67, 71}}, {45, {57, 60, 64, 67, 71}}, {41, {53, 57, 60, 64, 67}},
        {41, {53, 57, 60, 64, 67}}, {48, {55, 60, 64, 67, 71}}, {48, {55, 60, 64, 67, 71}},
        {43, {55, 59, 62, 64, 69}}, {43, {55, 59, 62, 64, 69}}, {38, {53, 57, 60, 62, 64}},
        {38, {53, 57, 60, 62, 64}}, {40, {52, 57, 59, 62, 64}}, {40, {52, 56, 59, 62, 64}},
    };
    // Each note begins where the one before ends. The first bar has no melody, and the last note
    // ends at beat 47 of 48, which leaves 0.75 s for the lead's release of 0.7 s before the loop
    // comes round.
    std::vector<MelodyNote> Melody = {
        {4, 2, 76},  {6, 1, 74},  {7, 1, 72},  {8, 3, 69},  {11, 1, 67}, {12, 2, 69}, {14, 2, 72},
        {16, 3, 76}, {19, 1, 74}, {20, 2, 76}, {22, 2, 79}, {24, 4, 74}, {28, 2, 71}, {30, 2, 69},
        {32, 2, 69}, {34, 2, 72}, {36, 3, 74}, {39, 1, 76}, {40, 2, 74}, {42, 2, 72}, {44, 3, 71},
    };
    // One filter sweep takes about 11 s and moves the cutoff between 780 and 1820 Hz.
    PadPatch Pad{.Attack = 1.4, .Release = 2.2, .CutoffHz = 1300, .CutoffLfoHz = 0.09, .CutoffLfoDepth = 0.4};
    double PadDetuneCents = 9.0;
    // Applies to each voice: five chord tones with three voices each sound together, fifteen in
    // all.
    float PadLevel = 0.055f;
    // CarrierHz is left out because it is set for each note. The decay of 0.55 s makes a note 3.85
    // s long, so with steps of 0.375 s about ten of them overlap.
    FmPatch Bell{.Ratio = 3.0,
                 .IndexStart = 1.6,
                 .IndexEnd = 0.3,
                 .IndexTime = 0.3,
                 .Attack = 0.003,
                 .Decay = 0.55,
                 .Level = 1.0};
    // Arpeggio steps through the chord tones, an octave up; -1 is a rest.
    std::vector<int> ArpPattern = {0, 2, 4, 3, 1, 3, 2, 4};
    float ArpLevel = 0.16f;
    LeadPatch Lead{.Attack = 0.12, .Release = 0.7, .VibratoHz = 4.8, .VibratoDepth = 0.007};
    float LeadLevel = 0.2f;
    BassPatch Bass{.Wave = Waveform::Triangle,
                   .Attack = 0.06,
                   .Decay = 1.5,
                   .Sustain = 0.7,
                   .Release = 0.6,
                   .CutoffHz = 500,
                   .CutoffPeakHz = 900,
                   .CutoffDecay = 0.3,
                   .Q = 0.7,
                   .SubLevel = 0.5};
    float BassLevel = 0.33f;
    DrumPatch Pulse{
        .Length = 0.5,
        .Body = {.StartHz = 90, .EndHz = 48, .Glide = 0.12, .Attack = 0.004, .Decay = 0.14, .Level = 1.0},
        .Noise = {.StartHz = 500, .EndHz = 200, .Attack = 0.002, .Decay = 0.02, .Level = 0.1}};
    float PulseLevel = 0.2f;
    // A drum always renders both layers, so a body level of 0 is how a patch becomes pure noise.
    // The hats and the crash below do the same.
    DrumPatch Shaker{.Length = 0.12,
                     .Body = {.Level = 0.0},
                     .Noise = {.Filter = FilterKind::BandPass,
                               .StartHz = 7000,
                               .EndHz = 6000,
                               .Q = 1.5,
                               .Attack = 0.012,
                               .Decay = 0.025,
                               .Level = 1.0}};
    float ShakerLevel = 0.07f;
    // Three quarters of a beat at 80 BPM: 0.75 * 0.75 s = 0.5625 s.
    StereoDelayPatch Delay{.Seconds = 0.5625, .Feedback = 0.45, .DampHz = 3000, .Level = 0.55f};
    ReverbPatch Reverb{.RoomSize = 0.86, .DampHz = 3500, .Width = 1.0, .Level = 0.55f};
    float Drive = 1.1f;
};

// City: driving and rhythmic. D minor at 120 BPM, four-on-the-floor kick, backbeat snare,
// sixteenth hats, a pumping bass, off-beat chord stabs and a plucked arpeggio; 16 bars = 32 s.
struct CityMusicParams
{
    double Bpm = 120.0;
    // Dm Bb F C three times, then Gm Bb C A to turn back to Dm.
    std::vector<BarChord> Bars = {
        {38, {62, 65, 69}}, {34, {58, 62, 65}}, {41, {60, 65, 69}}, {36, {60, 64, 67}},
        {38, {62, 65, 69}}, {34, {58, 62, 65}}, {41, {60, 65, 69}}, {36, {60, 64, 67}},
        {38, {62, 65, 69}}, {34, {58, 62, 65}}, {41, {60, 65, 69}}, {36, {60, 64, 67}},
        {43, {62, 67, 70}}, {34, {58, 62, 65}}, {36, {60, 64, 67}}, {45, {61, 64, 69}},
    };
    DrumPatch Kick{
        .Length = 0.35,
        .Body = {.StartHz = 160, .EndHz = 46, .Glide = 0.06, .Attack = 0.001, .Decay = 0.16, .Level = 1.0},
        .Noise = {
            .StartHz = 4000, .EndHz = 1500, .Glide = 0.01, .Attack = 0.0005, .Decay = 0.004, .Level = 0.5}};
    float KickLevel = 0.62f;
    // Serves both the backbeat and the roll at the end of the loop.
    DrumPatch Snare{.Length = 0.3,
                    .Body = {.Wave = Waveform::Triangle,
                             .StartHz = 230,
                             .EndHz = 180,
                             .Glide = 0.04,
                             .Attack = 0.001,
                             .Decay = 0.05,
                             .Level = 0.5},
                    .Noise = {.Filter = FilterKind::BandPass,
                              .StartHz = 3000,
                              .EndHz = 1800,
                              .Glide = 0.1,
                              .Q = 0.6,
                              .Attack = 0.001,
                              .Decay = 0.07,
                              .Level = 1.6}};
    float SnareLevel = 0.36f;
    // Shorter than a sixteenth, which is 0.125 s at 120 BPM, so one closed hat ends before the
    // next step.
    DrumPatch Hat{.Length = 0.08,
                  .Body = {.Level = 0.0},
                  .Noise = {.Filter = FilterKind::HighPass,
                            .StartHz = 8000,
                            .EndHz = 8000,
                            .Attack = 0.0005,
                            .Decay = 0.012,
                            .Level = 1.0}};
    // Replaces the closed hat on step 14, half a beat before the bar ends, so its 0.4 s ring 0.15
    // s into the next bar.
    DrumPatch OpenHat{.Length = 0.4,
                      .Body = {.Level = 0.0},
                      .Noise = {.Filter = FilterKind::HighPass,
                                .StartHz = 7000,
                                .EndHz = 7000,
                                .Attack = 0.001,
                                .Decay = 0.09,
                                .Level = 1.0}};
    // Shared by both hats, which the recipe then scales by step.
    float HatLevel = 0.11f;
    // Two seconds are exactly one bar at 120 BPM.
    DrumPatch Crash{.Length = 2.0,
                    .Body = {.Level = 0.0},
                    .Noise = {.Filter = FilterKind::HighPass,
                              .StartHz = 5000,
                              .EndHz = 3500,
                              .Glide = 1.0,
                              .Attack = 0.001,
                              .Decay = 0.55,
                              .Level = 1.0}};
    float CrashLevel = 0.12f;
    // Sixteenth steps of one bar: 0 the root, 12 the octave, -1 a rest.
    std::vector<int> BassPattern = {0, -1, 0, 12, -1, 0, 12, -1, 0, -1, 0, 12, -1, 0, 12, 0};
    BassPatch Bass{.Wave = Waveform::Saw,
                   .Attack = 0.003,
                   .Decay = 0.08,
                   .Sustain = 0.5,
                   .Release = 0.03,
                   .CutoffHz = 320,
                   .CutoffPeakHz = 2200,
                   .CutoffDecay = 0.06,
                   .Q = 2.0,
                   .SubLevel = 0.7};
    float BassLevel = 0.3f;
    // Seven decays of 0.07 s make a stab 0.49 s long, just under the 0.5 s from one stab to the
    // next, so chords do not run into each other.
    PluckPatch Stab{.Wave = Waveform::Saw,
                    .Decay = 0.07,
                    .CutoffHz = 700,
                    .CutoffPeakHz = 4200,
                    .CutoffDecay = 0.05,
                    .Q = 1.0};
    float StabLevel = 0.09f;
    // These notes last 0.63 s and start 0.125 s apart, so about five overlap, unlike the stabs.
    PluckPatch Arp{.Wave = Waveform::Square,
                   .Decay = 0.09,
                   .CutoffHz = 1200,
                   .CutoffPeakHz = 5200,
                   .CutoffDecay = 0.04,
                   .Q = 1.4,
                   .PulseWidth = 0.3};
    float ArpLevel = 0.075f;
    // Counted from 0, so the arpeggio joins in the fifth bar. A value at or above the bar count
    // leaves it out; a negative one would index outside Bars.
    int ArpFromBar = 4;
    PadPatch Pad{.Attack = 0.3, .Release = 0.4, .CutoffHz = 900, .CutoffLfoHz = 0.25, .CutoffLfoDepth = 0.3};
    // Applies to each of nine voices, three for each of the three tones.
    float PadLevel = 0.035f;
    // Three quarters of a beat again, here 0.75 * 0.5 s.
    StereoDelayPatch Delay{.Seconds = 0.375, .Feedback = 0.3, .DampHz = 3500, .Level = 0.45f};
    ReverbPatch Reverb{.RoomSize = 0.78, .DampHz = 4500, .Width = 0.8, .Level = 0.3f};
    float Drive = 1.3f;
};

StereoSignal MakeMenuMusic(const MenuMusicParams& p);
StereoSignal MakeCityMusic(const CityMusicParams& p);
} // namespace Tools::SoundGen
