#include "engine/core/Random.h"

namespace Engine
{
void Random::SetSeed(std::uint64_t seed)
{
    m_Seed = seed;
    m_Engine.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // 64 random bits over a 32-bit span: the bias is far below anything a player could see.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(m_Engine() % span));
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value()
{
    constexpr std::uint64_t mask = (1ull << 24) - 1;
    return static_cast<float>(m_Engine() & mask) / static_cast<float>(mask);
}
} // namespace Engine
