#pragma once

#include "tools/common/Vec3d.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tools
{
// How a tool writes its nodes: its rounding of numbers, and whether a position at the origin is
// written. Each tool keeps its own, so that its committed content stays as it is.
struct SceneStyle
{
    nlohmann::ordered_json (*Number)(double value) = nullptr;
    bool WritesZeroPosition = false;
};

// One object of a scene or entity template being generated: what the engine's template loader
// reads (name, included template, tag, layer, active, position, rotation in Euler degrees, scale,
// components, children). Values at their defaults are left out of the file. Children are kept by
// value: a reference Add returns stays valid only until the next child is added to the same parent.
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

    SceneNode() = default;
    explicit SceneNode(std::string name, Vec3d position = {}, Vec3d rotation = {})
        : Name(std::move(name)), Position(position), Rotation(rotation)
    {
    }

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
    SceneNode& Inactive()
    {
        Active = false;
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
    // Unlike the setters, answers the child, so that it can be filled in place.
    SceneNode& Add(SceneNode child)
    {
        Children.push_back(std::move(child));
        return Children.back();
    }

    // The descendant at a path of child names ("Hips/Torso"), or null.
    const SceneNode* Find(const std::string& path) const;
    // Puts this object and every object below it on a layer.
    void SetLayerRecursively(const std::string& layer);

    nlohmann::ordered_json ToJson(const SceneStyle& style) const;
};
} // namespace Tools
