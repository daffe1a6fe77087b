#pragma once

#include "tools/soundgen/Signal.h"

#include <vector>

namespace Tools::SoundGen
{
// Where a placed note goes: its level, stereo position and how much of it feeds the echo and
// the room; `Ducked` notes dip under the kick drum.
struct Route
{
    float Gain = 1.0f;
    float Pan = 0.0f; // -1 left .. 1 right, equal-power
    float DelaySend = 0.0f;
    float ReverbSend = 0.0f;
    bool Ducked = false;
};

struct StereoDelayPatch
{
    double Seconds = 0.375;
    double Feedback = 0.35; // each echo crosses to the other side
    double DampHz = 3500.0; // echoes darken as they repeat
    float Level = 0.5f;
};

struct ReverbPatch
{
    double RoomSize = 0.84; // comb feedback; larger rings longer
    double DampHz = 4000.0;
    double Width = 1.0; // 0: mono tail, 1: fully decorrelated sides
    float Level = 0.4f;
};

struct StereoSignal
{
    Signal Left;
    Signal Right;
};

// A music loop being composed: a fixed number of bars at a tempo, onto which notes are placed by
// beat. Everything wraps round the loop end, and the echo and room run round the loop until they
// settle, so the finished loop joins its own start without a click. Owns its buses.
class MusicTrack
{
  public:
    MusicTrack(int sampleRate, double bpm, int beatsPerBar, int bars);

    int SampleRate() const { return m_SampleRate; }
    double BeatSeconds() const { return 60.0 / m_Bpm; }
    int Beats() const { return m_BeatsPerBar * m_Bars; }
    int BeatsPerBar() const { return m_BeatsPerBar; }
    double Seconds() const { return Beats() * BeatSeconds(); }

    // Adds a mono note starting at `beat` (0 = loop start).
    void Place(const Signal& note, double beat, const Route& route);
    // A dip of the ducked buses at `beat` (a kick): down by `depth`, back over `release` seconds.
    void Duck(double beat, double depth, double release);

    StereoSignal Mixdown(const StereoDelayPatch& delay, const ReverbPatch& reverb, float drive,
                         float peak) const;

  private:
    int m_SampleRate;
    double m_Bpm;
    int m_BeatsPerBar;
    int m_Bars;
    StereoSignal m_Dry;
    StereoSignal m_DuckedDry;
    StereoSignal m_DelaySend;
    StereoSignal m_ReverbSend;
    Signal m_DuckGain;
};
} // namespace Tools::SoundGen
