#pragma once

namespace Tools
{
// A point, direction, Euler rotation or scale of a generated file, in content units (metres,
// degrees). Doubles on purpose: the plans are laid out in whole and half metres, and doubles keep
// those sums exact, so the same input gives the same bytes in every build.
struct Vec3d
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    Vec3d operator+(const Vec3d& o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    Vec3d operator-(const Vec3d& o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    Vec3d operator*(double k) const { return {X * k, Y * k, Z * k}; }
    bool operator==(const Vec3d& o) const { return X == o.X && Y == o.Y && Z == o.Z; }
};
} // namespace Tools
