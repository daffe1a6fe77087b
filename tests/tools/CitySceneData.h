#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ToolsTest
{
// A scene file read for geometric checks: every object with its world transform, as the engine's
// template loader would place it. Holds the parsed JSON; objects point into it.
struct SceneObject
{
    std::string Path; // "Blocks/Block_00_00/Building_000"
    std::string Name;
    std::string Tag;
    std::string Layer;
    bool ActiveSelf = true;
    int Parent = -1;
    Engine::Vec3 LocalPosition{0.0f};
    Engine::Vec3 LocalEuler{0.0f};
    Engine::Vec3 LocalScale{1.0f};
    Engine::Mat4 World{1.0f};
    const nlohmann::json* Node = nullptr;

    // The first component of that type, or nullptr.
    const nlohmann::json* Component(std::string_view type) const;
    Engine::Vec3 WorldPosition() const { return Engine::Vec3(World[3]); }
};

// An axis-aligned box in world space.
struct WorldBox
{
    Engine::Vec3 Min{0.0f};
    Engine::Vec3 Max{0.0f};
    // Open overlap of the ground-plane footprints (touching is not overlapping).
    bool FootprintOverlaps(const WorldBox& other, float tolerance = 0.0f) const;
    bool FootprintContains(float x, float z) const;
};

class CitySceneData
{
  public:
    // False with `error` when the file is missing or not JSON.
    bool Load(const std::filesystem::path& path, std::string& error);

    const nlohmann::json& Root() const { return m_Root; }
    const std::vector<SceneObject>& Objects() const { return m_Objects; }
    const SceneObject* Find(std::string_view path) const;
    std::vector<const SceneObject*> WithTag(std::string_view tag) const;
    std::vector<const SceneObject*> OnLayer(std::string_view layer) const;
    std::vector<const SceneObject*> ChildrenOf(const SceneObject& parent) const;

    // The world box of the object's BoxColliders together; false when it has none.
    static bool ColliderBox(const SceneObject& object, WorldBox& out, bool* isTrigger = nullptr);
    // The world box a marker's position and scale span (y from its position, one unit high).
    static WorldBox MarkerBox(const SceneObject& marker);

  private:
    void Walk(const nlohmann::json& node, int parent, const std::string& parentPath,
              const Engine::Mat4& parentWorld);

    nlohmann::json m_Root;
    std::vector<SceneObject> m_Objects;
};
} // namespace ToolsTest
