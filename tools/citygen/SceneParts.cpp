/*
 * Builds the JSON fragments of a scene (renderers, colliders, lights, cameras, the environment
 * block) and whole nodes that stretch a mesh over a box. The objects keep insertion order, so the
 * order of the assignments is the order of the keys in the file. Numbers pass through SceneNumber
 * or SceneVector on their way into a fragment, which rounds them alike. Shape joins a renderer
 * made by its caller with MeshSize and BoxCollider.
 */
#include "tools/citygen/SceneParts.h"

namespace Tools::CityGen
{
using Json = nlohmann::ordered_json;

Json SceneParts::MeshRenderer(std::string_view mesh, std::string_view colour)
{
    Json j;
    j["type"] = "MeshRenderer";
    j["mesh"] = mesh;
    j["color"] = colour;
    return j;
}

Json SceneParts::GlowingRenderer(std::string_view mesh, std::string_view colour, std::string_view emission)
{
    Json j;
    j["type"] = "MeshRenderer";
    j["mesh"] = mesh;
    // The braces become a JSON object because each inner pair starts with a string; a pair without
    // a string first would turn the whole list into an array.
    j["material"] = {{"color", colour}, {"emission", emission}};
    return j;
}

Json SceneParts::TransparentRenderer(std::string_view mesh, std::string_view colour, double smoothness)
{
    Json j;
    j["type"] = "MeshRenderer";
    j["mesh"] = mesh;
    j["material"] = {{"color", colour}, {"smoothness", SceneNumber(smoothness)}, {"blend", "transparent"}};
    return j;
}

Json SceneParts::UnlitRenderer(std::string_view mesh, std::string_view colour)
{
    Json j;
    j["type"] = "MeshRenderer";
    j["mesh"] = mesh;
    j["material"] = {{"color", colour}, {"unlit", true}};
    return j;
}

Json SceneParts::BoxCollider(const Vec3d& centre, const Vec3d& size, bool isTrigger)
{
    Json j;
    j["type"] = "BoxCollider";
    j["center"] = SceneVector(centre);
    j["size"] = SceneVector(size);
    // The key is written for triggers only, so a solid collider carries no "isTrigger" at all.
    if (isTrigger)
    {
        j["isTrigger"] = true;
    }
    return j;
}

Json SceneParts::OcclusionHelper(double maxViewerbleDistance)
{
    Json j;
    j["type"] = "OcclusionHelper";
    j["maxViewerbleDistance"] = SceneNumber(maxViewerbleDistance);
    return j;
}

Json SceneParts::DirectionalLight(std::string_view colour, double intensity, std::string_view ambient)
{
    Json j;
    j["type"] = "Light";
    j["lightType"] = "directional";
    j["color"] = colour;
    j["intensity"] = SceneNumber(intensity);
    j["ambient"] = ambient;
    return j;
}

Json SceneParts::PointLight(std::string_view colour, double intensity, double range)
{
    Json j;
    j["type"] = "Light";
    j["lightType"] = "point";
    j["color"] = colour;
    j["intensity"] = SceneNumber(intensity);
    j["range"] = SceneNumber(range);
    return j;
}

Json SceneParts::Camera(const CameraSettings& s)
{
    Json j;
    j["type"] = "Camera";
    j["fieldOfView"] = SceneNumber(s.FieldOfView);
    j["near"] = SceneNumber(s.Near);
    j["far"] = SceneNumber(s.Far);
    j["clearColor"] = s.ClearColour;
    // Left out at 0, the default of CameraSettings.
    if (s.Depth != 0.0)
    {
        j["depth"] = SceneNumber(s.Depth);
    }
    // The fog colour and distances reach the file only with Fog set; without it their values are
    // dropped.
    if (s.Fog)
    {
        j["fog"] = "linear";
        j["fogColor"] = s.FogColour;
        j["fogStart"] = SceneNumber(s.FogStart);
        j["fogEnd"] = SceneNumber(s.FogEnd);
    }
    return j;
}

Json SceneParts::Environment(const EnvironmentSettings& s)
{
    Json j;
    j["fog"] = "linear";
    j["fogColor"] = s.FogColour;
    j["fogStart"] = SceneNumber(s.FogStart);
    j["fogEnd"] = SceneNumber(s.FogEnd);
    j["skyHorizon"] = s.SkyHorizon;
    j["skyZenith"] = s.SkyZenith;
    return j;
}

// Any name other than "Cylinder" counts as a 1 m cube, unknown ones included, so a built-in mesh
// of another size needs its own case here or Shape will scale it wrongly.
Vec3d SceneParts::MeshSize(std::string_view mesh)
{
    if (mesh == "Cylinder")
    {
        return {1.0, 2.0, 1.0};
    }
    return {1.0, 1.0, 1.0};
}

SceneNode SceneParts::Shape(std::string name, const Box& box, std::string_view mesh, Json renderer,
                            bool collider)
{
    const Vec3d unit = MeshSize(mesh);
    const Vec3d size = box.Size();
    SceneNode node(std::move(name));
    // The scale is the box's size over the mesh's own: a cylinder over a box 2 wide, 6 high and 2
    // deep gets 2, 3, 2, since the mesh is already 2 high.
    node.At(box.Centre()).Scaled({size.X / unit.X, size.Y / unit.Y, size.Z / unit.Z});
    node.With(std::move(renderer));
    if (collider)
    {
        // Sized in the mesh's own units, not the box's, because the node's scale stretches it too;
        // giving it the box's size would apply the stretch twice.
        node.With(BoxCollider({0.0, 0.0, 0.0}, unit));
    }
    return node;
}
} // namespace Tools::CityGen
