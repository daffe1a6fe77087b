#pragma once

#include <cstdint>

namespace Tools::SoundGen
{
// Seeded white noise and uniform numbers (xorshift32). Every recipe owns one with its own fixed
// seed, so a sound never changes because another one was edited.
class Noise
{
  public:
    explicit Noise(std::uint32_t seed) : m_State(seed == 0 ? 0x9e3779b9u : seed) {}

    std::uint32_t NextBits()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }

    // 0 <= x < 1
    double Uniform() { return static_cast<double>(NextBits() >> 8) / 16777216.0; }
    double Range(double low, double high) { return low + (high - low) * Uniform(); }
    // -1..1
    float White() { return static_cast<float>(2.0 * Uniform() - 1.0); }

  private:
    std::uint32_t m_State;
};
} // namespace Tools::SoundGen
