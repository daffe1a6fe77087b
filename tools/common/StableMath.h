#pragma once

#include <cmath>
#include <cstdint>

namespace Tools
{
// 1/n!, each a correctly rounded quotient, so the same bits whoever compiles it.
struct InverseFactorials
{
    double Values[24] = {};
    constexpr InverseFactorials()
    {
        double f = 1.0;
        for (int n = 0; n < 24; ++n)
        {
            if (n > 0)
            {
                f *= n;
            }
            Values[n] = 1.0 / f;
        }
    }
    constexpr double operator[](int n) const { return Values[n]; }
};

// Transcendental functions built only from +, -, *, / and exact scaling, so that a generator gives
// the same bits in every build type and on every libm. The compiler may fold libm calls with
// constant arguments differently from the runtime library; one ulp in a filter coefficient then
// changes thousands of 16-bit samples and the committed files would no longer reproduce.
// Accuracy is about 1e-15 relative, far beyond what 16-bit sound or 8-bit pictures can show.
struct StableMath
{
    static constexpr double Pi = 3.14159265358979323846;
    static constexpr double TwoPi = 2.0 * Pi;

    static double Sin(double x) { return SinCos(x, false); }
    static double Cos(double x) { return SinCos(x, true); }

    static double Exp(double x)
    {
        if (x > 700.0)
        {
            x = 700.0;
        }
        if (x < -700.0)
        {
            return 0.0;
        }
        // x = k ln2 + r with |r| <= ln2 / 2; ln2 split in two so that k * ln2 stays exact.
        constexpr double ln2Hi = 6.93147180369123816490e-01;
        constexpr double ln2Lo = 1.90821492927058770002e-10;
        const double k = std::floor(x * 1.44269504088896338700 + 0.5);
        const double r = (x - k * ln2Hi) - k * ln2Lo;
        double sum = InverseFactorial[ExpTerms];
        for (int n = ExpTerms - 1; n >= 0; --n)
        {
            sum = sum * r + InverseFactorial[n];
        }
        return std::ldexp(sum, static_cast<int>(k));
    }

    static double Log(double x)
    {
        if (!(x > 0.0))
        {
            return -1.0e300;
        }
        int exponent = 0;
        double m = std::frexp(x, &exponent); // exact: x = m * 2^exponent, m in [0.5, 1)
        if (m < 0.70710678118654752440)
        {
            m *= 2.0;
            exponent -= 1;
        }
        // log(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172
        const double s = (m - 1.0) / (m + 1.0);
        const double s2 = s * s;
        double power = s;
        double sum = 0.0;
        for (int n = 1; n <= 29; n += 2)
        {
            sum += power / n;
            power *= s2;
        }
        constexpr double ln2 = 0.69314718055994530942;
        return 2.0 * sum + exponent * ln2;
    }

    static double Pow(double base, double exponent)
    {
        if (exponent == 0.0)
        {
            return 1.0;
        }
        if (!(base > 0.0))
        {
            return 0.0;
        }
        return Exp(exponent * Log(base));
    }

    static double Tanh(double x)
    {
        if (x > 20.0)
        {
            return 1.0;
        }
        if (x < -20.0)
        {
            return -1.0;
        }
        const double e = Exp(2.0 * x);
        return (e - 1.0) / (e + 1.0);
    }

    // Angle of (x, y) in radians, -pi..pi.
    static double Atan2(double y, double x)
    {
        if (x == 0.0 && y == 0.0)
        {
            return 0.0;
        }
        const double ax = std::fabs(x);
        const double ay = std::fabs(y);
        const bool swap = ay > ax;
        const double t = swap ? ax / ay : ay / ax; // 0..1
        double a = AtanUnit(t);
        if (swap)
        {
            a = Pi / 2.0 - a;
        }
        if (x < 0.0)
        {
            a = Pi - a;
        }
        return y < 0.0 ? -a : a;
    }

    // Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static double MidiToHz(double note) { return 440.0 * Pow(2.0, (note - 69.0) / 12.0); }

    static double DecibelsToGain(double db) { return Pow(10.0, db / 20.0); }

  private:
    static constexpr int ExpTerms = 14;
    static constexpr int SinCosTerms = 9;

    static constexpr InverseFactorials InverseFactorial{};

    static double AtanUnit(double t)
    {
        // atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))) brings t below 0.415, then the series.
        const double u = t / (1.0 + std::sqrt(1.0 + t * t));
        const double u2 = u * u;
        double power = u;
        double sum = 0.0;
        for (int n = 0; n < 40; ++n)
        {
            const double term = power / (2 * n + 1);
            sum += (n % 2 == 0) ? term : -term;
            power *= u2;
        }
        return 2.0 * sum;
    }

    static double SinCos(double x, bool cosine)
    {
        // x = k pi/2 + r, |r| <= pi/4; pi/2 in three parts keeps r accurate for large x.
        constexpr double halfPi1 = 1.57079632673412561417e+00;
        constexpr double halfPi2 = 6.07710050630396597660e-11;
        constexpr double halfPi3 = 2.02226624879595063154e-21;
        const double k = std::floor(x * 0.63661977236758134308 + 0.5);
        const double r = ((x - k * halfPi1) - k * halfPi2) - k * halfPi3;
        std::int64_t quadrant = static_cast<std::int64_t>(k) & 3;
        if (cosine)
        {
            quadrant = (quadrant + 1) & 3;
        }
        const double r2 = r * r;
        double value = 0.0;
        if (quadrant == 0 || quadrant == 2)
        {
            // sin r = r (1 - r^2/3! + r^4/5! - ...)
            value = 0.0;
            for (int n = SinCosTerms; n >= 0; --n)
            {
                const double c = InverseFactorial[2 * n + 1];
                value = value * r2 + ((n % 2 == 0) ? c : -c);
            }
            value *= r;
        }
        else
        {
            value = 0.0;
            for (int n = SinCosTerms; n >= 0; --n)
            {
                const double c = InverseFactorial[2 * n];
                value = value * r2 + ((n % 2 == 0) ? c : -c);
            }
        }
        return (quadrant >= 2) ? -value : value;
    }
};
} // namespace Tools
