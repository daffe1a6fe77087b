/*
 * Turns a filter kind, frequency, Q and gain into the five coefficients that Process applies to
 * each sample. Only coefficients are written here, so a call between two samples leaves the
 * remembered input and output alone.
 */
#include "tools/soundgen/Biquad.h"

#include "tools/common/StableMath.h"

#include <algorithm>

namespace Tools::SoundGen
{
void Biquad::Set(FilterKind kind, double frequencyHz, double q, double gainDb)
{
    // At 22050 Hz the upper limit is 9922.5 Hz, below half the rate, which keeps the sine and so
    // alpha above zero.
    const double hz = std::clamp(frequencyHz, 10.0, 0.45 * m_SampleRate);
    q = std::max(q, 0.05);
    const double w = StableMath::TwoPi * hz / m_SampleRate;
    const double cosW = StableMath::Cos(w);
    const double alpha = StableMath::Sin(w) / (2.0 * q);
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
    switch (kind)
    {
    case FilterKind::LowPass:
        b0 = (1.0 - cosW) / 2.0;
        b1 = 1.0 - cosW;
        b2 = b0;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha;
        break;
    case FilterKind::HighPass:
        b0 = (1.0 + cosW) / 2.0;
        b1 = -(1.0 + cosW);
        b2 = b0;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha;
        break;
    case FilterKind::BandPass:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        a0 = 1.0 + alpha;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha;
        break;
    case FilterKind::Peak:
    {
        // The centre gain is a squared, hence 40 and not 20: 6 dB gives about 1.41, squared about
        // 2.
        const double a = StableMath::Pow(10.0, gainDb / 40.0);
        b0 = 1.0 + alpha * a;
        b1 = -2.0 * cosW;
        b2 = 1.0 - alpha * a;
        a0 = 1.0 + alpha / a;
        a1 = -2.0 * cosW;
        a2 = 1.0 - alpha / a;
        break;
    }
    }
    // Dividing by a0 here spares Process the division.
    m_B0 = b0 / a0;
    m_B1 = b1 / a0;
    m_B2 = b2 / a0;
    m_A1 = a1 / a0;
    m_A2 = a2 / a0;
}
} // namespace Tools::SoundGen
