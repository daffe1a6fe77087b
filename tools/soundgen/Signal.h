#pragma once

#include <cstddef>
#include <vector>

namespace Tools::SoundGen
{
// A mono run of float samples at one sample rate: what every recipe builds, mixes and hands on.
// Owns its samples; plain value type.
class Signal
{
  public:
    Signal(int sampleRate, double seconds);

    int SampleRate() const { return m_SampleRate; }
    std::size_t Length() const { return m_Samples.size(); }
    double Duration() const { return static_cast<double>(m_Samples.size()) / m_SampleRate; }
    double TimeAt(std::size_t index) const { return static_cast<double>(index) / m_SampleRate; }

    float& operator[](std::size_t index) { return m_Samples[index]; }
    float operator[](std::size_t index) const { return m_Samples[index]; }
    const std::vector<float>& Samples() const { return m_Samples; }

    // Adds `other` (same rate) starting at `atSeconds`; what runs past the end is dropped, or
    // wraps round to the start when `wrap` is set (for loops that must join seamlessly).
    void Mix(const Signal& other, double atSeconds, float gain = 1.0f, bool wrap = false);
    void Scale(float gain);
    float Peak() const;
    // Scales so the loudest sample is `target` (0..1); silence stays silence.
    void NormalisePeak(float target);
    // Short ramps so that a clip neither starts nor ends on a step.
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // Soft saturation, gain-compensated so that a full-scale input stays full scale.
    void Saturate(float drive);

  private:
    int m_SampleRate;
    std::vector<float> m_Samples;
};
} // namespace Tools::SoundGen
