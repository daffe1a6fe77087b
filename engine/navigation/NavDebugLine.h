#pragma once

#include "engine/core/Math.h"

namespace Engine
{
// One segment of navigation debug drawing (mesh edges, agent paths), in world space. A renderer
// draws a list of these as GL lines; the navigation code only fills the list.
struct NavDebugLine
{
    Vec3 From;
    Vec3 To;
    Color Colour;
};
} // namespace Engine
