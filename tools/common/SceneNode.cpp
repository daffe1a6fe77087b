/*
 * Works on a tree of scene objects: finds a node by path, sets a layer on a whole subtree and
 * turns the tree into JSON. ToJson leaves out fields that hold their default, and the SceneStyle
 * passed down to each child decides how numbers look and whether a zero position is written.
 */
#include "tools/common/SceneNode.h"

namespace Tools
{
namespace
{
nlohmann::ordered_json Vector(const Vec3d& v, const SceneStyle& style)
{
    return nlohmann::ordered_json::array({style.Number(v.X), style.Number(v.Y), style.Number(v.Z)});
}
} // namespace

// Walks down one name at a time, starting among this node's children: "A/B" finds child A, then
// its child B, and this node's own name is not part of the path. Returns null as soon as a name is
// not found. The result points into this tree, which still owns it.
const SceneNode* SceneNode::Find(const std::string& path) const
{
    const SceneNode* node = this;
    std::size_t start = 0;
    while (node != nullptr && start <= path.size())
    {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneNode* next = nullptr;
        for (const SceneNode& child : node->Children)
        {
            if (child.Name == name)
            {
                // The first child of that name wins and there is no going back: with two children
                // called A, "A/B" looks for B in the first one only.
                next = &child;
                break;
            }
        }
        node = next;
        if (slash == std::string::npos)
        {
            return node;
        }
        start = slash + 1;
    }
    return node;
}

// Overwrites the layers that descendants already have, so a child that needs a different one must
// get it after this call.
void SceneNode::SetLayerRecursively(const std::string& layer)
{
    Layer = layer;
    for (SceneNode& child : Children)
    {
        child.SetLayerRecursively(layer);
    }
}

nlohmann::ordered_json SceneNode::ToJson(const SceneStyle& style) const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["name"] = Name;
    if (!Template.empty())
    {
        j["template"] = Template;
    }
    if (!Tag.empty())
    {
        j["tag"] = Tag;
    }
    if (!Layer.empty())
    {
        j["layer"] = Layer;
    }
    // Written whenever it was set, true as well as false; only an unset value leaves the key out.
    if (Active.has_value())
    {
        j["active"] = *Active;
    }
    // The test sees the value before style.Number rounds it, so a tiny offset may still be written
    // as zeros.
    if (style.WritesZeroPosition || !(Position == Vec3d{}))
    {
        j["position"] = Vector(Position, style);
    }
    if (!(Rotation == Vec3d{}))
    {
        j["rotation"] = Vector(Rotation, style);
    }
    if (!(Scale == Vec3d{1.0, 1.0, 1.0}))
    {
        j["scale"] = Vector(Scale, style);
    }
    if (!Components.empty())
    {
        j["components"] = Components;
    }
    if (!Children.empty())
    {
        nlohmann::ordered_json children = nlohmann::ordered_json::array();
        for (const SceneNode& child : Children)
        {
            children.push_back(child.ToJson(style));
        }
        j["children"] = std::move(children);
    }
    return j;
}
} // namespace Tools
