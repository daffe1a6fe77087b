/*
 * Holds a mono buffer whose length is fixed at construction and edits it in place. Mix adds into
 * existing samples without limiting them, so sums may pass full scale; NormalisePeak then measures
 * the peak and rescales to a chosen level.
 */
#include "tools/soundgen/Signal.h"

#include "tools/common/StableMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tools::SoundGen
{
// Rounds to the nearest sample and turns a negative length into an empty signal: 0.25 s at 22050
// Hz is 5512.5, so 5513 zeroed samples.
Signal::Signal(int sampleRate, double seconds)
    : m_SampleRate(sampleRate),
      m_Samples(static_cast<std::size_t>(std::max(0.0, std::floor(seconds * sampleRate + 0.5))), 0.0f)
{
}

void Signal::Mix(const Signal& other, double atSeconds, float gain, bool wrap)
{
    // With `wrap` set, an empty signal would make the modulo below divide by zero.
    if (m_Samples.empty())
    {
        return;
    }
    const auto length = static_cast<std::int64_t>(m_Samples.size());
    const auto start = static_cast<std::int64_t>(std::floor(atSeconds * m_SampleRate + 0.5));
    for (std::size_t i = 0; i < other.Length(); ++i)
    {
        std::int64_t at = start + static_cast<std::int64_t>(i);
        if (wrap)
        {
            // The remainder keeps a negative sign: with length 100, -3 stays -3 and needs the
            // length added to reach 97.
            at %= length;
            if (at < 0)
            {
                at += length;
            }
        }
        else if (at < 0 || at >= length)
        {
            continue;
        }
        m_Samples[static_cast<std::size_t>(at)] += other[i] * gain;
    }
}

void Signal::Scale(float gain)
{
    for (float& s : m_Samples)
    {
        s *= gain;
    }
}

float Signal::Peak() const
{
    float peak = 0.0f;
    for (float s : m_Samples)
    {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

void Signal::NormalisePeak(float target)
{
    const float peak = Peak();
    if (peak > 0.0f)
    {
        Scale(target / peak);
    }
}

void Signal::FadeIn(double seconds)
{
    const auto n = std::min(m_Samples.size(), static_cast<std::size_t>(seconds * m_SampleRate));
    for (std::size_t i = 0; i < n; ++i)
    {
        m_Samples[i] *= static_cast<float>(i) / static_cast<float>(n);
    }
}

void Signal::FadeOut(double seconds)
{
    const auto n = std::min(m_Samples.size(), static_cast<std::size_t>(seconds * m_SampleRate));
    const std::size_t first = m_Samples.size() - n;
    for (std::size_t i = 0; i < n; ++i)
    {
        // For n = 4 the gains are 0.75, 0.5, 0.25 and 0, so the clip ends on exact silence.
        m_Samples[first + i] *= static_cast<float>(n - i - 1) / static_cast<float>(n);
    }
}

void Signal::Saturate(float drive)
{
    if (drive <= 0.0f)
    {
        return;
    }
    // Dividing by tanh(drive) keeps 1 at 1; with drive 2, an input of 0.5 rises to about 0.79.
    const double norm = StableMath::Tanh(drive);
    for (float& s : m_Samples)
    {
        s = static_cast<float>(StableMath::Tanh(s * drive) / norm);
    }
}
} // namespace Tools::SoundGen
