/*
 * Flattens a scene's JSON tree into one list of objects with world transforms and answers
 * geometric questions about it. Load parses the file into m_Root, then Walk visits the tree depth
 * first, multiplying each local transform onto its parent's. The lookups scan that list and hand
 * out pointers into it, and each object points back to its JSON node, so both kinds of pointer
 * last only until the next Load. ColliderBox and MarkerBox are static and work from a single
 * object.
 */
#include "tests/tools/CitySceneData.h"

#include <fstream>
#include <sstream>

namespace ToolsTest
{
namespace
{
// Anything but an array of exactly three elements gives the fallback, so [1, 2] counts as absent.
// Three elements that are not numbers make get<float> throw.
Engine::Vec3 ReadVec3(const nlohmann::json& node, const char* key, Engine::Vec3 fallback)
{
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 3)
    {
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
} // namespace

const nlohmann::json* SceneObject::Component(std::string_view type) const
{
    auto it = Node->find("components");
    if (it == Node->end())
    {
        return nullptr;
    }
    for (const auto& c : *it)
    {
        if (c.value("type", "") == type)
        {
            return &c;
        }
    }
    return nullptr;
}

// The tolerance is how deep two boxes may sink into each other on an axis and still count as
// apart. With tolerance 1, x ranges 0..10 and 9.5..20 do not overlap, because 9.5 < 10 - 1 is
// false.
bool WorldBox::FootprintOverlaps(const WorldBox& o, float tolerance) const
{
    return Min.x < o.Max.x - tolerance && o.Min.x < Max.x - tolerance && Min.z < o.Max.z - tolerance &&
           o.Min.z < Max.z - tolerance;
}

// Edges count as inside, so a point on the seam of two adjoining slabs lies in both.
bool WorldBox::FootprintContains(float x, float z) const
{
    return x >= Min.x && x <= Max.x && z >= Min.z && z <= Max.z;
}

bool CitySceneData::Load(const std::filesystem::path& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "can not open " + path.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an error.
    m_Root = nlohmann::json::parse(text.str(), nullptr, false);
    if (m_Root.is_discarded() || !m_Root.contains("objects"))
    {
        error = path.string() + " is not a scene file";
        return false;
    }
    m_Objects.clear();
    for (const auto& node : m_Root["objects"])
    {
        Walk(node, -1, "", Engine::Mat4(1.0f));
    }
    return true;
}

// Parents are appended before their children, so Parent is an index smaller than the object's own.
// An index stays right while m_Objects grows, where a pointer to an element would not.
void CitySceneData::Walk(const nlohmann::json& node, int parent, const std::string& parentPath,
                         const Engine::Mat4& parentWorld)
{
    SceneObject object;
    object.Name = node.value("name", "GameObject");
    object.Path = parentPath.empty() ? object.Name : parentPath + "/" + object.Name;
    object.Tag = node.value("tag", "Untagged");
    object.Layer = node.value("layer", "Default");
    object.ActiveSelf = node.value("active", true);
    object.Parent = parent;
    object.LocalPosition = ReadVec3(node, "position", Engine::Vec3(0.0f));
    object.LocalEuler = ReadVec3(node, "rotation", Engine::Vec3(0.0f));
    object.LocalScale = ReadVec3(node, "scale", Engine::Vec3(1.0f));
    object.World = parentWorld * Engine::Math::TRS(object.LocalPosition,
                                                   Engine::Math::Euler(object.LocalEuler), object.LocalScale);
    object.Node = &node;
    const int index = static_cast<int>(m_Objects.size());
    m_Objects.push_back(object);
    const Engine::Mat4 world = object.World;
    const std::string path = object.Path;
    if (auto it = node.find("children"); it != node.end())
    {
        for (const auto& child : *it)
        {
            Walk(child, index, path, world);
        }
    }
}

const SceneObject* CitySceneData::Find(std::string_view path) const
{
    for (const SceneObject& o : m_Objects)
    {
        if (o.Path == path)
        {
            return &o;
        }
    }
    return nullptr;
}

std::vector<const SceneObject*> CitySceneData::WithTag(std::string_view tag) const
{
    std::vector<const SceneObject*> found;
    for (const SceneObject& o : m_Objects)
    {
        if (o.Tag == tag)
        {
            found.push_back(&o);
        }
    }
    return found;
}

std::vector<const SceneObject*> CitySceneData::OnLayer(std::string_view layer) const
{
    std::vector<const SceneObject*> found;
    for (const SceneObject& o : m_Objects)
    {
        if (o.Layer == layer)
        {
            found.push_back(&o);
        }
    }
    return found;
}

// Gives direct children only. The index comes from pointer subtraction, so `parent` must be an
// element of m_Objects, not a copy of one.
std::vector<const SceneObject*> CitySceneData::ChildrenOf(const SceneObject& parent) const
{
    std::vector<const SceneObject*> found;
    const int index = static_cast<int>(&parent - m_Objects.data());
    for (const SceneObject& o : m_Objects)
    {
        if (o.Parent == index)
        {
            found.push_back(&o);
        }
    }
    return found;
}

bool CitySceneData::ColliderBox(const SceneObject& object, WorldBox& out, bool* isTrigger)
{
    auto components = object.Node->find("components");
    if (components == object.Node->end())
    {
        return false;
    }
    // A long slab collides as several pieces: its box is all of them together.
    bool found = false;
    // An inside-out start lets the first corner set both limits.
    out.Min = Engine::Vec3(1e30f);
    out.Max = Engine::Vec3(-1e30f);
    for (const auto& collider : *components)
    {
        if (collider.value("type", "") != "BoxCollider")
        {
            continue;
        }
        const Engine::Vec3 centre = ReadVec3(collider, "center", Engine::Vec3(0.0f));
        const Engine::Vec3 half = ReadVec3(collider, "size", Engine::Vec3(1.0f)) * 0.5f;
        // The three bits of `corner` pick the sign on each axis: 5 is binary 101, giving +x, -y,
        // +z. Taking all eight corners keeps the box right for rotated objects.
        for (int corner = 0; corner < 8; ++corner)
        {
            const Engine::Vec3 local =
                centre + Engine::Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                      corner & 4 ? half.z : -half.z);
            const Engine::Vec3 world = Engine::Vec3(object.World * Engine::Vec4(local, 1.0f));
            out.Min = glm::min(out.Min, world);
            out.Max = glm::max(out.Max, world);
        }
        // The first BoxCollider decides the flag for the whole object.
        if (!found && isTrigger)
        {
            *isTrigger = collider.value("isTrigger", false);
        }
        found = true;
    }
    return found;
}

// Uses the marker's own scale and ignores rotation. A marker at (10, 0.5, 20) with scale (8, 1, 6)
// spans x 6..14, y 0.5..1.5 and z 17..23.
WorldBox CitySceneData::MarkerBox(const SceneObject& marker)
{
    const Engine::Vec3 p = marker.WorldPosition();
    const Engine::Vec3 half = marker.LocalScale * 0.5f;
    return {{p.x - half.x, p.y, p.z - half.z}, {p.x + half.x, p.y + 1.0f, p.z + half.z}};
}
} // namespace ToolsTest
