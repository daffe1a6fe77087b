#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class GameObject;
class Scene;
class Template;
class Transform;

// One object of a template: its own settings, its components' fields and its children. A node may
// instead include another template ("template": "Assets/..."), overriding name, tag, layer,
// activity and transform, and adding its own components (after the included root's) and children.
struct TemplateNode
{
    std::string Name = "GameObject";
    std::string Tag;   // empty: "Untagged" (or the included template's)
    std::string Layer; // empty: 0 (or the included template's)
    bool HasActive = false;
    bool Active = true;
    bool HasTransform = false;
    Vec3 Position{0.0f};
    Vec3 Rotation{0.0f}; // Euler degrees
    Vec3 Scale{1.0f};
    std::string Include; // path of an included template
    std::vector<nlohmann::json> Components;
    std::vector<TemplateNode> Children;
    int Line = 0; // best effort, for error messages
};

// Finds an included template by asset path (the asset store provides it); nullptr when missing.
using TemplateResolver = std::function<std::shared_ptr<const Template>(const std::string& assetPath)>;

// A parsed object tree (an entity, a form layout, a prop) that can be instantiated any number of
// times. Immutable after parsing; shared by whoever instantiates it.
//
// Format (JSON): { "name": "Player", "tag": "Player", "layer": "Player", "active": true,
//   "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],
//   "components": [ { "type": "CapsuleCollider", "radius": 0.5, ... } ],
//   "children": [ ...nodes... ] }
class Template
{
  public:
    // Parses template text; on failure returns nullptr and a message naming the source.
    static std::shared_ptr<Template> Parse(std::string_view text, std::string sourceName, std::string& error);
    static std::shared_ptr<Template> FromJson(const nlohmann::json& root, std::string sourceName,
                                              std::string& error);

    const std::string& SourceName() const { return m_Source; }
    const TemplateNode& Root() const { return m_Root; }

    // Builds the objects, reads every component's fields, then activates the tree (Awake and
    // OnEnable run once the whole tree exists). With a parent, the copy goes into the parent's scene.
    GameObject& Instantiate(Application& app, Scene& scene, Transform* parent = nullptr,
                            const TemplateResolver& resolver = {}) const;

  private:
    friend class SceneTemplate;
    std::string m_Source;
    TemplateNode m_Root;
};

// A scene file: { "name": "Main", "gravity": [0,-9.81,0], "objects": [ ...nodes... ] }.
class SceneTemplate
{
  public:
    static std::shared_ptr<SceneTemplate> Parse(std::string_view text, std::string sourceName,
                                                std::string& error);

    const std::string& Name() const { return m_Name; }
    const std::string& SourceName() const { return m_Source; }
    const Vec3& Gravity() const { return m_Gravity; }
    const std::vector<TemplateNode>& Objects() const { return m_Objects; }
    // The raw file, for subsystems that keep their own data in it (a baked nav mesh name, ...).
    const nlohmann::json& Extra() const { return m_Extra; }

    // Creates a new scene and fills it.
    Scene& Instantiate(Application& app, std::string assetPath, const TemplateResolver& resolver = {}) const;

  private:
    std::string m_Name;
    std::string m_Source;
    Vec3 m_Gravity{0.0f, -9.81f, 0.0f};
    std::vector<TemplateNode> m_Objects;
    nlohmann::json m_Extra;
};
} // namespace Engine
