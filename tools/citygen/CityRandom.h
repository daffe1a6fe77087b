#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace Tools::CityGen
{
// The generator's random numbers: PCG32, with one stream per purpose ("streets", "block 3 5", ...)
// derived from the city seed. Separate streams keep a change in one place of the city from
// reshuffling the rest. Only integer arithmetic and exact power-of-two scaling, so every compiler and
// build type draws the same numbers.
class CityRandom
{
  public:
    CityRandom(std::uint64_t seed, std::string_view purpose, std::uint64_t a = 0, std::uint64_t b = 0)
    {
        std::uint64_t key = 14695981039346656037ull;
        for (char c : purpose)
        {
            key = (key ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        key = Mix(key ^ Mix(seed + 0x9E3779B97F4A7C15ull));
        key = Mix(key ^ Mix(a + 0x632BE59BD9B4E019ull));
        key = Mix(key ^ Mix(b + 0x85157AF5ull));
        m_Increment = (key << 1u) | 1u;
        m_State = 0;
        NextU32();
        m_State += Mix(key + seed);
        NextU32();
    }

    std::uint32_t NextU32()
    {
        const std::uint64_t old = m_State;
        m_State = old * 6364136223846793005ull + m_Increment;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
    }

    // A whole number from lo to hi, both included, without modulo bias.
    int Range(int lo, int hi)
    {
        if (hi <= lo)
        {
            return lo;
        }
        const std::uint32_t span = static_cast<std::uint32_t>(hi - lo) + 1u;
        const std::uint32_t limit = (0xFFFFFFFFu / span) * span;
        std::uint32_t r = NextU32();
        while (r >= limit)
        {
            r = NextU32();
        }
        return lo + static_cast<int>(r % span);
    }

    // In [0, 1).
    double Unit() { return static_cast<double>(NextU32()) / 4294967296.0; }
    bool Chance(double probability) { return Unit() < probability; }
    // A multiple of `step` from lo to hi (both rounded to the step grid).
    double Stepped(double lo, double hi, double step)
    {
        const int a = static_cast<int>(std::floor(lo / step + 0.5));
        const int b = static_cast<int>(std::floor(hi / step + 0.5));
        return Range(a, b) * step;
    }

  private:
    static std::uint64_t Mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30u)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27u)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31u);
    }

    std::uint64_t m_State = 0;
    std::uint64_t m_Increment = 1;
};
} // namespace Tools::CityGen
