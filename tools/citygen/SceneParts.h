#pragma once

#include "tools/citygen/Geometry.h"
#include "tools/citygen/SceneNode.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace Tools::CityGen
{
// The components the scenes use, written with the field names their engine and game types read
// ("MeshRenderer", "BoxCollider", "Light", "Camera", "OcclusionHelper" with its
// "maxViewerbleDistance"), and shapes made of them.
class SceneParts
{
  public:
    static nlohmann::ordered_json MeshRenderer(std::string_view mesh, std::string_view colour);
    // Lit windows, beacons: the colour also glows.
    static nlohmann::ordered_json GlowingRenderer(std::string_view mesh, std::string_view colour,
                                                  std::string_view emission);
    // Water, glass: "#rrggbbaa" colours, alpha blended.
    static nlohmann::ordered_json TransparentRenderer(std::string_view mesh, std::string_view colour,
                                                      double smoothness);
    // Sky bands and silhouettes that ignore the lights.
    static nlohmann::ordered_json UnlitRenderer(std::string_view mesh, std::string_view colour);
    static nlohmann::ordered_json BoxCollider(const Vec3d& centre, const Vec3d& size, bool isTrigger = false);
    static nlohmann::ordered_json OcclusionHelper(double maxViewerbleDistance);
    static nlohmann::ordered_json DirectionalLight(std::string_view colour, double intensity,
                                                   std::string_view ambient);
    static nlohmann::ordered_json PointLight(std::string_view colour, double intensity, double range);
    struct CameraSettings
    {
        double FieldOfView = 60.0;
        double Near = 0.3;
        double Far = 1000.0;
        std::string_view ClearColour = "#000000";
        double Depth = 0.0;
        bool Fog = false;
        std::string_view FogColour = "#000000";
        double FogStart = 0.0;
        double FogEnd = 0.0;
    };
    static nlohmann::ordered_json Camera(const CameraSettings& settings);

    // The scene-level "environment" block the renderer reads: linear fog and the sky's gradient.
    struct EnvironmentSettings
    {
        std::string_view FogColour;
        double FogStart = 0.0;
        double FogEnd = 0.0;
        std::string_view SkyHorizon;
        std::string_view SkyZenith;
    };
    static nlohmann::ordered_json Environment(const EnvironmentSettings& settings);

    // Size of a built-in mesh at scale 1 ("Cube" and "Sphere" 1 m, "Cylinder" 1 m across and 2 m high).
    static Vec3d MeshSize(std::string_view mesh);
    // An object showing `mesh` stretched over `box`, optionally with a collider of the same box.
    static SceneNode Shape(std::string name, const Box& box, std::string_view mesh,
                           nlohmann::ordered_json renderer, bool collider);
};
} // namespace Tools::CityGen
