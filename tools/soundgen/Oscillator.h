#pragma once

#include "tools/common/StableMath.h"

namespace Tools::SoundGen
{
enum class Waveform
{
    Sine,
    Triangle,
    Saw,
    Square
};

// A phase-accumulating oscillator; saw and square are band-limited with polyBLEP corrections so
// that pitch sweeps do not alias into hiss. One per voice; call Next once per sample.
class Oscillator
{
  public:
    Oscillator(Waveform wave, int sampleRate, double startPhase = 0.0)
        : m_Wave(wave), m_SampleRate(sampleRate), m_Phase(startPhase)
    {
    }

    // One sample at `frequencyHz`; `phaseOffset` (in cycles) is the FM input; `pulseWidth` shapes
    // the square. Returns -1..1.
    float Next(double frequencyHz, double phaseOffset = 0.0, double pulseWidth = 0.5)
    {
        const double step = frequencyHz / m_SampleRate;
        double phase = m_Phase + phaseOffset;
        phase -= static_cast<double>(static_cast<long long>(phase));
        if (phase < 0.0)
        {
            phase += 1.0;
        }
        double value = 0.0;
        switch (m_Wave)
        {
        case Waveform::Sine:
            value = StableMath::Sin(StableMath::TwoPi * phase);
            break;
        case Waveform::Triangle:
            value = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
            break;
        case Waveform::Saw:
            value = 2.0 * phase - 1.0 - Blep(phase, step);
            break;
        case Waveform::Square:
        {
            value = phase < pulseWidth ? 1.0 : -1.0;
            value += Blep(phase, step);
            double falling = phase - pulseWidth;
            if (falling < 0.0)
            {
                falling += 1.0;
            }
            value -= Blep(falling, step);
            break;
        }
        }
        m_Phase += step;
        m_Phase -= static_cast<double>(static_cast<long long>(m_Phase));
        return static_cast<float>(value);
    }

  private:
    static double Blep(double t, double dt)
    {
        if (dt <= 0.0)
        {
            return 0.0;
        }
        if (t < dt)
        {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt)
        {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    Waveform m_Wave;
    int m_SampleRate;
    double m_Phase;
};
} // namespace Tools::SoundGen
