/*
 * Builds the visible side of a template: lists of primitive parts, and the material and mesh JSON
 * that shows them. The shape helpers turn real sizes into scales of unit meshes, and Ring, MirrorX
 * and Append combine parts into larger lists without touching their source parts. Looks::Mesh then
 * writes such a list as one MeshRenderer component, with a material that the other Looks functions
 * can supply.
 */
#include "tools/entitygen/Shapes.h"

#include "tools/common/StableMath.h"
#include "tools/entitygen/SceneNode.h"

namespace Tools::EntityGen
{
Part Shapes::Box(V3 position, V3 size, Rgba tint, V3 rotation)
{
    return Part{"Cube", position, rotation, size, tint};
}

Part Shapes::Ball(V3 position, V3 size, Rgba tint, V3 rotation)
{
    return Part{"Sphere", position, rotation, size, tint};
}

// A radius of 0.25 and a length of 3 give the scale {0.5, 1.5, 0.5}.
Part Shapes::Tube(V3 position, double radius, double length, Rgba tint, V3 rotation)
{
    // The unit cylinder has radius 0.5 and height 2.
    return Part{"Cylinder", position, rotation, {radius * 2.0, length * 0.5, radius * 2.0}, tint};
}

Part Shapes::Spike(V3 position, double radius, double height, Rgba tint, V3 rotation)
{
    // The unit cone has radius 0.5 and height 1.
    return Part{"Cone", position, rotation, {radius * 2.0, height, radius * 2.0}, tint};
}

// The length covers the whole capsule, round ends included. The ends scale with it, so they stay
// round only when the length is four times the radius.
Part Shapes::Pill(V3 position, double radius, double length, Rgba tint, V3 rotation)
{
    // The unit capsule has radius 0.5 and height 2.
    return Part{"Capsule", position, rotation, {radius * 2.0, length * 0.5, radius * 2.0}, tint};
}

// Takes degrees, as part rotations do, and converts them to the radians that StableMath expects.
double Shapes::Sin(double degrees)
{
    return StableMath::Sin(degrees * StableMath::Pi / 180.0);
}

double Shapes::Cos(double degrees)
{
    return StableMath::Cos(degrees * StableMath::Pi / 180.0);
}

// The segment's own position is the centre of the ring. Angle 0 lies on +z and growing angles turn
// towards +x: with 4 copies, radius 2 and start 0, the second copy sits at 90 degrees, 2 along x
// from the centre. A count of zero or less gives an empty list, and the division is never reached.
std::vector<Part> Shapes::Ring(int count, double radius, const Part& segment, double startDegrees)
{
    std::vector<Part> parts;
    for (int i = 0; i < count; ++i)
    {
        const double angle = startDegrees + 360.0 * i / count;
        Part p = segment;
        p.Position = V3{segment.Position.X + radius * Sin(angle), segment.Position.Y,
                        segment.Position.Z + radius * Cos(angle)};
        // Adding the same angle to the y rotation turns each copy along with its place on the
        // ring.
        p.Rotation = V3{segment.Rotation.X, segment.Rotation.Y + angle, segment.Rotation.Z};
        parts.push_back(p);
    }
    return parts;
}

// The two arguments must be different vectors, since insert may not take its range from the vector
// it grows.
void Shapes::Append(std::vector<Part>& to, const std::vector<Part>& parts)
{
    to.insert(to.end(), parts.begin(), parts.end());
}

// Returns only the mirrored copies, so a caller who wants both sides must also keep the originals.
// Each part is copied by the loop, which leaves the input unchanged.
std::vector<Part> Shapes::MirrorX(const std::vector<Part>& parts)
{
    std::vector<Part> mirrored;
    for (Part p : parts)
    {
        p.Position.X = -p.Position.X;
        // Mirroring through x = 0 keeps the x angle and turns y and z the other way.
        p.Rotation.Y = -p.Rotation.Y;
        p.Rotation.Z = -p.Rotation.Z;
        mirrored.push_back(p);
    }
    return mirrored;
}

Json Looks::Mesh(const std::vector<Part>& parts, const Json& material)
{
    Json list = Json::array();
    for (const Part& p : parts)
    {
        Json j = Json::object();
        j["shape"] = p.Shape;
        j["position"] = Vec(p.Position);
        if (!(p.Rotation == V3{}))
        {
            j["rotation"] = Vec(p.Rotation);
        }
        j["scale"] = Vec(p.Scale);
        // Only opaque white is left out; white with an alpha of 0.5 still gets a color entry.
        if (!(p.Tint.R == 1.0 && p.Tint.G == 1.0 && p.Tint.B == 1.0 && p.Tint.A == 1.0))
        {
            j["color"] = Col(p.Tint);
        }
        list.push_back(std::move(j));
    }
    return Component("MeshRenderer", Json{{"material", material}, {"parts", std::move(list)}});
}

// Names an existing mesh under "mesh" where Mesh lists its "parts".
Json Looks::Builtin(const std::string& mesh, const Json& material)
{
    return Component("MeshRenderer", Json{{"material", material}, {"mesh", mesh}});
}

Json Looks::Lit(const std::string& name, Rgba color, double metallic, double smoothness)
{
    return Json{
        {"name", name}, {"color", Col(color)}, {"metallic", Num(metallic)}, {"smoothness", Num(smoothness)}};
}

Json Looks::Glow(const std::string& name, Rgba color, double strength)
{
    // Alpha is set to 1 after the scaling, so the strength cannot affect the emission's alpha.
    return Json{{"name", name},
                {"color", Col(color)},
                {"emission", Col(color.Scaled(strength).WithAlpha(1.0))},
                {"unlit", true}};
}

Json Looks::Additive(const std::string& name, Rgba color)
{
    return Json{
        {"name", name}, {"color", Col(color)}, {"unlit", true}, {"doubleSided", true}, {"blend", "additive"}};
}

Json Looks::Clear(const std::string& name, Rgba color, bool unlit)
{
    Json j{{"name", name}, {"color", Col(color)}, {"doubleSided", true}, {"blend", "transparent"}};
    if (unlit)
    {
        j["unlit"] = true;
    }
    return j;
}

Json Looks::ParticleGlow()
{
    return Json{{"name", "ParticleGlow"}, {"unlit", true}, {"blend", "additive"}};
}

Json Looks::ParticleSmoke()
{
    return Json{{"name", "ParticleSmoke"}, {"unlit", true}, {"blend", "transparent"}};
}
} // namespace Tools::EntityGen
