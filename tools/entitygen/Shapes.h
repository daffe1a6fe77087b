#pragma once

#include "tools/entitygen/JsonText.h"

#include <string>
#include <vector>

namespace Tools::EntityGen
{
// One built-in shape of a mesh made of parts (see MeshRenderer "parts"): placed, turned, scaled
// and tinted by its vertex colour.
struct Part
{
    std::string Shape = "Cube";
    V3 Position;
    V3 Rotation;
    V3 Scale{1.0, 1.0, 1.0};
    Rgba Tint;
};

// Shapes by their real sizes rather than by the scale of the unit meshes.
struct Shapes
{
    // A box of `size` metres.
    static Part Box(V3 position, V3 size, Rgba tint, V3 rotation = {});
    // An ellipsoid `size` metres across each axis.
    static Part Ball(V3 position, V3 size, Rgba tint, V3 rotation = {});
    // A cylinder along its local y: radius and end-to-end length.
    static Part Tube(V3 position, double radius, double length, Rgba tint, V3 rotation = {});
    // A cone along its local y (base down, tip up, centred): base radius and height.
    static Part Spike(V3 position, double radius, double height, Rgba tint, V3 rotation = {});
    // A capsule along its local y: radius and end-to-end length.
    static Part Pill(V3 position, double radius, double length, Rgba tint, V3 rotation = {});

    // `count` copies of `segment` around the y axis at `radius`, each turned to face outwards
    // (its +z away from the centre), the first at `startDegrees` from +z, at the segment's height.
    static std::vector<Part> Ring(int count, double radius, const Part& segment, double startDegrees = 0.0);
    static void Append(std::vector<Part>& to, const std::vector<Part>& parts);
    // The same parts mirrored through the x = 0 plane (left side from right side).
    static std::vector<Part> MirrorX(const std::vector<Part>& parts);

    static double Sin(double degrees);
    static double Cos(double degrees);
};

// Renderer and material descriptions as the templates write them.
struct Looks
{
    static Json Mesh(const std::vector<Part>& parts, const Json& material);
    static Json Builtin(const std::string& mesh, const Json& material);

    // A lit surface; its colour multiplies the parts' tints.
    static Json Lit(const std::string& name, Rgba color, double metallic = 0.0, double smoothness = 0.3);
    // A surface that shines by itself (eyes, visors, cores, pickups).
    static Json Glow(const std::string& name, Rgba color, double strength = 1.0);
    // Light added to what is behind (flames, sparks, halos).
    static Json Additive(const std::string& name, Rgba color);
    // See-through (shields, domes, smoke).
    static Json Clear(const std::string& name, Rgba color, bool unlit = false);
    // A white particle material: the particles' own colours show.
    static Json ParticleGlow();
    static Json ParticleSmoke();
};
} // namespace Tools::EntityGen
