#pragma once

#include "engine/rendering/Mesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
// One shape of a mesh made of parts: a built-in mesh placed, turned, scaled and coloured.
struct MeshPart
{
    std::string Shape = "Cube";
    Vec3 Position{0.0f};
    Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 Scale{1.0f};
    Color Tint{1.0f};
};

// Procedural low-poly meshes, so that content needs no model files. All are centred on the origin
// unless said otherwise, flat-shaded, with uvs and white vertex colours.
class MeshFactory
{
  public:
    static std::shared_ptr<Mesh> Box(const Vec3& size);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings);
    // Total height (caps included); never less than the diameter.
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments);
    // Base at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int segments);
    // In the XZ plane facing +y.
    static std::shared_ptr<Mesh> Plane(float width, float depth);
    // In the XY plane facing -z (towards a camera that looks along +z).
    static std::shared_ptr<Mesh> Quad(float width, float height);

    // The built-in meshes by name: "Cube" (alias "Box", 1 m), "Sphere" (1 m across), "Capsule"
    // (radius 0.5, height 2), "Cylinder" (radius 0.5, height 2), "Cone" (radius 0.5, height 1),
    // "Plane" (10 x 10 m), "Quad" (1 x 1 m). nullptr for any other name.
    static std::shared_ptr<Mesh> Builtin(std::string_view name);
    static const std::vector<std::string_view>& BuiltinNames();

    // One mesh of all parts; nullptr and `error` when a part names an unknown shape.
    static std::shared_ptr<Mesh> FromParts(const std::vector<MeshPart>& parts, std::string& error);
};
} // namespace Engine
