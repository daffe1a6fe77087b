#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/citygen/Geometry.h"

namespace Tools::CityGen
{
// One object of a scene file being written: what the engine's template loader reads (name, tag,
// layer, included template, active, position, rotation in Euler degrees, scale, components, children). Values at
// their defaults are left out of the file.
struct SceneNode
{
    std::string Name;
    std::string Tag;
    std::string Layer;
    std::string Template; // an included template's asset path, or empty
    std::optional<bool> Active;
    Vec3d Position;
    Vec3d Rotation;
    Vec3d Scale{1.0, 1.0, 1.0};
    std::vector<nlohmann::ordered_json> Components;
    std::vector<SceneNode> Children;

    explicit SceneNode(std::string name) : Name(std::move(name)) {}

    SceneNode& At(const Vec3d& position)
    {
        Position = position;
        return *this;
    }
    SceneNode& Turned(const Vec3d& euler)
    {
        Rotation = euler;
        return *this;
    }
    SceneNode& Scaled(const Vec3d& scale)
    {
        Scale = scale;
        return *this;
    }
    SceneNode& OnLayer(std::string_view layer)
    {
        Layer = layer;
        return *this;
    }
    SceneNode& Tagged(std::string_view tag)
    {
        Tag = tag;
        return *this;
    }
    // The object is made from that template; this node places it and adds its components.
    SceneNode& Including(std::string_view assetPath)
    {
        Template = assetPath;
        return *this;
    }
    SceneNode& With(nlohmann::ordered_json component)
    {
        Components.push_back(std::move(component));
        return *this;
    }
    SceneNode& Add(SceneNode child)
    {
        Children.push_back(std::move(child));
        return *this;
    }

    nlohmann::ordered_json ToJson() const;

    // A number for the file: rounded to 0.1 mm, whole numbers written without a fraction.
    static nlohmann::ordered_json Number(double value);
    static nlohmann::ordered_json Vector(const Vec3d& v);
};
} // namespace Tools::CityGen
