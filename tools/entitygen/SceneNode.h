#pragma once

#include "tools/entitygen/JsonText.h"

#include <optional>
#include <string>
#include <vector>

namespace Tools::EntityGen
{
// One object of an entity template while it is being built: name, tag, layer, transform,
// components and children. Children are kept by value; references returned by Add stay valid
// only until the next child is added to the same parent.
struct SceneNode
{
    std::string Name;
    std::string Tag;
    std::string Layer;
    std::optional<bool> Active;
    V3 Position;
    V3 Rotation; // Euler degrees
    V3 Scale{1.0, 1.0, 1.0};
    std::vector<Json> Components;
    std::vector<SceneNode> Children;

    SceneNode() = default;
    explicit SceneNode(std::string name, V3 position = {}, V3 rotation = {})
        : Name(std::move(name)), Position(position), Rotation(rotation)
    {
    }

    SceneNode& With(Json component)
    {
        Components.push_back(std::move(component));
        return *this;
    }
    SceneNode& Inactive()
    {
        Active = false;
        return *this;
    }
    SceneNode& Scaled(V3 scale)
    {
        Scale = scale;
        return *this;
    }
    SceneNode& Add(SceneNode child)
    {
        Children.push_back(std::move(child));
        return Children.back();
    }

    // The descendant at a path of child names ("Hips/Torso"), or null.
    const SceneNode* Find(const std::string& path) const;
    // Puts this object and every object below it on a layer.
    void SetLayerRecursively(const std::string& layer);

    Json ToJson() const;
};

// A component entry: { "type": type, ...fields }.
Json Component(const std::string& type, Json fields = Json::object());
} // namespace Tools::EntityGen
