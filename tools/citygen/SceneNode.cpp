#include "tools/citygen/SceneNode.h"

#include <cmath>

namespace Tools::CityGen
{
nlohmann::ordered_json SceneNode::Number(double value)
{
    const double rounded = std::floor(value * 10000.0 + 0.5) / 10000.0;
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15)
    {
        return static_cast<std::int64_t>(rounded);
    }
    return rounded;
}

nlohmann::ordered_json SceneNode::Vector(const Vec3d& v)
{
    return nlohmann::ordered_json::array({Number(v.X), Number(v.Y), Number(v.Z)});
}

nlohmann::ordered_json SceneNode::ToJson() const
{
    nlohmann::ordered_json j;
    j["name"] = Name;
    if (!Template.empty())
        j["template"] = Template;
    if (!Tag.empty())
        j["tag"] = Tag;
    if (!Layer.empty())
        j["layer"] = Layer;
    if (Active.has_value())
        j["active"] = *Active;
    j["position"] = Vector(Position);
    if (Rotation.X != 0.0 || Rotation.Y != 0.0 || Rotation.Z != 0.0)
        j["rotation"] = Vector(Rotation);
    if (Scale.X != 1.0 || Scale.Y != 1.0 || Scale.Z != 1.0)
        j["scale"] = Vector(Scale);
    if (!Components.empty())
        j["components"] = Components;
    if (!Children.empty())
    {
        nlohmann::ordered_json children = nlohmann::ordered_json::array();
        for (const SceneNode& child : Children)
            children.push_back(child.ToJson());
        j["children"] = std::move(children);
    }
    return j;
}
} // namespace Tools::CityGen
