#pragma once

namespace Tools::SoundGen
{
enum class FilterKind
{
    LowPass,
    HighPass,
    BandPass, // constant 0 dB peak gain
    Peak
};

// Second-order IIR filter (the audio-EQ cookbook forms). Coefficients may be changed every
// sample for sweeps; the state carries over so a sweep does not click.
class Biquad
{
  public:
    explicit Biquad(int sampleRate) : m_SampleRate(sampleRate) {}
    Biquad(int sampleRate, FilterKind kind, double frequencyHz, double q, double gainDb = 0.0)
        : m_SampleRate(sampleRate)
    {
        Set(kind, frequencyHz, q, gainDb);
    }

    void Set(FilterKind kind, double frequencyHz, double q, double gainDb = 0.0);
    float Process(float x)
    {
        const double y = m_B0 * x + m_B1 * m_X1 + m_B2 * m_X2 - m_A1 * m_Y1 - m_A2 * m_Y2;
        m_X2 = m_X1;
        m_X1 = x;
        m_Y2 = m_Y1;
        m_Y1 = y;
        return static_cast<float>(y);
    }
    void Reset() { m_X1 = m_X2 = m_Y1 = m_Y2 = 0.0; }

  private:
    int m_SampleRate;
    double m_B0 = 1.0, m_B1 = 0.0, m_B2 = 0.0, m_A1 = 0.0, m_A2 = 0.0;
    double m_X1 = 0.0, m_X2 = 0.0, m_Y1 = 0.0, m_Y2 = 0.0;
};
} // namespace Tools::SoundGen
