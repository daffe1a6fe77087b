#pragma once

#include "engine/core/Math.h"

namespace Engine
{
// An axis-aligned rectangle in UI space: pixels with the origin at the bottom left of the screen,
// x to the right and y up (the desktop app flips the window's y before feeding pointer events).
struct UIRect
{
    Vec2 Min{0.0f};
    Vec2 Max{0.0f};

    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    // Edges included, so a point on the shared border of two touching rects hits both.
    bool Contains(const Vec2& p) const
    {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
    }

    friend bool operator==(const UIRect& a, const UIRect& b) { return a.Min == b.Min && a.Max == b.Max; }
};
} // namespace Engine
