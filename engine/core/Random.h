#pragma once

#include <cstdint>
#include <random>

namespace Engine
{
// The one random source of a run. Owned by the Application; seeded once so that a run with the same
// seed and inputs is the same run. The mapping from raw bits to ranges is our own, so sequences are
// the same on every standard library.
class Random
{
  public:
    explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }

    void SetSeed(std::uint64_t seed);
    std::uint64_t Seed() const { return m_Seed; }

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A real number in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A real number in [0, 1].
    float Value();

  private:
    std::uint64_t m_Seed = 1;
    std::mt19937_64 m_Engine;
};
} // namespace Engine
