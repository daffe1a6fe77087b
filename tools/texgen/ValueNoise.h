#pragma once

#include <cmath>
#include <cstdint>

namespace Tools::TexGen
{
// Smooth pseudo-random noise from an integer hash: the same value for the same position and
// seed, with no state. `period` (in lattice cells) makes it tile, for textures that repeat.
struct ValueNoise
{
    static std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed)
    {
        std::uint32_t h = seed * 0x9e3779b1u ^ static_cast<std::uint32_t>(x) * 0x85ebca6bu ^
                          static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
        h ^= h >> 16;
        h *= 0x7feb352du;
        h ^= h >> 15;
        h *= 0x846ca68bu;
        h ^= h >> 16;
        return h;
    }

    // 0..1 for one lattice point.
    static float Cell(std::int32_t x, std::int32_t y, std::uint32_t seed)
    {
        return static_cast<float>(Hash(x, y, seed) >> 8) / 16777215.0f;
    }

    // 0..1, smooth between lattice points at integer coordinates.
    static float Smooth(float x, float y, std::uint32_t seed, std::int32_t period = 0)
    {
        return Smooth(x, y, seed, period, period);
    }

    // As above with separate tiling periods across and down.
    static float Smooth(float x, float y, std::uint32_t seed, std::int32_t periodX, std::int32_t periodY)
    {
        const float fx = std::floor(x);
        const float fy = std::floor(y);
        auto x0 = static_cast<std::int32_t>(fx);
        auto y0 = static_cast<std::int32_t>(fy);
        std::int32_t x1 = x0 + 1;
        std::int32_t y1 = y0 + 1;
        if (periodX > 0)
        {
            x0 = Wrap(x0, periodX);
            x1 = Wrap(x1, periodX);
        }
        if (periodY > 0)
        {
            y0 = Wrap(y0, periodY);
            y1 = Wrap(y1, periodY);
        }
        const float tx = Fade(x - fx);
        const float ty = Fade(y - fy);
        const float a = Cell(x0, y0, seed) + (Cell(x1, y0, seed) - Cell(x0, y0, seed)) * tx;
        const float b = Cell(x0, y1, seed) + (Cell(x1, y1, seed) - Cell(x0, y1, seed)) * tx;
        return a + (b - a) * ty;
    }

    // Several octaves; `scale` is the size of the coarsest cell in pixels, `size` the tile size
    // in pixels (0: no tiling; otherwise a multiple of `scale`).
    static float Fractal(float px, float py, float scale, int octaves, std::uint32_t seed, int size = 0)
    {
        float sum = 0.0f;
        float weight = 0.5f;
        float total = 0.0f;
        for (int o = 0; o < octaves; ++o)
        {
            const auto period = size > 0 ? static_cast<std::int32_t>(static_cast<float>(size) / scale) : 0;
            sum +=
                Smooth(px / scale, py / scale, seed + static_cast<std::uint32_t>(o) * 101u, period) * weight;
            total += weight;
            weight *= 0.5f;
            scale *= 0.5f;
        }
        return sum / total;
    }

  private:
    static float Fade(float t) { return t * t * (3.0f - 2.0f * t); }
    static std::int32_t Wrap(std::int32_t v, std::int32_t period) { return ((v % period) + period) % period; }
};
} // namespace Tools::TexGen
