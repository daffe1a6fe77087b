/*
 * Searches a tree of template objects, changes its layers and writes it out as JSON. Each node
 * owns its children by value, so the search walks down level by level, while the layer change and
 * the output recurse through the whole subtree. Component builds the entries that nodes hold
 * ready-made, and ToJson copies them into the output as they are.
 */
#include "tools/entitygen/SceneNode.h"

namespace Tools::EntityGen
{
// The path starts below this node, so its own name is not part of it. For "Hips/Torso" the first
// pass picks the child "Hips" and the second looks for "Torso" among its children. Names must
// match exactly, and the first of several equal names wins with no return to the others. An empty
// path looks for a child with an empty name, not for this node.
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

void SceneNode::SetLayerRecursively(const std::string& layer)
{
    Layer = layer;
    for (SceneNode& child : Children)
    {
        child.SetLayerRecursively(layer);
    }
}

Json SceneNode::ToJson() const
{
    Json j = Json::object();
    j["name"] = Name;
    if (!Tag.empty())
    {
        j["tag"] = Tag;
    }
    if (!Layer.empty())
    {
        j["layer"] = Layer;
    }
    // An unset Active writes nothing, while an explicit true or false is written.
    if (Active.has_value())
    {
        j["active"] = *Active;
    }
    if (!(Position == V3{}))
    {
        j["position"] = Vec(Position);
    }
    if (!(Rotation == V3{}))
    {
        j["rotation"] = Vec(Rotation);
    }
    if (!(Scale == V3{1.0, 1.0, 1.0}))
    {
        j["scale"] = Vec(Scale);
    }
    if (!Components.empty())
    {
        j["components"] = Components;
    }
    if (!Children.empty())
    {
        Json children = Json::array();
        for (const SceneNode& child : Children)
        {
            children.push_back(child.ToJson());
        }
        j["children"] = std::move(children);
    }
    return j;
}

Json Component(const std::string& type, Json fields)
{
    Json j = Json::object();
    j["type"] = type;
    // Fields are copied after the type, so a field called "type" would replace it.
    for (auto it = fields.begin(); it != fields.end(); ++it)
    {
        j[it.key()] = it.value();
    }
    return j;
}
} // namespace Tools::EntityGen
